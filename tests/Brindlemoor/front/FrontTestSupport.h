#pragma once
// The front tests' fixture: the camp fixture's recording frames on the FRONT
// tab, a world document set from JSON text, and soldiers that can serve.
#include <string>

#include "../camp/CampTestSupport.h"
#include "Brindlemoor/front/FrontScreen.h"

namespace Brindlemoor::Testing {

using C = ZivurUvuvConstants;

class FrontTest : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    game->Tab = GameTab::Campaign;
    game->ShownTick = 100000;
  }
  FrontScreen& front() { return *game->Front; }
  void World(const std::string& json) { game->World = JsonElement::Parse(json); }
  std::vector<Shown> Front() {
    return Texts([this](ScreenContext& ctx) { front().Draw(ctx); });
  }
  Probe TryFront(const std::string& id) {
    return Try(id, [this](ScreenContext& ctx) { front().Draw(ctx); });
  }
  // A soldier ready for the standard tier: healthy, armed, experienced.
  Ref<TroopState> Soldier(const std::string& id, const std::function<void(TroopState&)>& change = {}) {
    auto troop = AddTroop(state(), id, [&](TroopState& t) {
      t.JobId = "pikeman";
      t.Experience = 100;
      if (change) change(t);
    });
    Wear(state(), id, "pike");
    return troop;
  }
};

}  // namespace Brindlemoor::Testing
