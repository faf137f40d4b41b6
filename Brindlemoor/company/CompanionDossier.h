#pragma once
// The dossier of the troops that are not persons, and the national kennel:
// - a companion's or summon's personnel section: what the unit is, its
//   health and credit, its upkeep, whether it holds the road, and for a
//   companion the bond and holding-training orders;
// - the kennel block in a beast bonder's personnel section: the animals on
//   offer with their prices and allotment, and the handler's current bond.
// Nothing is stored: both read the shown state, the catalogue and the
// companion rules every frame and change the game only through orders.
#include <string>
#include <vector>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class CompanionDossier {
 public:
  using TroopRef = Quorvane::Core::Ref<Quorvane::Domain::TroopState>;

  // The section of a companion or a summon (any unit that is not a person).
  static void DrawUnitPersonnel(ScreenContext& ctx, const TroopRef& unit);
  // The kennel block for the selected beast bonder.
  static void DrawKennel(ScreenContext& ctx, const TroopRef& handler);

  // The handlers a free companion may bond with: the first four living beast
  // bonders in roster order.
  static std::vector<TroopRef> BondCandidates(const Quorvane::Domain::CompanyState& state);
  // The bond button of a candidate is live: the handler is off the lane, idle
  // and has no living companion.
  static bool CanBond(const Quorvane::Domain::CompanyState& state, const Quorvane::Domain::TroopState& handler);
  // The companion's handler as its header shows it: the name, "LOST" for a
  // handler no longer in the company, "NONE" without one.
  static std::string HandlerText(const Quorvane::Domain::CompanyState& state, const Quorvane::Domain::TroopState& unit);

 private:
  static void DrawCompanion(ScreenContext& ctx, const TroopRef& unit);
  static void DrawSummon(ScreenContext& ctx, const TroopRef& unit);
};

}  // namespace Brindlemoor
