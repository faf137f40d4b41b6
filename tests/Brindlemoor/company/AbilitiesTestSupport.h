#pragma once
// A game object on the recording device with one selected troop on the
// ABILITIES tab, and readers of what a drawn frame shows: texts, button labels
// and whether a button was drawn enabled.
#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "CompanyScreenTestSupport.h"

namespace Brindlemoor::Testing {

class AbilitiesTest : public CompanySectionTest {
 protected:
  void SetUp() override {
    CompanySectionTest::SetUp();
    game->Tab = GameTab::Abilities;
    troop = AddTroop("t1", "shield-bearer");
    game->SelectedId = "t1";
    game->AbilitiesView->AbilityTroopId = "t1";  // the section has shown this troop before
  }

  Quorvane::Core::Ref<Quorvane::Domain::TroopState> AddTroop(const std::string& id, const std::string& job) {
    auto t = Quorvane::Core::Ref<Quorvane::Domain::TroopState>::New();
    t.Mut().SetId(Quorvane::Core::Text(id));
    t.Mut().Name = "Ada " + id;
    t.Mut().JobId = job;
    state.Mut().Troops.Add(t);
    return t;
  }
  Quorvane::Domain::TroopState& T() { return troop.Mut(); }
  Quorvane::Domain::AbilityState& A() { return troop->Abilities.Mut(); }
  Quorvane::Domain::ProgressionState& P() { return troop->Progression.Mut(); }

  // Draws the section once (in its own coordinates) and keeps the texts drawn.
  void Draw() {
    device.ClearRecords();
    game->TipText.reset();
    game->DrawAbilities();
    KeepTexts();
  }
  // A left click at p (section coordinates) consumed by the next Draw.
  void Click(int x, int y) {
    auto& c = *game->Canvas;
    c.Pointer = {x, y};
    c.ClickPoint = {x, y};
    c.ClickPending = true;
    c.Active = true;
    Draw();
  }
  void Hover(int x, int y) {
    game->Canvas->Pointer = {x, y};
    Draw();
  }

  Quorvane::Core::Ref<Quorvane::Domain::TroopState> troop;
};

}  // namespace Brindlemoor::Testing
