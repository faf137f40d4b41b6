#pragma once
// JobDefinition: the combat and upkeep profile of a job. A troop's JobId names
// one; GameContent::Jobs() holds them all and GameContent::Recruit() is the
// profile of an untrained troop.
#include <cstddef>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct JobDefinition {
  std::string Id;
  std::string Name;
  std::string Career;  // "Military" or "Economic"
  double Health = 0;
  double Damage = 0;
  double Range = 0;  // reach of the basic attack: 1, 2 or 3
  double AttackSeconds = 0;
  Core::Decimal FoodPerHour;
  Core::Decimal GoldPerHour;

  friend bool operator==(const JobDefinition& a, const JobDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Career, b.Career) &&
           FieldEquals(a.Health, b.Health) && FieldEquals(a.Damage, b.Damage) && FieldEquals(a.Range, b.Range) &&
           FieldEquals(a.AttackSeconds, b.AttackSeconds) && FieldEquals(a.FoodPerHour, b.FoodPerHour) &&
           FieldEquals(a.GoldPerHour, b.GoldPerHour);
  }
  std::size_t Hash() const {
    return Core::RecordHash(Id, Name, Career, Health, Damage, Range, AttackSeconds, FoodPerHour, GoldPerHour);
  }
  std::string ToString() const {
    return Core::RecordText("JobDefinition")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Career", Career)
        .Field("Health", Health)
        .Field("Damage", Damage)
        .Field("Range", Range)
        .Field("AttackSeconds", AttackSeconds)
        .Field("FoodPerHour", FoodPerHour)
        .Field("GoldPerHour", GoldPerHour)
        .Done();
  }
};

}  // namespace Quorvane::Content
