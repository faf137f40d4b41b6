// The field guide overlay on the recording canvas: when the briefing opens,
// what the card says, hiding and the set kept in "guide.json" (a broken file
// is ignored), where the highlight goes, the breadcrumb and SHOW ME.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "Brindlemoor/field/FieldLayout.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Text;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Point;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::Vector2;
using TutorialAction = ZivurUvuv::TutorialAction;
using TutorialGuide = ZivurUvuv::TutorialGuide;

// Start builds a new game over the same store, so calling it twice in a test acts as a restart
// with the saved files kept. The tests stop using the earlier reference once Start has run again.
// Only the guide is drawn here, not the screens around it.
class GuideTest : public GameTest {
 protected:
  ZivurUvuv& Start(const std::string& companyId = "c-1", std::vector<std::string> args = {}) {
    Make(std::move(args));
    game->State = StateWithTroops({"t-1", "t-2"});
    game->State.Mut().Id = Text(companyId);
    game->Canvas->Begin();
    return *game;
  }
  // Drawing the guide also handles a pending click on one of its buttons, so the tests call this
  // after Click even when they need no texts. The texts are upper-cased so that the checks do not
  // depend on the case in which they were drawn.
  std::vector<std::string> Drawn() {
    device.Records.clear();
    game->DrawGuide();
    std::vector<std::string> out;
    for (const DrawRecord* r : device.Texts()) out.push_back(Quorvane::Core::AsciiUpper(r->Text.Text));
    return out;
  }
  // The whole text must match, not a part of it. A label that was cut short or wrapped is not
  // found.
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // A guide at its first step with this action.
  static TutorialGuide With(TutorialAction action) {
    // GuideTarget takes the guide as an argument, so a case can set any action directly, without
    // bringing the company into the state that would lead to it.
    TutorialGuide guide;
    guide.Steps = Quorvane::Core::List<Quorvane::Domain::TutorialStep>::New();
    guide.Steps.Add({"first", "First", false});
    guide.Action = std::move(action);
    return guide;
  }
};

// Reading reports no file instead of failing, so the write is the only thing that can go wrong in
// a test using this store.
class FailingStore final : public IClientStore {
 public:
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  void Write(const std::string&, const std::string&) override { throw std::runtime_error("disk full"); }
  void Delete(const std::string&) override {}
};

TEST_F(GuideTest, HiddenSetReadsOnlyAnArrayOfStrings) {
  struct Case {
    std::optional<std::string> file;
    bool broken;
    std::set<std::string> ids;
  };
  // The file counts as a whole or not at all: in ["c-1",2] the one number discards the valid id as
  // well. A missing file, null, broken text, an object and a store that cannot read all give the
  // empty set, and none of them may throw.
  for (const Case& c : std::vector<Case>{
           {std::nullopt, false, {}},
           {R"(["c-1","c-2"])", false, {"c-1", "c-2"}},
           {R"([])", false, {}},
           {"null", false, {}},
           {"not json at all", false, {}},
           {R"(["c-1",2])", false, {}},
           {R"({"c-1":true})", false, {}},
           {R"(["c-1"])", true, {}},  // the store cannot read
       }) {
    // The store outlives each game, so the file of the previous case has to go first. The new file
    // and the Broken flag must be in place before Start.
    store->Files.clear();
    if (c.file) store->Files["guide.json"] = *c.file;
    store->Broken = c.broken;
    ZivurUvuv& g = Start();
    EXPECT_EQ(g.GuideView->HiddenGuides(g.Screens()), c.ids) << c.file.value_or("(none)");
    // The flag is lifted only after HiddenGuides has run, so the failure is met whether the file
    // is read at the start or on first use.
    store->Broken = false;
  }
}

TEST_F(GuideTest, HidingRewritesTheFileAndHoldsAfterARestart) {
  // Unreadable content counts as nobody hidden, and the first choice made replaces it with a valid
  // list.
  store->Files["guide.json"] = "{broken";
  ZivurUvuv& g = Start("c-1");
  // UpdateGuide works out the guide from the company state. Until it has run there is no Guide to
  // look at and no briefing to open.
  g.UpdateGuide();
  ASSERT_TRUE(g.GuideView->Guide);
  EXPECT_FALSE(g.GuideView->GuideHidden(g.Screens()));
  EXPECT_TRUE(g.GuideView->BriefingOpen);
  // Hiding does three things at once: it writes the file, closes an open briefing and swaps the
  // card for the GUIDE button.
  g.GuideView->SetGuideHidden(g.Screens(), true);
  EXPECT_EQ(store->Files["guide.json"], R"(["c-1"])");
  EXPECT_FALSE(g.GuideView->BriefingOpen);
  EXPECT_TRUE(g.GuideView->GuideHidden(g.Screens()));
  EXPECT_TRUE(g.GuideButtonShown());
  EXPECT_FALSE(g.GuideCardVisible());

  // A new run: hidden for that company, shown for another.
  ZivurUvuv& again = Start("c-1");
  // The step is new to this run, which would normally open the briefing. The hidden state read
  // from the file has to prevent that.
  again.UpdateGuide();
  EXPECT_TRUE(again.GuideView->GuideHidden(again.Screens()));
  EXPECT_FALSE(again.GuideView->BriefingOpen);
  auto texts = Drawn();
  EXPECT_TRUE(Has(texts, "GUIDE"));
  EXPECT_FALSE(Has(texts, "FIELD GUIDE / STEP 1 OF 11"));
  // The GUIDE button shows it again, with its briefing.
  Click({1260, 835});
  Drawn();
  EXPECT_FALSE(again.GuideView->GuideHidden(again.Screens()));
  EXPECT_TRUE(again.GuideView->BriefingOpen);
  EXPECT_EQ(store->Files["guide.json"], "[]");

  ZivurUvuv& other = Start("c-2");
  // The list holds company ids, so the entry for c-1 must leave the guide of c-2 visible.
  store->Files["guide.json"] = R"(["c-1"])";
  other.UpdateGuide();
  EXPECT_FALSE(other.GuideView->GuideHidden(other.Screens()));
  EXPECT_TRUE(other.GuideCardVisible());
}

TEST_F(GuideTest, AFailedWriteSaysSoAndTheChoiceStands) {
  ClientHost host;
  host.Store = std::make_shared<FailingStore>();
  Make({}, host);
  game->State = StateWithTroops({});
  // The choice is stored under the company's id, so the state needs one before hiding.
  game->State.Mut().Id = "c-1";
  game->GuideView->SetGuideHidden(game->Screens(), true);
  // The exception does not leave SetGuideHidden: its text becomes the status line. The choice
  // still holds for the running game, but it is not in the store.
  EXPECT_EQ(game->Status, "GUIDE PREFERENCE: disk full");
  EXPECT_TRUE(game->GuideView->GuideHidden(game->Screens()));
}

TEST_F(GuideTest, TheBriefingOpensOnEveryNewStepKey) {
  ZivurUvuv& g = Start();
  g.UpdateGuide();
  ASSERT_TRUE(g.GuideView->Guide && g.GuideView->Guide->Step());
  EXPECT_TRUE(g.GuideView->BriefingOpen);
  // The key remembers the step for which the briefing was last opened. UpdateGuide compares the
  // two, so an unchanged step does not open it again.
  EXPECT_EQ(g.GuideView->LastGuideKey, g.GuideView->Guide->Step()->Id.Get());
  auto texts = Drawn();
  // A company without troops has its first three steps behind it.
  ASSERT_EQ(g.GuideView->Guide->Current, 3);
  EXPECT_TRUE(Has(texts, "FIELD GUIDE / STEP 4 OF 11"));
  EXPECT_TRUE(Has(texts, "FIELD GUIDE 4/11"));

  // The card under the briefing takes no clicks: HIDE does nothing.
  Click({260, 680});
  Drawn();
  EXPECT_FALSE(g.GuideView->GuideHidden(g.Screens()));
  // GOT IT closes it; the same step keeps it closed.
  Click({620, 590});
  Drawn();
  EXPECT_FALSE(g.GuideView->BriefingOpen);
  // The same key again: without the comparison every update would reopen a briefing the player has
  // just closed.
  g.UpdateGuide();
  EXPECT_FALSE(g.GuideView->BriefingOpen);
  // MORE opens it again.
  Click({190, 680});
  Drawn();
  EXPECT_TRUE(g.GuideView->BriefingOpen);
  g.GuideView->BriefingOpen = false;
  // Changing the remembered key looks to UpdateGuide like a step change, without having to move
  // the company on.
  g.GuideView->LastGuideKey = "an earlier step";
  g.UpdateGuide();
  EXPECT_TRUE(g.GuideView->BriefingOpen);

  // A detour: its own key, header and title.
  g.State.Mut().Phase = "Defeated";
  g.GuideView->BriefingOpen = false;
  g.UpdateGuide();
  EXPECT_EQ(g.GuideView->LastGuideKey, "detour:Defeated");
  EXPECT_TRUE(g.GuideView->BriefingOpen);
  // The briefing is closed before drawing, so the texts that follow come from the card itself.
  g.GuideView->BriefingOpen = false;
  texts = Drawn();
  EXPECT_TRUE(Has(texts, "FIELD GUIDE / DETOUR"));
  EXPECT_TRUE(Has(texts, "FOUND A SUCCESSOR"));

  // With the report open nothing of the guide is drawn, and Escape closes the report first.
  g.ReportView->ReportOpen = true;
  g.GuideView->BriefingOpen = true;
  EXPECT_TRUE(Drawn().empty());
  // One call closes one layer. The report lies on top, so the briefing must still be open after
  // the first call and closes with the second.
  g.Back();
  EXPECT_FALSE(g.ReportView->ReportOpen);
  EXPECT_TRUE(g.GuideView->BriefingOpen);
  g.Back();
  EXPECT_FALSE(g.GuideView->BriefingOpen);

  // Completion while the briefing is open: it closes, the completion card stays.
  g.State.Mut().Phase = "Preparation";
  // The briefing is opened by hand so that its closing can be seen. Reaching zone 1 means zone 0
  // is cleared, which completes the guide.
  g.GuideView->BriefingOpen = true;
  g.State.Mut().Zone = 1;
  g.UpdateGuide();
  EXPECT_TRUE(g.GuideView->Guide->Complete);
  EXPECT_FALSE(g.GuideView->BriefingOpen);
  texts = Drawn();
  EXPECT_TRUE(Has(texts, "FIELD GUIDE COMPLETE"));
  EXPECT_TRUE(Has(texts, "ZONE 0 CLEARED"));
  EXPECT_TRUE(Has(texts, "OK"));
  EXPECT_FALSE(Has(texts, "MORE"));
  // On the completion card OK takes the place of HIDE, so the same point now confirms it. It also
  // hides the guide for this company.
  Click({260, 680});
  Drawn();
  EXPECT_TRUE(g.GuideView->GuideHidden(g.Screens()));
  EXPECT_TRUE(Drawn().empty());  // hidden and complete: no GUIDE button either
}

TEST_F(GuideTest, AnAlreadyCompleteCompanyShowsNothing) {
  ZivurUvuv& g = Start();
  // The company is past the goal at the very first update. The completion card belongs to a guide
  // finished while it was running, so here the guide exists but draws neither card nor button.
  g.State.Mut().Zone = 2;
  g.UpdateGuide();
  ASSERT_TRUE(g.GuideView->Guide);
  EXPECT_FALSE(g.GuideView->BriefingOpen);
  EXPECT_FALSE(g.GuideCardVisible());
  EXPECT_FALSE(g.GuideButtonShown());
  EXPECT_TRUE(Drawn().empty());

  // The switch goes further than hiding: no guide is worked out at all.
  ZivurUvuv& off = Start("c-1", {"--no-guide"});
  off.UpdateGuide();
  EXPECT_FALSE(off.GuideView->Guide);
  EXPECT_FALSE(off.GuideView->BriefingOpen);
}

TEST_F(GuideTest, TargetsFollowTheScreenTheStepNeeds) {
  ZivurUvuv& g = Start();
  // Three troops, a living field medic and enough more that the roster scrolls.
  g.State = StateWithTroops({"t-1", "t-2", "t-3", "m-1", "r-1", "r-2", "r-3", "r-4", "r-5", "r-6", "r-7", "r-8"});
  g.State.Mut().Troops[1].Mut().Career = "Economic";
  g.State.Mut().Troops[2].Mut().JobId = "conjurer";
  g.State.Mut().Troops[3].Mut().JobId = "field-medic";
  g.State.Mut().Troops[3].Mut().Health = 10;
  using Spot = std::optional<GuideOverlay::GuideSpot>;
  // The fourth entry of the table decides which card is expected. Reordering the facilities keeps
  // the card's place but changes its id.
  const auto facility = std::next(Quorvane::Content::GameContent::Facilities().begin(), 3)->first;
  struct Case {
    const char* name;
    TutorialAction action;
    std::function<void(ZivurUvuv&)> set;
    Spot spot;
  };
  // A control its screen drew at (x, y) of the game area, as the registry
  // holds it (canvas coordinates).
  const auto area = [](int x, int y, int w, int h) {
    // Only y is shifted, by the content offset. The navigation tabs lie outside the game area, so
    // their cases write the rectangle without this helper.
    return Spot(GuideOverlay::GuideSpot{Rectangle{x, y + ZivurUvuv::ContentOffset.Y, w, h}, false});
  };
  // An action reads as screen, troop id, choice and value. Each case sets up a situation and
  // expects the next control to press: a navigation tab if the screen is wrong, a view button if
  // the view is closed, then the control itself. No spot means there is nothing to point at.
  const std::vector<Case> cases = {
      {"personnel from WORK",
       {"personnel", {}, "archer", {}},
       [](ZivurUvuv& z) { z.Tab = GameTab::Work; },
       area(353, 222, 120, 34)},
      {"personnel from EXCHANGE",
       {"personnel", {}, "archer", {}},
       [](ZivurUvuv& z) { z.Tab = GameTab::Exchange; },
       Spot(GuideOverlay::GuideSpot{Rectangle{286, 784, 252, 38}, false})},
      {"camp from the field",
       {"camp-bags", {}, {}, "4"},
       [](ZivurUvuv& z) { z.Tab = GameTab::Defense; },
       Spot(GuideOverlay::GuideSpot{Rectangle{548, 784, 252, 38}, false})},
      {"bags view closed",
       {"camp-bags", {}, {}, "4"},
       [](ZivurUvuv& z) { z.Tab = GameTab::Camp; },
       area(974, 223, 165, 34)},
      {"bags: fewer wanted",
       {"camp-bags", {}, {}, "4"},
       [](ZivurUvuv& z) {
         // The amount is 6 and 4 is wanted, so the highlight goes to the button that lowers it.
         // Reaching the amount comes before loading.
         z.Tab = GameTab::Camp;
         z.Camp->MedicBagsOpen = true;
         z.SelectedId = "m-1";
         z.Camp->PouchQuantity = Decimal(6);
       },
       area(500, 392, 38, 34)},
      {"bags: as wanted",
       {"camp-bags", {}, {}, "4.9"},
       [](ZivurUvuv& z) {
         // 4.9 is cut to 4, which matches the amount, so the load button is next. Rounded to 5, it
         // would point at the button that raises the amount.
         z.Tab = GameTab::Camp;
         z.Camp->MedicBagsOpen = true;
         z.SelectedId = "m-1";
         z.Camp->PouchQuantity = Decimal(4);
       },
       area(612, 392, 160, 36)},
      {"bags: more wanted",
       {"camp-bags", {}, {}, "4"},
       [](ZivurUvuv& z) {
         // 2 is less than 4, so the button that raises the amount is the target, 45 px to the
         // right of the one that lowers it.
         z.Tab = GameTab::Camp;
         z.Camp->MedicBagsOpen = true;
         z.SelectedId = "m-1";
         z.Camp->PouchQuantity = Decimal(2);
       },
       area(545, 392, 38, 34)},
      {"bags: value clamped to 20",
       {"camp-bags", {}, {}, "95"},
       [](ZivurUvuv& z) {
         // 95 is limited to 20 before the comparison. Otherwise the guide would keep pointing at
         // the raise button, although the amount is already at the limit.
         z.Tab = GameTab::Camp;
         z.Camp->MedicBagsOpen = true;
         z.SelectedId = "m-1";
         z.Camp->PouchQuantity = Decimal(20);
       },
       area(612, 392, 160, 36)},
      {"bags: not a number",
       {"camp-bags", {}, {}, "-4"},
       [](ZivurUvuv& z) {
         // A value that does not read as a positive count gives no target, even with the right
         // view open.
         z.Tab = GameTab::Camp;
         z.Camp->MedicBagsOpen = true;
       },
       std::nullopt},
      {"depots over the bags",
       {"camp-bags", {}, {}, "4"},
       [](ZivurUvuv& z) {
         // An open depots view covers the bags even though their flag is set. The target is
         // therefore the same view button as when the bags are closed.
         z.Tab = GameTab::Camp;
         z.Camp->MedicBagsOpen = z.Camp->DepotsOpen = true;
       },
       area(974, 223, 165, 34)},
      {"operations view",
       {"camp-operations", {}, "iron", {}},
       [](ZivurUvuv& z) { z.Tab = GameTab::Camp; },
       area(797, 223, 165, 34)},
      {"operations work",
       {"camp-operations", {}, "iron", {}},
       [](ZivurUvuv& z) {
         // With the view open the target moves from its button to the work named by the choice,
         // here iron.
         z.Tab = GameTab::Camp;
         z.Camp->OperationsOpen = true;
       },
       area(633, 346, 130, 36)},
      {"facility card",
       {"camp-facilities", {}, Text(facility), {}},
       [](ZivurUvuv& z) { z.Tab = GameTab::Camp; },
       area(850, 571, 465, 36)},
      {"facilities view",
       {"camp-facilities", {}, Text(facility), {}},
       [](ZivurUvuv& z) {
         // Facilities has no flag of its own here: it is what Camp shows when no other view is
         // open. Its button at x 620 is the first of three, 177 px apart, followed by 797 and 974.
         z.Tab = GameTab::Camp;
         z.Camp->OperationsOpen = true;
       },
       area(620, 223, 165, 34)},
      {"orders closed", {"orders", {}, "advance", {}}, [](ZivurUvuv&) {}, area(1224, 187, 128, 24)},
      {"orders open",
       {"orders", {}, "advance", {}},
       [](ZivurUvuv& z) { z.FieldView->Orders.OrdersOpen = true; },
       area(1046, 356, 278, 36)},
      {"send home",
       {"orders", {}, "move-off-lane", {}},
       [](ZivurUvuv& z) {
         // Sending home acts on the selected troop, so one is selected although the action names
         // none.
         z.FieldView->Orders.OrdersOpen = true;
         z.SelectedId = "t-1";
       },
       area(1046, 674, 136, 36)},
      {"another troop, roster closed",
       {"defense", "t-2", {}, {}},
       [](ZivurUvuv& z) { z.SelectedId = "t-1"; },
       area(8, 187, 128, 24)},
      {"another troop, its row",
       {"defense", "t-2", {}, {}},
       [](ZivurUvuv& z) {
         // While the wrong troop is selected, picking the right one comes first. With the roster
         // open that is the row of t-2, and with it closed the button that opens the roster.
         z.SelectedId = "t-1";
         z.Roster->RosterOpen = true;
       },
       area(40, 335, 274, 43)},
      {"another troop, scrolled away",
       {"defense", "t-1", {}, {}},
       [](ZivurUvuv& z) {
         // Scrolled down by three, the roster no longer draws the first row. A strip at its top
         // takes the highlight instead of a row that cannot be clicked.
         z.SelectedId = "t-2";
         z.Roster->RosterOpen = true;
         z.Roster->RosterScroll = 3;
       },
       area(28, 214, 298, 40)},
      {"another troop, not in the roster",
       {"defense", "t-9", {}, {}},
       [](ZivurUvuv& z) {
         // No troop has the id t-9, so no row can ever match, and the highlight goes to a small
         // control above the rows.
         z.SelectedId = "t-2";
         z.Roster->RosterOpen = true;
       },
       area(40, 254, 52, 24)},
      {"a cell below zoom 0.55",
       {"defense", {}, "cell", "3"},
       [](ZivurUvuv& z) { z.Camera.Zoom = 0.5f; },
       std::nullopt},
      {"watch the road", {"defense", {}, {}, {}}, [](ZivurUvuv&) {}, std::nullopt},
      // The first jobs offered are the troop's career's rank-1 jobs in table order.
      // The dossier draws its section 44 px below its tabs.
      {"a soldier's third choice",
       {"personnel", "t-1", "archer", {}},
       [](ZivurUvuv& z) {
         // The choices stand in two columns, at x 353 and 693. The third is on the left of the
         // second row, at y 474 + 44 = 518.
         z.Tab = GameTab::Personnel;
         z.SelectedId = "t-1";
       },
       area(353, 474 + 44, 315, 36)},
      {"a worker's fourth choice",
       {"personnel", "t-2", "builder", {}},
       [](ZivurUvuv& z) {
         // t-2 was given the Economic career above, so builder is among the jobs offered. As the
         // fourth it stands beside the third, in the right column.
         z.Tab = GameTab::Personnel;
         z.SelectedId = "t-2";
       },
       area(693, 474 + 44, 315, 36)},
      {"a job of the other career",
       {"personnel", "t-1", "builder", {}},
       [](ZivurUvuv& z) {
         // A soldier is not offered builder. No such button is drawn, so there is nothing to
         // highlight.
         z.Tab = GameTab::Personnel;
         z.SelectedId = "t-1";
       },
       std::nullopt},
      {"a conjurer is offered nothing",
       {"personnel", {}, "archer", {}},
       [](ZivurUvuv& z) {
         z.Tab = GameTab::Personnel;
         z.SelectedId = "t-3";
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    // All cases run on one game, so whatever a case may have changed goes back to a known state
    // before its own setup runs.
    g.Tab = GameTab::Defense;
    g.Camp->MedicBagsOpen = g.Camp->DepotsOpen = g.Camp->OperationsOpen = g.FieldView->Orders.OrdersOpen =
        g.Roster->RosterOpen = false;
    g.Roster->RosterScroll = 0;
    g.SelectedId.clear();
    g.Camp->PouchQuantity = Decimal(5);
    g.Camera.Zoom = 1.0f;
    c.set(g);
    // The guide finds what the last whole frame drew.
    g.Controls.BeginFrame();
    g.DrawGame();
    g.DrawCommandBar();
    // The second BeginFrame ends the frame just drawn and makes its controls the ones that can be
    // looked up. Without it the lookup would not see this case's screen.
    g.Controls.BeginFrame();
    EXPECT_EQ(g.GuideView->GuideTarget(g.Screens(), With(c.action)), c.spot) << c.name;
  }
  TutorialGuide none = With({});
  // With always stores an action, even an empty one, so it is removed here to get a guide that
  // asks for nothing.
  none.Action.reset();
  EXPECT_EQ(g.GuideView->GuideTarget(g.Screens(), none), std::nullopt);
}

TEST(GuideCell, SquareAroundTheCellPoint) {
  // At zoom 1 the side is 19 and the corner lies 2 px up and left of the point. Fractions are cut:
  // 100.6 gives 98, where rounding would give 99.
  EXPECT_EQ(CellSquare({100.6f, 300.2f}, 1.0f), (Rectangle{98, 298, 19, 19}));
  // n = 2.5 and s = 23.75 round half to even: 2 and 24.
  EXPECT_EQ(CellSquare({100.0f, 300.0f}, 1.25f), (Rectangle{98, 298, 24, 24}));
  // The side is 19 * 0.5 = 9.5, which goes to the even 10, and the margin is 1, so the corner is
  // at 99.
  EXPECT_EQ(CellSquare({100.0f, 300.0f}, 0.5f), (Rectangle{99, 299, 10, 10}));
  // A point left of the view or above the field has no square, so no highlight lands outside the
  // field.
  EXPECT_EQ(CellSquare({-50.0f, 300.0f}, 1.0f), std::nullopt);
  EXPECT_EQ(CellSquare({100.0f, 150.0f}, 1.0f), std::nullopt);
}

TEST_F(GuideTest, PathsNameWhereTheOrderIsGiven) {
  ZivurUvuv& g = Start();
  // The path shows a troop by name and not by id, so the first one gets a name that is easy to
  // spot.
  g.State.Mut().Troops[0].Mut().Name = "Ada";
  const auto& [facilityId, facility] = *Quorvane::Content::GameContent::Facilities().begin();
  const auto& [jobId, job] = *Quorvane::Content::GameContent::Jobs().begin();
  struct Case {
    std::optional<TutorialAction> action;
    std::string path;
  };
  // Parts that cannot be looked up are left out instead of shown as raw ids: t-9 with no-such-job
  // leaves just the screen. A missing value drops its part too, as with the bags without a number.
  // Facility names are lower-cased after Queue, while job names stay as they are in the table.
  for (const Case& c : std::vector<Case>{
           {std::nullopt, "No order needed right now."},
           {TutorialAction{"personnel", "t-1", Text(jobId), {}}, "Company / Profile / Ada / " + job.Name},
           {TutorialAction{"personnel", "t-9", "no-such-job", {}}, "Company / Profile"},
           {TutorialAction{"camp-facilities", {}, Text(facilityId), {}},
            "Camp / Facilities / Queue " + Quorvane::Core::InvariantLower(facility.Name)},
           {TutorialAction{"camp-bags", {}, {}, "4"}, "Camp / Medic bags / Load 4"},
           {TutorialAction{"camp-bags", {}, {}, {}}, "Camp / Medic bags"},
           {TutorialAction{"camp-operations", "t-1", "food", {}}, "Camp / Operations / Ada / food"},
           {TutorialAction{"orders", {}, "restart", {}}, "Field / Orders / Found successor"},
           {TutorialAction{"orders", "t-1", "move-off-lane", {}}, "Field / Orders / Ada / Send home"},
           {TutorialAction{"defense", "t-1", "cell", "3"}, "Field / Roster / Ada / Cell 3"},
           {TutorialAction{"defense", {}, {}, {}}, "Field / Watch the road"},
       }) {
    EXPECT_EQ(g.GuideView->GuidePath(g.Screens(), c.action), c.path);
  }
}

TEST_F(GuideTest, ShowMeNavigatesForThePlayer) {
  ZivurUvuv& g = Start();
  // Both views are open at first, so that the closing of the depots, which would cover the bags,
  // can be seen.
  g.Camp->MedicBagsOpen = g.Camp->DepotsOpen = true;
  {
    ScreenContext ctx = g.Screens();
    g.GuideView->ShowMe(ctx, {"camp-bags", "t-2", {}, "7.5"});
  }
  EXPECT_EQ(g.Tab, GameTab::Camp);
  EXPECT_TRUE(g.Camp->MedicBagsOpen);
  EXPECT_FALSE(g.Camp->DepotsOpen || g.Camp->OperationsOpen);
  // 7.5 is cut to 7. It is the same rule the highlight uses, so after this call the guide points
  // at loading and not at another change of the amount.
  EXPECT_EQ(g.Camp->PouchQuantity, Decimal(7));
  EXPECT_EQ(g.SelectedId, "t-2");

  // A building site left chosen would keep Camp in the middle of another task, so moving to the
  // facilities has to drop it.
  g.Camp->BuildSite = std::make_pair(0, 1);
  {
    ScreenContext ctx = g.Screens();
    g.GuideView->ShowMe(ctx, {"camp-facilities", "t-9", {}, {}});
  }
  EXPECT_FALSE(g.Camp->BuildSite);
  EXPECT_FALSE(g.Camp->MedicBagsOpen);
  EXPECT_EQ(g.SelectedId, "t-2");  // no such troop: the selection stays

  {
    ScreenContext ctx = g.Screens();

    g.GuideView->ShowMe(ctx, {"orders", {}, "advance", {}});
  }
  EXPECT_EQ(g.Tab, GameTab::Defense);
  EXPECT_TRUE(g.FieldView->Orders.OrdersOpen);

  // Cells get no highlight when the zoom is too small, so ShowMe goes back to 1 for a cell action.
  g.Camera.Zoom = 0.6f;
  {
    ScreenContext ctx = g.Screens();
    g.GuideView->ShowMe(ctx, {"defense", {}, "cell", "2"});
  }
  EXPECT_TRUE(g.Roster->RosterOpen);
  EXPECT_EQ(g.Camera.Zoom, 1.0f);
  ZivurUvuv::Vector2 expected = Vector2{90.0f, ZivurUvuv::Bend(470.0f) - 78.0f};
  // ShowMe leaves the camera within its limits, so the expected point must be clamped in the same
  // way before comparing. The actual position is saved first because the camera itself is used for
  // the clamping.
  const auto position = g.Camera.Position;
  g.Camera.Position = expected;
  g.ClampCamera();
  EXPECT_EQ(position.X, g.Camera.Position.X);
  EXPECT_EQ(position.Y, g.Camera.Position.Y);
  {
    ScreenContext ctx = g.Screens();
    // Without a cell or a troop the player should watch the road, so the roster that the previous
    // call opened must close again.
    g.GuideView->ShowMe(ctx, {"defense", {}, {}, {}});
  }
  EXPECT_FALSE(g.Roster->RosterOpen);
}

}  // namespace
}  // namespace Brindlemoor::Testing
