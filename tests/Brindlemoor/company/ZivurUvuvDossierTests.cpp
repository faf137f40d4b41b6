// The dossier's frame: the header with and without a selection, the recruit
// placeholder's dispatch, the section tabs, and the keys that switch sections
// and step through the roster list.
#include <functional>
#include <string>
#include <vector>

#include "GameAreaTestSupport.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::Buttons;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Keys;

// Draws the dossier frame on a recording device, or runs one key update, and checks which texts
// and which selected section or troop result. The fixture puts troops into the game state, turns
// recorded texts into game-area positions and stages fresh key or pad presses. Clicks are set on
// the canvas before a draw and take effect during it, while keys act through a separate update.
// The tests share the chosen section, the selected id and the roster filter, and set these before
// each step that depends on them.
class Dossier : public GameAreaTest {
 protected:
  // The change runs after the defaults, so it can override the archer job or the name taken from
  // the id. The troop goes to the end of the roster, and that order is the one the step keys
  // follow.
  Ref<TroopState> Add(const std::string& id, const std::function<void(TroopState&)>& change = {}) {
    auto troop = Ref<TroopState>::New();
    troop.Mut().SetId(id);
    troop.Mut().Name = id;
    troop.Mut().JobId = "archer";
    if (change) change(troop.Mut());
    game->State.Mut().Troops.Add(troop);
    return troop;
  }
  // The texts of one dossier frame with their game-area positions, upper-cased.
  std::vector<std::tuple<std::string, int, int>> Draw() {
    // Clearing first keeps texts of an earlier frame out, so one test can draw several times.
    device.ClearRecords();
    game->DrawDossier();
    std::vector<std::tuple<std::string, int, int>> out;
    for (const DrawRecord* r : device.Texts()) {
      out.emplace_back(Quorvane::Core::AsciiUpper(r->Text.Text), r->Text.X - ZivurUvuv::ContentOffset.X,
                       r->Text.Y - ZivurUvuv::ContentOffset.Y);
    }
    return out;
  }
  // A prefix is enough, so "ABILIT" matches whatever ending is drawn, and "HP " with its space
  // matches the health text whatever its numbers.
  static bool Has(const std::vector<std::tuple<std::string, int, int>>& texts, const std::string& prefix) {
    for (const auto& [text, x, y] : texts) {
      if (text.starts_with(prefix)) return true;
    }
    return false;
  }
  // The first match in drawing order wins. A missing text gives nullopt, which equals no expected
  // pair, so the check fails without dereferencing anything.
  static std::optional<std::pair<int, int>> At(const std::vector<std::tuple<std::string, int, int>>& texts,
                                               const std::string& prefix) {
    for (const auto& [text, x, y] : texts) {
      if (text.starts_with(prefix)) return std::pair<int, int>(x, y);
    }
    return std::nullopt;
  }
  // One run of the keys with these keyboard keys pressed by the script and
  // these pad buttons newly down.
  void Keys(const std::vector<Quorvane::Engine::Keys>& keys, const std::vector<Buttons>& pad = {}) {
    auto& c = *game->Canvas;
    c.ScriptPressed = std::set<Quorvane::Engine::Keys>(keys.begin(), keys.end());
    // An empty previous pad makes each button set below count as newly pressed, even if the last
    // call pressed the same one.
    c.PreviousGamePad = {};
    c.GamePad = {};
    for (Buttons b : pad) c.GamePad.SetButton(b, true);
    game->UpdateDossierKeys();
    // Only the scripted keys are dropped here. The pad keeps its buttons, so a test that calls the
    // update itself must set both pad states first.
    c.ScriptPressed.clear();
  }
};

TEST_F(Dossier, HeaderShowsTheSelectedTroopOnly) {
  ZivurUvuv& g = *game;
  g.Tab = GameTab::Gear;
  auto texts = Draw();
  // Drawing must carry the game's chosen section over to the dossier's own tab.
  EXPECT_EQ(g.Dossier->CompanyTab, GameTab::Gear);
  for (const char* tab : {"PROFILE", "ABILIT", "WORK", "Q / E OR BUMPERS: SECTION"}) EXPECT_TRUE(Has(texts, tab));
  EXPECT_FALSE(Has(texts, "HP "));
  EXPECT_FALSE(Has(texts, "IDLE"));
  // The section body still runs (the GEAR section's title, 44 lower).
  EXPECT_EQ(At(texts, "SELECT A TROOP"), (std::pair<int, int>(353, 232 + 44)));

  // A health of 29.5 is expected as "HP 30/60" below, so cutting off the fraction would fail.
  Add("hurt", [](TroopState& t) { t.Health = 29.5; });
  g.SelectedId = "hurt";
  texts = Draw();
  // The header is laid out from the right, so the status width moves both the status and the
  // health text left. Measuring it here keeps the expected positions independent of the font's
  // widths.
  const int w = g.Canvas->TextWidth("IDLE", 1, ZivurUvuv::Dim);
  EXPECT_EQ(At(texts, "IDLE"), (std::pair<int, int>(1304 - w + 9, 228 + 7)));
  EXPECT_EQ(At(texts, "HP 30/60"), (std::pair<int, int>(1114 - w, 229)));

  // With a maximum of zero the status still appears, but the health text is left out.
  Add("shade", [](TroopState& t) { t.MaxHealth = 0; });
  g.SelectedId = "shade";
  texts = Draw();
  EXPECT_TRUE(Has(texts, "IDLE"));
  EXPECT_FALSE(Has(texts, "HP "));
}

TEST_F(Dossier, RecruitsGetThePlaceholderOnAbilitiesAndWork) {
  ZivurUvuv& g = *game;
  // The clock starts at 0, so 650 ticks remain for the clerk. At ten ticks a second that is 65
  // seconds, shown as 01:05.
  g.ShownTick = 0;
  Add("new", [](TroopState& t) { t.JobId = "recruit"; });
  Add("pupil", [](TroopState& t) { t.JobId = "recruit", t.TrainingJobId = "archer", t.TrainingUntilTick = 650; });
  Add("clerk", [](TroopState& t) {
    // The economic career is what gives the clerk a countdown on WORK. The pupil, with the same
    // end tick, gets the line for soldiers.
    t.JobId = "recruit", t.TrainingJobId = "farmer", t.Career = "Economic", t.TrainingUntilTick = 650;
  });
  struct Case {
    const char* troop;
    const char* tab;
    std::string shown;  // a text that begins so
    int y;
  };
  const std::vector<Case> cases = {
      {"new", "PERSONNEL", "CHOOSE A PERMANENT SPECIALTY", 377 + 44},
      {"new", "GEAR", "NEW", 232 + 44},
      {"new", "ABILITIES", "NEW HAS NO SPECIALTY YET", 262 + 44},
      {"new", "ABILITIES", "TECHNIQUES, LOADOUTS AND PROMOTION OPEN", 300 + 44},
      {"new", "WORK", "WORK ASSIGNMENTS NEED A TRAINED ECONOMIC SPECIALIST", 300 + 44},
      {"pupil", "ABILITIES", "PUPIL IS TRAINING AS ARCHER", 232 + 44},
      {"pupil", "WORK", "SOLDIERS TAKE NO ECONOMIC WORK; THEY HOLD THE ROAD ONCE TRAINED.", 270 + 44},
      {"clerk", "WORK", "WORK OPENS WHEN THE COURSE COMPLETES IN 01:05.", 270 + 44},
  };
  for (const Case& c : cases) {
    g.SelectedId = c.troop;
    // The result is dereferenced unchecked, so each tab name in the table must be one that
    // TabFromText knows.
    g.Tab = *TabFromText(c.tab);
    const auto texts = Draw();
    // Text and position must match in the same record. Looking only at the first text with the
    // prefix could stop at another one, as a short name such as "NEW" may begin several texts.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const auto& t) {
                              return std::get<0>(t).starts_with(c.shown) && std::get<1>(t) == 353 &&
                                     std::get<2>(t) == c.y;
                            }))
        << c.troop << " on " << c.tab;
  }
  // CHOOSE A JOB (353, 336 in the body, 44 lower on the canvas) opens the profile.
  g.SelectedId = "new";
  g.Tab = GameTab::Work;
  // The point is 47 pixels right of and 10 below the button's corner at (353, 380), which puts the
  // click inside it.
  g.Canvas->ClickPoint = Quorvane::Engine::Point{400, 336 + 44 + 10} + ZivurUvuv::ContentOffset;
  g.Canvas->ClickPending = true;
  Draw();
  EXPECT_EQ(g.Tab, GameTab::Personnel);
}

TEST_F(Dossier, SectionTabClickOpensItsSection) {
  ZivurUvuv& g = *game;
  g.Tab = GameTab::Personnel;
  // Five pixels in from (737, 222) lies on the WORK tab. No troop is selected, so the tabs must
  // work without one.
  g.Canvas->ClickPoint = Quorvane::Engine::Point{737 + 5, 222 + 5} + ZivurUvuv::ContentOffset;
  g.Canvas->ClickPending = true;
  Draw();
  EXPECT_EQ(g.Tab, GameTab::Work);
}

TEST_F(Dossier, SectionKeysWrapAndTheNextWinsATie) {
  ZivurUvuv& g = *game;
  struct Case {
    const char* from;
    // The full type name is needed because the fixture's Keys method hides it here. Keys::E in the
    // table still works, since a name before :: is looked up without regard to functions.
    std::vector<Quorvane::Engine::Keys> keys;
    std::vector<Buttons> pad;
    bool typing;
    const char* to;
  };
  // E and the right bumper go forward, Q and the left one back, through PERSONNEL, GEAR, ABILITIES
  // and WORK. Typing blocks the letters but not the bumpers, and DEFENSE and RECRUIT lie outside
  // the ring.
  const std::vector<Case> cases = {
      {"WORK", {Keys::E}, {}, false, "PERSONNEL"},
      {"PERSONNEL", {Keys::Q}, {}, false, "WORK"},
      {"GEAR", {Keys::Q, Keys::E}, {}, false, "ABILITIES"},
      {"GEAR", {}, {Buttons::LeftShoulder}, false, "PERSONNEL"},
      {"GEAR", {}, {Buttons::RightShoulder}, true, "ABILITIES"},
      {"GEAR", {Keys::E}, {}, true, "GEAR"},
      {"DEFENSE", {Keys::E}, {}, false, "DEFENSE"},
      {"RECRUIT", {Keys::Q}, {}, false, "RECRUIT"},
  };
  for (const Case& c : cases) {
    g.Tab = *TabFromText(c.from);
    g.Canvas->Typing = c.typing;
    Keys(c.keys, c.pad);
    EXPECT_EQ(TabText(g.Tab), c.to) << c.from << (c.typing ? " typing" : "");
  }
}

TEST_F(Dossier, TroopKeysStepThroughTheFilteredRosterAndWrap) {
  ZivurUvuv& g = *game;
  for (const char* id : {"a", "b", "c", "d", "e"}) Add(id);
  // Cell 0 is a real place on the road, not a sign for none.
  g.State.Mut().Troops[1].Mut().Cell = 0;  // b and d are not idle
  g.State.Mut().Troops[3].Mut().Assignment = "food";
  g.Tab = GameTab::Personnel;
  struct Case {
    std::string selected;
    std::string filter;
    std::vector<Quorvane::Engine::Keys> keys;
    std::vector<Buttons> pad;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", "ALL", {Keys::PageUp}, {}, "a"},   // no selection: the first, not the last
      {"x", "ALL", {Keys::PageUp}, {}, "a"},  // a selection outside the list: the first
      {"e", "ALL", {Keys::PageDown}, {}, "a"},
      {"a", "ALL", {Keys::PageUp}, {}, "e"},
      {"c", "ALL", {Keys::PageUp, Keys::PageDown}, {}, "b"},  // up wins over down
      {"a", "IDLE", {Keys::PageDown}, {}, "c"},
      {"c", "IDLE", {Keys::PageDown}, {}, "e"},
      {"e", "IDLE", {Keys::PageDown}, {}, "a"},
      {"b", "IDLE", {Keys::PageDown}, {}, "a"},
  };
  // The IDLE filter leaves a, c and e, so stepping down from a skips b. Starting at b, which the
  // filter hides, goes to the first entry.
  for (const Case& c : cases) {
    g.SelectedId = c.selected;
    g.Roster->RosterFilter = c.filter;
    Keys(c.keys, c.pad);
    EXPECT_EQ(g.SelectedId, c.expected) << c.selected << " in " << c.filter;
  }
  // The triggers step too, and still do while a text field has the keyboard.
  g.Roster->RosterFilter = "ALL";
  g.SelectedId = "c";
  g.Canvas->Typing = true;
  Keys({Keys::PageDown});
  EXPECT_EQ(g.SelectedId, "c");
  auto& c = *g.Canvas;
  // The Keys helper sets buttons only, so the triggers are staged by hand, again with an empty
  // previous pad.
  c.PreviousGamePad = {};
  c.GamePad = {};
  c.GamePad.RightTrigger = 0.5f;
  g.UpdateDossierKeys();
  EXPECT_EQ(g.SelectedId, "d");
  // A trigger held down from the update before is not a new press.
  c.PreviousGamePad = c.GamePad;
  g.UpdateDossierKeys();
  EXPECT_EQ(g.SelectedId, "d");
  // Emptying both states releases the right trigger, so only the left one is a new press and the
  // selection goes back from d to c.
  c.PreviousGamePad = {};
  c.GamePad = {};
  c.GamePad.LeftTrigger = 1.0f;
  g.UpdateDossierKeys();
  EXPECT_EQ(g.SelectedId, "c");
}

TEST_F(Dossier, PadBGoesBackOnEveryTabButNotUnderAModal) {
  ZivurUvuv& g = *game;
  g.Tab = GameTab::Defense;
  // The open roster takes the first B press. On a company section, B leads back to DEFENSE
  // instead.
  g.Roster->RosterOpen = true;
  Keys({}, {Buttons::B});
  EXPECT_FALSE(g.Roster->RosterOpen);
  g.Tab = GameTab::Work;
  Keys({}, {Buttons::B});
  EXPECT_EQ(g.Tab, GameTab::Defense);
  g.Tab = GameTab::Work;
  g.ReportView->ReportOpen = true;
  // E is pressed along with B to show that the open report blocks section switching as well as
  // going back.
  Keys({Keys::E}, {Buttons::B});
  EXPECT_EQ(g.Tab, GameTab::Work);
  EXPECT_TRUE(g.ReportView->ReportOpen);
  // Without a state nothing happens at all.
  g.ReportView->ReportOpen = false;
  // The report has to be closed first, or it would block the keys by itself and the missing state
  // would go untested.
  g.State = {};
  Keys({Keys::E}, {Buttons::B});
  EXPECT_EQ(g.Tab, GameTab::Work);
}

}  // namespace
}  // namespace Brindlemoor::Testing
