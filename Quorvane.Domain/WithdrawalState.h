#pragma once
// WithdrawalState (CompanyState::Withdrawal): how the formation withdraws zone by
// zone to prepared fallbacks, and the withdrawal under way.
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class WithdrawalOrder {
 public:
  std::int32_t FromZone = 0;
  std::int32_t Destination = 0;
  bool Automatic = false;  // started by the retreat trigger
  Core::Text Mode = "Staged";
  std::int64_t StartedTick = 0;
  std::int32_t Stage = 1;
};

class WithdrawalState {
 public:
  Core::Text Mode = "Staged";  // "Staged": stage by stage; anything else: all together
  Core::List<std::int32_t> Fallbacks = Core::List<std::int32_t>::New();
  Core::Text TriggerKind = "";  // "alive", "health", or "" for no trigger
  std::int32_t TriggerThreshold = 0;
  // Troop id -> fallback zone it is stationed at.
  Core::Map<std::string, std::int32_t> Stationed = Core::Map<std::string, std::int32_t>::New();
  Core::Ref<WithdrawalOrder> Current;  // none when no withdrawal is under way
};

}  // namespace Quorvane::Domain
