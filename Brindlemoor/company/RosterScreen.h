#pragma once
// The roster: the panel of the company's troops at the left of the game area
// (RosterPanel, 28, 214, 298 x 570), with the RECRUIT and SORT buttons, the
// five filter chips, nine troop rows from RosterScroll and the company's
// kills, losses and valor at its foot. It keeps the filter, the sort order and
// the first row shown; the selected troop is the game's (ScreenContext::Selected).
//
// Drawn in game-area coordinates. Controls: "roster.header",
// "roster.filter.<filter id in lower case>", "roster.row.<troop id>".
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;
struct TroopStatusLine;

// The troop passes the filter of this id (an unknown id passes everyone).
bool RosterMatches(const Quorvane::Domain::TroopState& troop, std::string_view filter);
// Key of the STATUS sort, 0 (a decision waits) .. 7 (gone).
int StatusRank(const Quorvane::Domain::TroopState& troop);

class RosterScreen {
 public:
  using TroopRef = Quorvane::Core::Ref<Quorvane::Domain::TroopState>;
  using Point = Quorvane::Engine::Point;

  // The panel for the state, with its clicks.
  void Draw(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  // One row with its top at game-area y; a click selects the troop.
  void RosterCard(ScreenContext& ctx, const TroopRef& troop, int y);
  // The troops of the state that pass RosterFilter, ordered by RosterSort
  // (stable: equal keys keep the roster order). A new list on every call.
  std::vector<TroopRef> RosterList(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state) const;
  // The troop's one-line status (text and palette colour).
  TroopStatusLine TroopStatus(const ScreenContext& ctx, const Quorvane::Domain::TroopState& troop) const;
  // Brings a troop that has just been selected into view: the filter widens to
  // ALL when it hides the troop, and the rows scroll to it when it is not
  // among the visible ones.
  void Reveal(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state, const TroopRef& troop);

  // The wheel scrolls the rows over this part of the panel (game-area point):
  // left of the panel's right edge, below the filter chips' middle.
  static bool OverRows(Point p);
  // One row up (wheel forward) or down, within the list of the state.
  void Scroll(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state, int wheel);

  static constexpr int RosterRows = 9;  // rows shown at once

  std::string RosterFilter = "ALL";
  std::string RosterSort = "ROSTER";
  int RosterScroll = 0;     // first row shown
  bool RosterOpen = false;  // the panel stands beside the FIELD tab (the defense strip toggles it)
};

}  // namespace Brindlemoor
