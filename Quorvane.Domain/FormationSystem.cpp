/*
 * Works out lane positions and march progress from squad and cell numbers, and tells which troops
 * count as standing. Fits builds on Placed, which checks cell, squad, lane, rank and withdrawal in
 * turn. SendHomeBlock takes contact from the Display record, while InContact measures it from the
 * enemy list, so the two answers come from different sources.
 */
#include "Quorvane.Domain/FormationSystem.h"

#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/WithdrawalSystem.h"

namespace Quorvane::Domain {

namespace {

constexpr std::int32_t kSquads = 12;
constexpr std::int32_t kLastTroopCell = 8;
constexpr float kContactPosition = 32;

bool SummonCell(std::int32_t cell) { return cell == 9 || cell == 10; }

}  // namespace

// Squad 6, cell 4: 6 % 4 / 2 is rank 1, worth 3 rows, and 4 / 3 adds 1, so the depth is 4.
std::int32_t FormationSystem::Depth(const TroopState& troop) {
  if (SummonCell(troop.Cell)) return -1;
  return ((troop.Squad % 4) / 2) * 3 + troop.Cell / 3;
}

// Slots lie 2 apart and slot 9 is the centre: slot 0 gives -18, slot 9 gives 0.
std::int32_t FormationSystem::RoadSlotLateral(std::int32_t slot) { return 2 * slot - 18; }

bool FormationSystem::Placed(const CompanyState& state, const TroopState& troop, std::int32_t roadWidth) {
  if (troop.Cell < 0 || troop.Cell > kLastTroopCell) {
    // Only a summon in a summon cell of a front-rank squad stands outside the troop cells.
    const bool frontSummon = troop.Kind == "Summon" && SummonCell(troop.Cell) && (troop.Squad % 4) / 2 == 0;
    if (!frontSummon) return false;
  }
  // The range check is still needed for summons: squad -1 passes the front-rank test above, since
  // -1 % 4 / 2 is 0.
  if (troop.Squad < 0 || troop.Squad >= kSquads) return false;
  if ((troop.Squad & 1) >= roadWidth) return false;
  // Squad 6 has low bits 2, hence rank 1, and needs Ranks to be 2.
  if (((troop.Squad & 3) >> 1) >= state.Formation->Ranks) return false;
  return !WithdrawalSystem::HasLeftLine(troop);
}

bool FormationSystem::Fits(const CompanyState& state, const TroopState& troop, std::int32_t roadWidth) {
  return Placed(state, troop, roadWidth) && troop.March.IsNull();
}

double FormationSystem::MarchDistance(const DeploymentMarch& march, double now) {
  const std::int64_t span = march.ArriveTick - march.StartTick;
  // Also keeps the division below from dividing by zero.
  if (span <= 0) return march.ToZone;
  // Clamping holds the position at From before the start and at ToZone after arrival. From 0 to 40
  // over ticks 100 to 200, tick 150 gives 20.
  const double progress = Core::CsClamp((now - march.StartTick) / static_cast<double>(span), 0, 1);
  return march.From + (march.ToZone - march.From) * progress;
}

bool FormationSystem::InContact(const CompanyState& state) {
  for (const auto& enemy : state.Enemies)
    if (enemy && enemy->Position <= kContactPosition) return true;
  return false;
}

Core::Text FormationSystem::SendHomeBlock(const CompanyState& state, const TroopState* troop) {
  if (state.Phase == "Defeated") return "Found a successor first.";
  // The first matching reason wins, and the null test here must precede the later uses of troop.
  if (troop == nullptr || !(troop->Health > 0) || troop->Cell < 0) return "Select a troop standing on the road.";
  if (troop->Kind == "Summon") return "Summons leave when their conjurer's ability ends.";
  if (troop->Withdrawal || state.Withdrawal->Current) return "A withdrawal is under way.";
  if (state.Display && state.Display->InContact) {
    return "Locked in contact: no one joins or leaves the line mid-fight. Fall back withdraws the whole formation.";
  }
  return {};
}

}  // namespace Quorvane::Domain
