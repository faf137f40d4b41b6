#pragma once
// The dossier's WORK section: the troop's assignment, soldier duty, gathering,
// repair permissions, ordered work and crafting.

namespace Brindlemoor {

class ScreenContext;

class WorkSection {
 public:
  void Draw(ScreenContext& ctx);

  int QueueCount = 1;  // crafting form
};

}  // namespace Brindlemoor
