/*
 * Answers one yes-or-no question through a chain of early refusals, so true is reached only when
 * none of them applies; nothing is changed.
 */
#include "Quorvane.Domain/AbilityCare.h"

#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

namespace {

constexpr std::int32_t kShelteredDepth = 3;

}  // namespace

bool AbilityCare::QuietRest(std::int64_t now, const CompanyState& company, const TroopState& troop) {
  const MedicalWorkState& work = *company.MedicalWork;
  // The end tick is exclusive: at QuietRestUntilTick itself the rest is already over.
  if (now >= work.QuietRestUntilTick) return false;
  if (company.Zone != 0) return false;
  if (!(company.Phase == "Setup") && !(company.Phase == "Defending")) return false;
  if (troop.TourUntilTick != 0) return false;
  if (now - troop.Abilities->LastActivityTick < work.QuietRestTicks) return false;
  // A quiet rest without an attendant id has no attendant to exclude.
  if (!work.QuietRestAttendantId.IsNull() && troop.Id() == work.QuietRestAttendantId) return false;
  // A negative Cell skips both lane checks, so living enemies do not disturb such a troop.
  if (troop.Cell >= 0) {
    if (FormationSystem::Depth(troop) >= kShelteredDepth) return false;
    for (const auto& enemy : company.Enemies)
      if (enemy && enemy->Health > 0) return false;
  }
  return true;
}

}  // namespace Quorvane::Domain
