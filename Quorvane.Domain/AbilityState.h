#pragma once
// The ability records of the company state: a troop's abilities with their
// standing orders and timed effects, a channel or treatment in progress, an
// enemy's threat entries and the area casts still in flight. Decoded from the
// server and never changed by the client; lists may hold null entries, which
// readers skip.
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

// The standing order for one ability of one troop. An ability without an entry
// in AbilityState::Orders follows its default order: these defaults with the
// ability's own trigger.
class AbilityOrder {
 public:
  bool Enabled = true;
  std::int32_t Priority = 50;       // lower fires first
  Core::Text Trigger = "pressure";  // "pressure", "injured", "self-injured", "cluster", "always", "working"
  Core::Text Target = "nearest";    // "nearest", "lowest-health", "strongest"
  bool FriendlyFire = false;        // fire an ally-hitting area ability with allies inside
};

// A timed effect granted by an ability; it counts while the tick is below UntilTick.
class AbilityBuff {
 public:
  Core::Text AbilityId = "";
  Core::Text TargetId;
  Core::Text Effect = "";
  double Power = 0;
  std::int64_t UntilTick = 0;
};

// A channelled ability in progress, delivered in steps.
class AbilityChannel {
 public:
  Core::Text AbilityId = "";
  Core::Text Effect = "";
  Core::Text TargetId;
  std::int32_t StepsLeft = 0;
  std::int64_t NextStepTick = 0;
  std::int32_t Cell = 0;   // formation cell when the channel began
  std::int32_t Squad = 0;  // squad when the channel began
  Core::List<Core::Text> Treated = Core::List<Core::Text>::New();
};

// A medic's run of repeated treatments of one squad.
class TreatmentRoutine {
 public:
  std::int32_t Squad = 0;
  std::int32_t Count = 0;
  std::int64_t LastTick = 0;
};

// One troop's abilities.
class AbilityState {
 public:
  Core::Set<Core::Text> Known = Core::Set<Core::Text>::New();
  Core::List<Core::Text> Active = Core::List<Core::Text>::New();   // entries may be null
  Core::List<Core::Text> Passive = Core::List<Core::Text>::New();  // entries may be null
  Core::Map<std::string, Core::Ref<AbilityOrder>> Orders = Core::Map<std::string, Core::Ref<AbilityOrder>>::New();
  // Per ability id, the tick at which it is ready again; absent means ready.
  Core::Map<std::string, std::int64_t> Cooldowns = Core::Map<std::string, std::int64_t>::New();
  Core::List<Core::Ref<AbilityBuff>> Buffs = Core::List<Core::Ref<AbilityBuff>>::New();
  double Stamina = 100;
  double Mana = 100;
  std::int64_t ActionReadyTick = 0;
  std::int64_t LastActivityTick = 0;
  std::int64_t LastRegenTick = -1;  // -1: never
  Core::Ref<AbilityChannel> Channel;
  Core::Ref<TreatmentRoutine> Routine;
  std::int64_t BlockRefundSecond = 0;
  double BlockRefundInSecond = 0;
};

// One troop's threat on one enemy, as of the enemy's ThreatTick.
class ThreatEntry {
 public:
  Core::Text TroopId = "";
  double Value = 0;
};

// An area ability cast and not yet landed.
class PendingAreaCast {
 public:
  Core::Text AbilityId = "";
  Core::Text CasterId = "";
  Core::Text OwnerCompanyId = "";
  float Center = 0;
  float Radius = 0;
  std::int32_t MaxTargets = 0;
  double Damage = 0;
  double SlowPower = 0;
  std::int64_t SlowTicks = 0;
  std::int64_t ResolveTick = 0;
};

}  // namespace Quorvane::Domain
