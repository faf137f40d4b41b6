#include "Quorvane.Domain/WithdrawalSystem.h"

#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

bool WithdrawalSystem::HasLeftLine(const TroopState& troop) {
  return troop.Withdrawal && (troop.Withdrawal->Stage == "Traveling" || troop.Withdrawal->Stage == "Arrived");
}

bool WithdrawalSystem::IsStationed(const CompanyState& state, const TroopState& troop) {
  // A map key is never null: a troop without an id is stationed nowhere.
  return !troop.Id().IsNull() && state.Withdrawal->Stationed.Contains(troop.Id().Get());
}

}  // namespace Quorvane::Domain
