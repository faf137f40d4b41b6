#pragma once
// A game object on the recording device, online, with an order slot that never
// empties (so the first order sent stays as PendingCommand) and a company in
// defense; readers of the texts a drawn screen shows and whether a button was
// drawn enabled. Screens draw in their own coordinates (canvas offset 0).
#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "../ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {

// What the company screens' fixtures share: a game object on the recording
// device, online, holding a defending company state of its own, with a network
// task that never ends (orders stay pending and no poll starts); and readers
// of the texts a drawn frame showed.
class CompanySectionTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    never = std::promise<void>();  // a table case may set the fixture up again
    Make({});
    game->Canvas->Begin();
    game->Online = true;
    state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
    state.Mut().Phase = "Defending";
    state.Mut().Revision = 7;
    game->State = state;
    game->NetworkTask = never.get_future();
  }
  void TearDown() override { never.set_value(); }

  // Keeps the texts the recording device holds.
  void KeepTexts() {
    texts.clear();
    for (const Quorvane::Engine::DrawRecord* r : device.Texts()) texts.push_back(r->Text);
  }

 public:  // table cases read the frame through the fixture
  std::optional<Quorvane::Engine::TextRun> Find(const std::string& text) const {
    for (const auto& t : texts) {
      if (t.Text == text) return t;
    }
    return std::nullopt;
  }
  std::optional<Quorvane::Engine::TextRun> Starting(const std::string& prefix) const {
    for (const auto& t : texts) {
      if (t.Text.rfind(prefix, 0) == 0) return t;
    }
    return std::nullopt;
  }
  bool Shows(const std::string& text) const { return Find(text).has_value(); }
  bool StartsWith(const std::string& prefix) const { return Starting(prefix).has_value(); }
  // The label was drawn, in ink (an enabled button) rather than disabled ink.
  bool Enabled(const std::string& label) const {
    const auto t = Find(label);
    return t && !(t->Tint == game->Canvas->DisabledInk);
  }
  // The pending order as "type|target|value".
  std::string Sent() const {
    if (!game->PendingCommand) return "(nothing)";
    const auto& c = *game->PendingCommand;
    return c.Type.Get() + "|" + c.TargetId.Get() + "|" + c.Value.Get();
  }

  std::promise<void> never;
  Quorvane::Core::Ref<Quorvane::Domain::CompanyState> state;
  std::vector<Quorvane::Engine::TextRun> texts;
};

class CompanyScreenTest : public CompanySectionTest {
 protected:
  Quorvane::Core::Ref<Quorvane::Domain::TroopState> AddTroop(
      const std::string& id, const std::string& job,
      const std::function<void(Quorvane::Domain::TroopState&)>& change = {}) {
    auto t = Quorvane::Core::Ref<Quorvane::Domain::TroopState>::New();
    t.Mut().SetId(Quorvane::Core::Text(id));
    t.Mut().Name = "Ada " + id;
    t.Mut().JobId = job;
    if (change) change(t.Mut());
    state.Mut().Troops.Add(t);
    return t;
  }
  Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem> AddItem(
      const std::string& id, const std::string& templateId, const std::string& location = "HomeDepot",
      const std::function<void(Quorvane::Domain::EquipmentItem&)>& change = {}) {
    auto item = Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>::New();
    item.Mut().Id = id;
    item.Mut().TemplateId = templateId;
    item.Mut().SetLocation(location);
    if (change) change(item.Mut());
    state->Equipment.Mut().Items.Add(item);
    return item;
  }

  // Draws once with `draw` and keeps the texts drawn.
  void Run(const std::function<void(ScreenContext&)>& draw) {
    device.ClearRecords();
    game->TipText.reset();
    ScreenContext ctx = game->Screens();
    draw(ctx);
    KeepTexts();
  }
  // A left click at (x, y), taken by the next Run.
  void ClickAt(int x, int y) {
    auto& c = *game->Canvas;
    c.Pointer = {x, y};
    c.ClickPoint = {x, y};
    c.ClickPending = true;
    c.Active = true;
  }
};

}  // namespace Brindlemoor::Testing
