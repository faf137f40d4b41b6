#pragma once
// The TRADE view of the GEAR section. Items travel physically: a supply runner
// carries an item from the home depot to the exchange, where it can be listed
// for sale, and carries bought or unsold items back home.
// - the trade panel: the selected item, whether it may leave the company,
//   SEND TO EXCHANGE, the sale price steps and LIST SELECTED ITEM;
// - the supplier: collecting an item from the exchange (at once or through the
//   work queue), the exchange route, and the national supplier's catalogue
//   with BUY; then the equipment work in progress.
#include "Brindlemoor/company/GearSection.h"

namespace Brindlemoor {

class ScreenContext;

class GearTradePanel {
 public:
  using ItemRef = GearSection::ItemRef;

  static void DrawGearTrade(ScreenContext& ctx, GearSection& view, const ItemRef& item, bool runnerAvailable);
  static void DrawSupplier(ScreenContext& ctx, GearSection& view, const ItemRef& item, bool runnerAvailable);
};

}  // namespace Brindlemoor
