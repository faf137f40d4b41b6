#pragma once
// The panels of the FIELD tab, each an object with its own view state: the
// wave bar, the orders panel (with the withdrawal doctrine), the squad plan,
// the defense strip with the ticker, and the zone viewer. The game object owns
// one of these; the field's drawing hands each panel the screen context.
#include "Brindlemoor/field/DefenseStrip.h"
#include "Brindlemoor/field/FrontlineOrders.h"
#include "Brindlemoor/field/SquadPlan.h"
#include "Brindlemoor/field/WaveBar.h"
#include "Brindlemoor/field/WithdrawalOrders.h"
#include "Brindlemoor/field/ZoneViewer.h"

namespace Brindlemoor {

class FieldScreen {
 public:
  WaveBar Wave;
  FrontlineOrders Orders;
  SquadPlan Plan;
  DefenseStrip Strip;
  ZoneViewer Viewer;
};

}  // namespace Brindlemoor
