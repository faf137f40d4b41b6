#pragma once
// An affix an item can roll: the stat it feeds, its value range and the templates
// that can carry it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct EquipmentAffixDefinition {
  std::string Id;
  std::string Name;
  std::string Stat;  // the key the equipment rules sum affix values by
  double Min = 0;
  double Max = 0;
  Core::List<std::string> Templates;  // template ids that can carry it
  std::int32_t Weight = 0;
  bool Implemented = false;  // only implemented affixes count
  std::string Notes;

  // Templates compares by identity, as every list field does.
  friend bool operator==(const EquipmentAffixDefinition& a, const EquipmentAffixDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Stat, b.Stat) &&
           FieldEquals(a.Min, b.Min) && FieldEquals(a.Max, b.Max) && FieldEquals(a.Templates, b.Templates) &&
           FieldEquals(a.Weight, b.Weight) && FieldEquals(a.Implemented, b.Implemented) &&
           FieldEquals(a.Notes, b.Notes);
  }

  std::size_t Hash() const { return Core::RecordHash(Id, Name, Stat, Min, Max, Templates, Weight, Implemented, Notes); }

  std::string ToString() const {
    return Core::RecordText("EquipmentAffixDefinition")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Stat", Stat)
        .Field("Min", Min)
        .Field("Max", Max)
        .Field("Templates", Templates)
        .Field("Weight", Weight)
        .Field("Implemented", Implemented)
        .Field("Notes", Notes)
        .Done();
  }
};

}  // namespace Quorvane::Content
