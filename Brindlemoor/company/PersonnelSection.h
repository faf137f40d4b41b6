#pragma once
// The dossier's PROFILE section: who the selected troop is, its aptitude,
// specialty choice and progression summary.

namespace Brindlemoor {

class ScreenContext;

class PersonnelSection {
 public:
  void Draw(ScreenContext& ctx);
};

}  // namespace Brindlemoor
