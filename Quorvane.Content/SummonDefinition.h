/*
 * Describes one summoned fighter as a plain value record. Equality, hash and text form are written
 * out by hand over the same ten members in declaration order, so a new member must be added to all
 * three. No value is checked on construction.
 */
#pragma once
// SummonDefinition: a fighter a conjurer calls for a fixed time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct SummonDefinition {
  std::string Id;
  std::string AbilityId;  // the ability that calls it
  std::string Name;
  double Health = 0;
  double Damage = 0;
  // With no constructor declared, the record can be filled by position; swapping neighbours of one
  // type, such as Health and Damage, would still compile and silently exchange their values.
  std::int32_t Range = 0;
  double AttackSeconds = 0;
  std::int64_t DurationTicks = 0;
  std::string CasterDeath;  // "dissipates" or "persists" when its conjurer falls
  std::string Disclosure;   // the sentence that tells the player so

  friend bool operator==(const SummonDefinition& a, const SummonDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.AbilityId, b.AbilityId) && FieldEquals(a.Name, b.Name) &&
           FieldEquals(a.Health, b.Health) && FieldEquals(a.Damage, b.Damage) && FieldEquals(a.Range, b.Range) &&
           FieldEquals(a.AttackSeconds, b.AttackSeconds) && FieldEquals(a.DurationTicks, b.DurationTicks) &&
           FieldEquals(a.CasterDeath, b.CasterDeath) && FieldEquals(a.Disclosure, b.Disclosure);
  }
  // Covers just the members that operator== compares, so equal records get equal hashes; hashing
  // something equality ignores would break lookups.
  std::size_t Hash() const {
    return Core::RecordHash(Id, AbilityId, Name, Health, Damage, Range, AttackSeconds, DurationTicks, CasterDeath,
                            Disclosure);
  }
  std::string ToString() const {
    return Core::RecordText("SummonDefinition")
        .Field("Id", Id)
        .Field("AbilityId", AbilityId)
        .Field("Name", Name)
        .Field("Health", Health)
        .Field("Damage", Damage)
        .Field("Range", Range)
        .Field("AttackSeconds", AttackSeconds)
        .Field("DurationTicks", DurationTicks)
        .Field("CasterDeath", CasterDeath)
        .Field("Disclosure", Disclosure)
        .Done();
  }
};

}  // namespace Quorvane::Content
