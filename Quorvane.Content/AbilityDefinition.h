/*
 * Holds one ability as a plain value record that the catalogue tables are filled with. Equality,
 * hash and text output each walk the same nineteen fields in the same order through the shared
 * record helpers, so a field added to the struct must be added to all three by hand. Nothing is
 * cached or derived, and no check runs when a record is built.
 */
#pragma once
// One ability ("technique") a troop can learn along its job's curriculum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Content {

// An aggregate without constructors, so a record can be filled by position; moving a field would
// shift the values in such a list.
struct AbilityDefinition {
  std::string Id;
  std::string JobId;
  std::string Name;
  std::string Kind;    // "Active" or "Passive"
  std::string Effect;  // what the ability does; rules key on this, not on Id
  double Power = 0;
  std::string Resource;  // "Stamina", "Mana" or "None"
  double Cost = 0;
  std::int64_t CooldownTicks = 0;
  std::int64_t DurationTicks = 0;
  std::int32_t Range = 0;
  Core::Text RequiredTool;  // equipment template id, or null when no tool is needed
  bool Basic = false;
  std::int64_t ActionTicks = 0;
  Core::Decimal MedicalCost;
  double SecondaryPower = 0;
  bool Supported = false;
  // Nothing ties this to Supported: setting one does not update the other, so whoever builds the
  // record sets both.
  Core::Text DeferredReason;  // null while the ability is supported
  std::string Trigger;

  // Wording counts too: two records with the same Id but a different Name or DeferredReason are
  // unequal. Compare Id alone to ask whether they are the same ability.
  friend bool operator==(const AbilityDefinition& a, const AbilityDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.JobId, b.JobId) && FieldEquals(a.Name, b.Name) &&
           FieldEquals(a.Kind, b.Kind) && FieldEquals(a.Effect, b.Effect) && FieldEquals(a.Power, b.Power) &&
           FieldEquals(a.Resource, b.Resource) && FieldEquals(a.Cost, b.Cost) &&
           FieldEquals(a.CooldownTicks, b.CooldownTicks) && FieldEquals(a.DurationTicks, b.DurationTicks) &&
           FieldEquals(a.Range, b.Range) && FieldEquals(a.RequiredTool, b.RequiredTool) &&
           FieldEquals(a.Basic, b.Basic) && FieldEquals(a.ActionTicks, b.ActionTicks) &&
           FieldEquals(a.MedicalCost, b.MedicalCost) && FieldEquals(a.SecondaryPower, b.SecondaryPower) &&
           FieldEquals(a.Supported, b.Supported) && FieldEquals(a.DeferredReason, b.DeferredReason) &&
           FieldEquals(a.Trigger, b.Trigger);
  }

  // Must never take in a field that operator== ignores, or equal records could hash apart. It is
  // computed afresh on each call, so changing a record while it serves as a hash key makes it
  // unfindable.
  std::size_t Hash() const {
    return Core::RecordHash(Id, JobId, Name, Kind, Effect, Power, Resource, Cost, CooldownTicks, DurationTicks, Range,
                            RequiredTool, Basic, ActionTicks, MedicalCost, SecondaryPower, Supported, DeferredReason,
                            Trigger);
  }

  std::string ToString() const {
    return Core::RecordText("AbilityDefinition")
        .Field("Id", Id)
        .Field("JobId", JobId)
        .Field("Name", Name)
        .Field("Kind", Kind)
        .Field("Effect", Effect)
        .Field("Power", Power)
        .Field("Resource", Resource)
        .Field("Cost", Cost)
        .Field("CooldownTicks", CooldownTicks)
        .Field("DurationTicks", DurationTicks)
        .Field("Range", Range)
        .Field("RequiredTool", RequiredTool)
        .Field("Basic", Basic)
        .Field("ActionTicks", ActionTicks)
        .Field("MedicalCost", MedicalCost)
        .Field("SecondaryPower", SecondaryPower)
        .Field("Supported", Supported)
        .Field("DeferredReason", DeferredReason)
        .Field("Trigger", Trigger)
        .Done();
  }
};

}  // namespace Quorvane::Content
