#pragma once
// A game object on the recording device with one selected troop, online, for
// the PROFILE and WORK sections, and readers of a drawn frame: its texts, the
// colour of a text, whether a button was drawn enabled, the hover tip and the
// order sent.
#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "Brindlemoor/company/PersonnelSection.h"
#include "Brindlemoor/company/WorkSection.h"
#include "CompanyScreenTestSupport.h"

namespace Brindlemoor::Testing {

class DossierSectionTest : public CompanySectionTest {
 protected:
  using Troop = Quorvane::Core::Ref<Quorvane::Domain::TroopState>;

  void SetUp() override {
    CompanySectionTest::SetUp();  // a table case sets the fixture up again
    state.Mut().Display = Quorvane::Core::Ref<Quorvane::Domain::CompanyDisplay>::New();
    troop = AddTroop("t1", "farmer", "Economic");
    game->SelectedId = "t1";
  }

 public:  // the table cases of the tests set the fixture up through these
  Troop AddTroop(const std::string& id, const std::string& job, const std::string& career = "Military") {
    auto t = Troop::New();
    t.Mut().SetId(Quorvane::Core::Text(id));
    t.Mut().Name = "Ada " + id;
    t.Mut().JobId = job;
    t.Mut().Career = career;
    state.Mut().Troops.Add(t);
    return t;
  }
  Quorvane::Domain::TroopState& T() { return troop.Mut(); }
  Quorvane::Domain::CompanyState& S() { return state.Mut(); }
  // The server's figures of a troop.
  Quorvane::Domain::TroopDisplay& Shown(const std::string& id) {
    auto& troops = state->Display.Mut().Troops;
    if (!troops.Contains(id)) troops.Set(id, Quorvane::Core::Ref<Quorvane::Domain::TroopDisplay>::New());
    return troops.TryGet(id)->Mut();
  }
  // A functional item of the template worn by the troop.
  void Wear(const std::string& troopId, const std::string& templateId, const std::string& slot = "main-hand") {
    auto item = Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>::New();
    item.Mut().Id = "i-" + troopId + "-" + templateId;
    item.Mut().TemplateId = templateId;
    item.Mut().SetLocation("Troop");
    item.Mut().SetTroopId(Quorvane::Core::Text(troopId));
    item.Mut().Slot = slot;
    state->Equipment.Mut().Items.Add(item);
  }

  void DrawWork() {
    Record([this] { game->DrawTroopWork(); });
  }
  void DrawProfile() {
    Record([this] { game->DrawPersonnel(); });
  }
  template <typename F>
  void Record(F draw) {
    device.ClearRecords();
    game->TipText.reset();
    game->Controls.BeginFrame();
    draw();
    KeepTexts();
  }
  // A click at the centre of a control recorded in the last frame, taken by the next draw.
  template <typename F>
  void ClickControl(const std::string& id, F draw) {
    game->Controls.BeginFrame();
    draw();
    const auto r = game->Controls.FindCurrent(id);
    ASSERT_TRUE(r.has_value()) << id;
    auto& c = *game->Canvas;
    const Quorvane::Engine::Point p{r->X + r->Width / 2, r->Y + r->Height / 2};
    c.Pointer = p;
    c.ClickPoint = p;
    c.ClickPending = true;
    c.Active = true;
    Record(draw);
  }
  void ClickWork(const std::string& id) {
    ClickControl(id, [this] { game->DrawTroopWork(); });
  }
  void ClickProfile(const std::string& id) {
    ClickControl(id, [this] { game->DrawPersonnel(); });
  }
  // The tip shown with the pointer at p (section coordinates).
  template <typename F>
  std::string TipAt(int x, int y, F draw) {
    game->Canvas->Pointer = {x, y};
    Record(draw);
    game->Canvas->Pointer = {-100, -100};
    return game->TipText.value_or("(none)");
  }

  std::optional<Quorvane::Engine::Color> ColourOf(const std::string& text) const {
    const auto t = Find(text);
    if (!t) return std::nullopt;
    return t->Tint;
  }
  // A label the button's width may cut: the first text drawn with this start.
  bool EnabledStarting(const std::string& prefix) const {
    for (const auto& t : texts) {
      if (t.Text.rfind(prefix, 0) == 0) return !(t.Tint == game->Canvas->DisabledInk);
    }
    return false;
  }
  Troop troop;
};

}  // namespace Brindlemoor::Testing
