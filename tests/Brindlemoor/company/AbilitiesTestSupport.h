#pragma once
// A game object on the recording device with one selected troop on the
// ABILITIES tab, and readers of what a drawn frame shows: texts, button labels
// and whether a button was drawn enabled.
#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "../ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {

class AbilitiesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    game->Canvas->Begin();
    game->Online = true;
    game->Tab = GameTab::Abilities;
    state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
    state.Mut().Phase = "Defending";
    state.Mut().Revision = 7;
    troop = AddTroop("t1", "shield-bearer");
    game->State = state;
    game->SelectedId = "t1";
    game->AbilityTroopId = "t1";  // the section has shown this troop before
    // A network task that never ends: orders stay pending and no poll starts.
    game->NetworkTask = never.get_future();
  }
  void TearDown() override { never.set_value(); }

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
    texts.clear();
    for (const Quorvane::Engine::DrawRecord* r : device.Texts()) texts.push_back(r->Text);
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

  std::optional<Quorvane::Engine::TextRun> Find(const std::string& text) const {
    for (const auto& t : texts) {
      if (t.Text == text) return t;
    }
    return std::nullopt;
  }
  bool Shows(const std::string& text) const { return Find(text).has_value(); }
  bool StartsWith(const std::string& prefix) const {
    return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.Text.rfind(prefix, 0) == 0; });
  }
  // The label was drawn, in ink (an enabled button) rather than disabled ink.
  bool Enabled(const std::string& label) const {
    const auto t = Find(label);
    return t && !(t->Tint == game->Canvas->DisabledInk);
  }
  std::string Sent() const {
    if (!game->PendingCommand) return "(nothing)";
    const auto& c = *game->PendingCommand;
    return c.Type.Get() + "|" + c.TargetId.Get() + "|" + c.Value.Get();
  }

  std::promise<void> never;
  Quorvane::Core::Ref<Quorvane::Domain::CompanyState> state;
  Quorvane::Core::Ref<Quorvane::Domain::TroopState> troop;
  std::vector<Quorvane::Engine::TextRun> texts;
};

}  // namespace Brindlemoor::Testing
