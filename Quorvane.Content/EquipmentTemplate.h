#pragma once
// A kind of item: its slot, who may use it, what it adds when worn and functional,
// its weight and what it costs.
#include <cstddef>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct EquipmentTemplate {
  std::string Id;
  std::string Name;
  std::string Slot;
  bool TwoHanded = false;
  Core::List<std::string> Jobs;  // job ids that may use it; empty means every job
  double DamageBonus = 0;
  double FlatArmor = 0;
  double Range = 0;
  double ProductionBonus = 0;
  Core::Decimal Weight;
  Core::Decimal TimberCost;
  Core::Decimal IronCost;
  Core::Decimal BuyPrice;

  // Jobs compares by identity, as every list field does.
  friend bool operator==(const EquipmentTemplate& a, const EquipmentTemplate& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Slot, b.Slot) &&
           FieldEquals(a.TwoHanded, b.TwoHanded) && FieldEquals(a.Jobs, b.Jobs) &&
           FieldEquals(a.DamageBonus, b.DamageBonus) && FieldEquals(a.FlatArmor, b.FlatArmor) &&
           FieldEquals(a.Range, b.Range) && FieldEquals(a.ProductionBonus, b.ProductionBonus) &&
           FieldEquals(a.Weight, b.Weight) && FieldEquals(a.TimberCost, b.TimberCost) &&
           FieldEquals(a.IronCost, b.IronCost) && FieldEquals(a.BuyPrice, b.BuyPrice);
  }

  std::size_t Hash() const {
    return Core::RecordHash(Id, Name, Slot, TwoHanded, Jobs, DamageBonus, FlatArmor, Range, ProductionBonus, Weight,
                            TimberCost, IronCost, BuyPrice);
  }

  std::string ToString() const {
    return Core::RecordText("EquipmentTemplate")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Slot", Slot)
        .Field("TwoHanded", TwoHanded)
        .Field("Jobs", Jobs)
        .Field("DamageBonus", DamageBonus)
        .Field("FlatArmor", FlatArmor)
        .Field("Range", Range)
        .Field("ProductionBonus", ProductionBonus)
        .Field("Weight", Weight)
        .Field("TimberCost", TimberCost)
        .Field("IronCost", IronCost)
        .Field("BuyPrice", BuyPrice)
        .Done();
  }
};

}  // namespace Quorvane::Content
