#pragma once
// The dossier's GEAR section: a title, the EQUIP / TRADE switch, the main
// panel on the left (the selected troop's equipment slots, or the gear trade
// and the national supplier), and on the right the list of the company's gear,
// ten rows at a time, from which the player picks the item the panels act on.
// Both panels end with the equipment work in progress (DrawGearQueue).
//
// Coordinates are the dossier section's: the dossier frame draws the section
// 44 px below the game area (section y 279 lands at game-area y 323).
#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class GearSection {
 public:
  using ItemRef = Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>;
  using TroopRef = Quorvane::Core::Ref<Quorvane::Domain::TroopState>;

  void Draw(ScreenContext& ctx);
  // The mouse wheel over the list's rows (pointer in game-area coordinates).
  void Scroll(ScreenContext& ctx, int wheel);

  // The list's items in display order: with neither ALL nor TRADE only the
  // candidates for GearSlot (the troop's own worn gear left out), then placeable
  // first, other home-depot items next, the rest last; the least worn first,
  // then by id. A new list each call.
  std::vector<ItemRef> GearList(ScreenContext& ctx, const TroopRef& troop) const;
  void DrawGearList(ScreenContext& ctx, const TroopRef& troop);
  // The crafts, repairs and deliveries under way, as lines.
  static std::vector<std::string> GearQueueLines(ScreenContext& ctx);
  // The first maxLines of them from (x, y) down, then "+n more in progress".
  static void DrawGearQueue(ScreenContext& ctx, int x, int y, int maxLines);
  // Some supply runner is free to carry gear now: alive, off the lane, idle,
  // home, not training or in a course, ready, not on a shipment, equipment
  // or medical trip, and wearing a working carrying frame.
  static bool RunnerAvailable(const Quorvane::Domain::CompanyState& state, std::int64_t shownTick);

  static constexpr int Rows = 10;  // list rows shown at once

  std::string SelectedItemId;  // "" when none
  bool GearTrade = false;      // the trade view instead of the equipment view
  bool AllGear = false;        // the list shows all owned gear instead of GearSlot's candidates
  int GearScroll = 0;          // first row shown
  std::string GearSlot = "main-hand";
  Quorvane::Core::Decimal SalePrice = Quorvane::Core::Decimal(10);  // asking price of the next listing
  int SupplierIndex = 0;                                            // the supplier's shown template
  bool SwapOffRoad = false;                                         // route choice of the equipment slots' swap orders
};

}  // namespace Brindlemoor
