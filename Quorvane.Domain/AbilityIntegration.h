#pragma once
// AbilityIntegration: whether a troop is tied up by a course or an assignment.
// Many block rules ask it. Stateless and read only.
namespace Quorvane::Domain {

class TroopState;

class AbilityIntegration {
 public:
  AbilityIntegration() = delete;

  // True while a course is in progress, or while the troop's assignment is one
  // of the tying assignments (bonding, teaching, escorts, transits, ...).
  static bool Busy(const TroopState& troop);
};

}  // namespace Quorvane::Domain
