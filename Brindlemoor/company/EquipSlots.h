#pragma once
// The EQUIP view of the GEAR section: the selected troop's four slots with what
// it wears (choosing the slot whose candidates the gear list shows, and
// UNEQUIP), the item picked in the list (custody, quality, durability, stats,
// the comparison with what the troop wears in its slot, affixes) with EQUIP and
// REPAIR, and the company's swap route, rapid-service and extra-inputs controls.
#include <optional>
#include <string>

#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/company/GearSection.h"

namespace Brindlemoor {

class ScreenContext;

class EquipSlots {
 public:
  using ItemRef = GearSection::ItemRef;
  using TroopRef = GearSection::TroopRef;
  using Color = Quorvane::Engine::Color;

  // Draws the panel for the troop and the selected item (or none) and handles its clicks.
  static void Draw(ScreenContext& ctx, GearSection& view, const TroopRef& troop, const ItemRef& item,
                   bool runnerAvailable);

  // Why the selected item cannot be equipped to the troop; none when it can.
  static std::optional<std::string> EquipReason(ScreenContext& ctx, const TroopRef& troop, const ItemRef& item,
                                                const std::optional<std::string>& troopReason);

  // The line comparing the item with what the troop wears in the item's slot,
  // and its colour; none when the troop wears nothing else there.
  struct Comparison {
    std::string Text;
    Color Colour;
  };
  static std::optional<Comparison> Compare(ScreenContext& ctx, const TroopRef& troop, const ItemRef& item);

 private:
  static void DrawSlotRows(ScreenContext& ctx, GearSection& view, const TroopRef& troop,
                           const std::optional<std::string>& troopReason);
  static void DrawSelected(ScreenContext& ctx, const TroopRef& troop, const ItemRef& item,
                           const std::optional<std::string>& troopReason);
  static void DrawRepair(ScreenContext& ctx, const ItemRef& item);
  static void DrawCompanyControls(ScreenContext& ctx);
};

}  // namespace Brindlemoor
