#pragma once
// The dossier's GEAR section: the troop's equipment slots, the gear list, the
// gear trade and the supplier.
#include <string>

#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

class ScreenContext;

class GearSection {
 public:
  void Draw(ScreenContext& ctx);
  // The mouse wheel over the section.
  void Scroll(ScreenContext& ctx, int wheel);

  bool GearTrade = false;  // the trade view instead of the equipment view
  std::string GearSlot = "main-hand";
  Quorvane::Core::Decimal SalePrice = Quorvane::Core::Decimal(10);  // gear trade form
};

}  // namespace Brindlemoor
