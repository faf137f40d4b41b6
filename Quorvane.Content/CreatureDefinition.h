/*
 * Plain value record for one kennel creature: its fighting figures, upkeep, price, stock and the
 * cost of training it to hold. Equality, hash and text form each spell out the fields by hand, so
 * they have to be kept in step with the field list.
 */
#pragma once
// CreatureDefinition: a kennel creature that a handler can bond with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct CreatureDefinition {
  std::string Id;
  std::string Name;
  double Health = 0;
  double Damage = 0;
  std::int32_t Range = 0;
  double AttackSeconds = 0;
  Core::Decimal FoodPerHour;  // eaten at home
  Core::Decimal Price;        // kennel price
  std::int32_t MaxStock = 0;  // the kennel starts full
  bool CanHold = false;       // can be trained to hold a line cell
  std::int64_t HoldingTrainingTicks = 0;
  Core::Decimal HoldingTrainingGold;
  std::string Description;

  // Compares all 13 fields in declaration order and stops at the first that differs. A new field
  // left out here would let two different creatures count as equal.
  friend bool operator==(const CreatureDefinition& a, const CreatureDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Health, b.Health) &&
           FieldEquals(a.Damage, b.Damage) && FieldEquals(a.Range, b.Range) &&
           FieldEquals(a.AttackSeconds, b.AttackSeconds) && FieldEquals(a.FoodPerHour, b.FoodPerHour) &&
           FieldEquals(a.Price, b.Price) && FieldEquals(a.MaxStock, b.MaxStock) && FieldEquals(a.CanHold, b.CanHold) &&
           FieldEquals(a.HoldingTrainingTicks, b.HoldingTrainingTicks) &&
           FieldEquals(a.HoldingTrainingGold, b.HoldingTrainingGold) && FieldEquals(a.Description, b.Description);
  }
  // Takes the same 13 fields as operator==. A field hashed here but not compared there could give
  // equal records different hashes, which breaks lookup in hashed containers.
  std::size_t Hash() const {
    return Core::RecordHash(Id, Name, Health, Damage, Range, AttackSeconds, FoodPerHour, Price, MaxStock, CanHold,
                            HoldingTrainingTicks, HoldingTrainingGold, Description);
  }
  // The record and field names are literals, so renaming a member leaves the text unchanged until
  // its string is changed too.
  std::string ToString() const {
    return Core::RecordText("CreatureDefinition")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Health", Health)
        .Field("Damage", Damage)
        .Field("Range", Range)
        .Field("AttackSeconds", AttackSeconds)
        .Field("FoodPerHour", FoodPerHour)
        .Field("Price", Price)
        .Field("MaxStock", MaxStock)
        .Field("CanHold", CanHold)
        .Field("HoldingTrainingTicks", HoldingTrainingTicks)
        .Field("HoldingTrainingGold", HoldingTrainingGold)
        .Field("Description", Description)
        .Done();
  }
};

}  // namespace Quorvane::Content
