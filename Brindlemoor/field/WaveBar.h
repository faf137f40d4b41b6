#pragma once
// The wave bar: the panel at the bottom of the FIELD tab with the wave and
// zone, the lane's phase and its countdown, the enemies on the road and the one
// action the phase calls for (START DEFENSE, ADVANCE, FOUND SUCCESSOR after a
// defeat, else the ORDERS toggle).
#include <cstdint>
#include <optional>
#include <string>

#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class WaveBar {
 public:
  static constexpr int X = 350;
  static constexpr int Y = 752;
  static constexpr int Width = 660;
  static constexpr int Height = 58;

  // Draws the bar for the shown state and handles its button; the ORDERS
  // toggle flips ordersOpen.
  void Draw(ScreenContext& ctx, bool& ordersOpen);

  // The phase's deadline: SetupUntilTick in "Setup", NextWaveTick in
  // "Defending", else 0.
  static std::int64_t Deadline(const Quorvane::Domain::CompanyState& state);
  // The countdown bar's fill (0..1), or none when no bar is drawn: the bar
  // fills as the deadline comes closer over a span of 10 minutes in setup and
  // 2.5 minutes otherwise.
  static std::optional<double> Fill(const Quorvane::Domain::CompanyState& state, std::int64_t shownTick);
  // The phase line: the final-stand status, the countdown, "COMPANY DEFEATED"
  // or the preparation text.
  static std::string PhaseLine(const ScreenContext& ctx, const Quorvane::Domain::CompanyState& state);
};

}  // namespace Brindlemoor
