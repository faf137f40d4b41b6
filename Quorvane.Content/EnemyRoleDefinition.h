#pragma once
// EnemyRoleDefinition: the combat role of one enemy template within its
// faction, and EnemySlot, the five role slots of a faction.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

enum class EnemySlot : std::int32_t { Light = 0, Heavy = 1, Ranged = 2, Support = 3, Disruptor = 4 };

// The slot's name as the text form shows it ("Light"); the number for a value outside the five.
inline std::string EnemySlotName(EnemySlot slot) {
  switch (slot) {
    case EnemySlot::Light:
      return "Light";
    case EnemySlot::Heavy:
      return "Heavy";
    case EnemySlot::Ranged:
      return "Ranged";
    case EnemySlot::Support:
      return "Support";
    case EnemySlot::Disruptor:
      return "Disruptor";
  }
  return Core::ToText(static_cast<std::int32_t>(slot));
}

struct EnemyRoleDefinition {
  std::string TemplateId;
  std::string Faction;
  EnemySlot Slot = EnemySlot::Light;
  // "melee", "ranged-poison", "heal-ally", "area-dot", "ranged-direct", "empower-allies" or "stun"
  std::string Behavior;
  std::int32_t Range = 0;
  double CooldownSeconds = 0;
  double Power = 0;
  double SecondaryPower = 0;
  double DurationSeconds = 0;
  double Radius = 0;

  friend bool operator==(const EnemyRoleDefinition& a, const EnemyRoleDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.TemplateId, b.TemplateId) && FieldEquals(a.Faction, b.Faction) &&
           FieldEquals(a.Slot, b.Slot) && FieldEquals(a.Behavior, b.Behavior) && FieldEquals(a.Range, b.Range) &&
           FieldEquals(a.CooldownSeconds, b.CooldownSeconds) && FieldEquals(a.Power, b.Power) &&
           FieldEquals(a.SecondaryPower, b.SecondaryPower) && FieldEquals(a.DurationSeconds, b.DurationSeconds) &&
           FieldEquals(a.Radius, b.Radius);
  }
  std::size_t Hash() const {
    return Core::RecordHash(TemplateId, Faction, Slot, Behavior, Range, CooldownSeconds, Power, SecondaryPower,
                            DurationSeconds, Radius);
  }
  std::string ToString() const {
    return Core::RecordText("EnemyRoleDefinition")
        .Field("TemplateId", TemplateId)
        .Field("Faction", Faction)
        .Field("Slot", EnemySlotName(Slot))
        .Field("Behavior", Behavior)
        .Field("Range", Range)
        .Field("CooldownSeconds", CooldownSeconds)
        .Field("Power", Power)
        .Field("SecondaryPower", SecondaryPower)
        .Field("DurationSeconds", DurationSeconds)
        .Field("Radius", Radius)
        .Done();
  }
};

}  // namespace Quorvane::Content
