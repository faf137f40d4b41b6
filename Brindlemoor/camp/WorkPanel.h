#pragma once
// The OPERATIONS view's work assignment of the selected troop and the medical
// workshop with its fast-compounding allowance. The allowance's drafts are the
// panel's only state: never copied from the company state, kept after sending.
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

class ScreenContext;

class WorkPanel {
 public:
  // The seven assignment buttons and the status line; the recovery panel
  // follows below (drawn by the camp screen).
  void DrawWorkAssignment(ScreenContext& ctx);
  // The workshop's batch line and the allowance row at y 704.
  void DrawMedicalWork(ScreenContext& ctx);
  void DrawCompoundingAllowance(ScreenContext& ctx, int y);

  // The allowance the player is about to send, 0 to 100000 each.
  Quorvane::Core::Decimal CompoundingTimberDraft;
  Quorvane::Core::Decimal CompoundingGoldDraft;
};

}  // namespace Brindlemoor
