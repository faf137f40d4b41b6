#pragma once
// Two read-mostly panels without state: the rest-recovery explanation of the
// selected troop and the home camp's tent, and the runner queue with a
// one-click cancel per errand.
namespace Brindlemoor {

class ScreenContext;

namespace RecoveryPanel {

// Seven rows at x 353 from y 432; the dossier moves the canvas offset first.
void DrawRecovery(ScreenContext& ctx);
// The queue's heading at (x, y) and its first two non-craft errands.
void DrawRunnerQueue(ScreenContext& ctx, int x, int y);

}  // namespace RecoveryPanel
}  // namespace Brindlemoor
