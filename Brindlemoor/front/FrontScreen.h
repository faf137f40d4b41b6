#pragma once
// The FRONT (campaign) tab: the war room, the muster roll, commitment and
// shared advantages, evacuation, the company's legacy, valor and trophies.
#include <string>

#include "Brindlemoor/Navigation.h"

namespace Brindlemoor {

class ScreenContext;

class FrontScreen {
 public:
  void Draw(ScreenContext& ctx);

  std::string RiskChoice = "standard";  // commitment risk
  bool EvacuationOpen = false;
  bool LegacyOpen = false;
  bool TrophiesOpen = false;
};

}  // namespace Brindlemoor
