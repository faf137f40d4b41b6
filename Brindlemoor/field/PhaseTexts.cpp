/*
 * Words the company's phase as one short line. FinalStandStatus answers for the stand and the
 * recovery, and ShortPhaseText asks it first, then falls back to the setup or wave countdown.
 */
#include "Brindlemoor/field/PhaseTexts.h"

#include "Brindlemoor/ScreenContext.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/FinalStandSystem.h"

namespace Brindlemoor {

using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::FinalStandSystem;

std::optional<std::string> FinalStandStatus(const ScreenContext& ctx, const CompanyState& state) {
  const auto& stand = state.FinalStand;
  if (state.Phase == "FinalStand") {
    // Only living enemies count as home; null entries are skipped.
    std::int64_t home = 0;
    for (const auto& e : stand->HomeEnemies)
      if (e && e->Health > 0) ++home;
    // The lane number is what remains of Breakthrough after the living enemies at home: 5 less 2
    // gives "2 HOME/3 LANE". The subtraction is done in signed 64 bits.
    const std::int64_t lane = static_cast<std::int64_t>(stand->Breakthrough.Count()) - home;
    const std::size_t line = FinalStandSystem::Line(state).size();
    const std::size_t reserves = FinalStandSystem::Reserves(state).size();
    return "FINAL STAND " + ToText(home) + " HOME/" + ToText(lane) + " LANE / LINE " + ToText(line) + "+" +
           ToText(reserves);
  }
  if (state.Phase == "Recovering") {
    return "RECOVERY " + ctx.Remaining(stand->RecoveryUntilTick) + " / +" + ToText(stand->LastValorAwarded) + " VALOR";
  }
  return std::nullopt;
}

std::string ShortPhaseText(const ScreenContext& ctx, const CompanyState& state) {
  if (auto status = FinalStandStatus(ctx, state)) return *status;
  if (state.Phase == "Setup") return "SETUP " + ctx.Remaining(state.SetupUntilTick);
  if (state.Phase == "Defending") return "NEXT WAVE " + ctx.Remaining(state.NextWaveTick);
  return "PREPARATION";
}

}  // namespace Brindlemoor
