// The roster: its filters, the stable sort orders, the status rank and the
// one-line troop status, selecting a troop into view, and the panel's texts,
// clicks and health strips on the recording device.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GameAreaTestSupport.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::Color;
using Quorvane::Engine::DrawRecord;
using Change = std::function<void(TroopState&)>;

// Checks how the roster filters, ranks, sorts, scrolls and draws troops, each built as a default
// archer and then altered by a small change. The filter and the rank are tested on single troops
// without a game, while the other tests use a fixture that adds troops to the game state. List
// building, selection and drawing share the roster's filter, sort and scroll, so the tests set
// these before each step. Clicks and the pointer are placed before a draw, and their effects are
// read after it.
Ref<TroopState> MakeTroop(const std::string& id, const Change& change = {}) {
  auto troop = Ref<TroopState>::New();
  troop.Mut().SetId(id);
  troop.Mut().Name = id;
  troop.Mut().JobId = "archer";
  if (change) change(troop.Mut());
  return troop;
}

// Comparing ids in list order checks both membership and order, and a failure prints readable
// names.
std::vector<std::string> Ids(const std::vector<Ref<TroopState>>& troops) {
  std::vector<std::string> ids;
  for (const auto& t : troops) ids.push_back(t->Id().Get());
  return ids;
}

// Ready-made troop conditions for the tables below.
const Change Companion = [](TroopState& t) { t.Kind = "Companion"; };
const Change Economic = [](TroopState& t) { t.Career = "Economic"; };
const Change Fallen = [](TroopState& t) { t.Health = 0; };
// Half of the default maximum of 60, so the troop counts as hurt but still alive.
const Change Hurt = [](TroopState& t) { t.Health = 30; };
const Change Working = [](TroopState& t) { t.Assignment = "food"; };
// Cell 0 already counts as being on the road.
const Change OnRoad = [](TroopState& t) { t.Cell = 0; };
// A job to train for is enough to count as training; no end tick is needed for the filters and the
// rank.
const Change Training = [](TroopState& t) { t.TrainingJobId = "pikeman"; };

class Roster : public GameAreaTest {
 protected:
  Ref<TroopState> Add(const std::string& id, const Change& change = {}) {
    auto troop = MakeTroop(id, change);
    game->State.Mut().Troops.Add(troop);
    return troop;
  }
  // The ids run from t0, so in an empty roster the number in an id equals the troop's index. The
  // selection test relies on this.
  void AddMany(int n) {
    for (int i = 0; i < n; ++i) Add("t" + std::to_string(i));
  }
  // Draws the roster once and returns the texts drawn, upper-cased.
  std::vector<std::string> Draw() {
    // Old records are dropped so that the result holds this draw's texts only.
    device.ClearRecords();
    game->DrawRoster(game->State);
    std::vector<std::string> out;
    for (const DrawRecord* r : device.Texts()) out.push_back(Quorvane::Core::AsciiUpper(r->Text.Text));
    return out;
  }
  // A click at a game-area point, taken by the next widget drawn there.
  void Click(int x, int y) {
    game->Canvas->ClickPoint = Quorvane::Engine::Point{x, y} + ZivurUvuv::ContentOffset;
    game->Canvas->ClickPending = true;
  }
  // Moves the pointer without a click, for hover tips. The tip appears only after the next draw.
  void Point(int x, int y) { game->Canvas->Pointer = Quorvane::Engine::Point{x, y} + ZivurUvuv::ContentOffset; }
};

// The whole text must match, unlike a prefix search, so "T1" is not found in "T10". The wanted
// text must be in capitals, because Draw returns its texts that way.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(RosterFilters, EachFilterPassesItsTroops) {
  struct Case {
    const char* what;
    Change change;
    std::vector<bool> passes;  // ALL, ARMY, WORK, IDLE, HURT, an unknown id
  };
  // ARMY and WORK go by career, not by current task: the archer at work still passes ARMY and not
  // WORK. HURT leaves out the fallen and those without a maximum, and an unknown filter passes
  // everyone.
  const std::vector<Case> cases = {
      {"idle soldier", {}, {true, true, false, true, false, true}},
      {"economic specialist", Economic, {true, false, true, true, false, true}},
      {"companion", Companion, {true, true, false, false, false, true}},
      {"fallen soldier", Fallen, {true, true, false, false, false, true}},
      {"deserter", [](TroopState& t) { t.Deserted = true; }, {true, true, false, false, false, true}},
      {"hurt soldier", Hurt, {true, true, false, true, true, true}},
      {"no maximum health", [](TroopState& t) { t.MaxHealth = 0; }, {true, true, false, true, false, true}},
      {"in training", Training, {true, true, false, false, false, true}},
      {"on a course",
       [](TroopState& t) { t.Progression.Mut().Course = Ref<Quorvane::Domain::AbilityCourse>::New(); },
       {true, true, false, false, false, true}},
      {"on the road", OnRoad, {true, true, false, false, false, true}},
      {"on tour", [](TroopState& t) { t.TourUntilTick = 5; }, {true, true, false, false, false, true}},
      {"withdrawing",
       [](TroopState& t) { t.Withdrawal = Ref<Quorvane::Domain::WithdrawalLeg>::New(); },
       {true, true, false, false, false, true}},
      {"at work", Working, {true, true, false, false, false, true}},
  };
  // The order must match the columns of the table, and each row needs a value for each filter,
  // since both are read by the same index.
  const std::vector<std::string> filters = {"ALL", "ARMY", "WORK", "IDLE", "HURT", "SOMETHING"};
  for (const Case& c : cases) {
    const auto troop = MakeTroop("t", c.change);
    for (std::size_t i = 0; i < filters.size(); ++i) {
      EXPECT_EQ(ZivurUvuv::RosterMatches(*troop, filters[i]), c.passes[i]) << c.what << " / " << filters[i];
    }
  }
}

TEST(RosterStatusRank, FirstMatchingRowGivesTheRank) {
  struct Case {
    const char* what;
    Change change;
    int rank;
  };
  // Rows that meet several conditions fix the precedence: a fallen companion ranks 7, not 5, and a
  // troop on tour with a cell ranks 6, not 5. Health that is not a number must rank as fallen too,
  // although a plain test for zero or less would be false for it.
  const std::vector<Case> cases = {
      {"fallen companion", [](TroopState& t) { t.Kind = "Companion", t.Health = 0; }, 7},
      {"deserted recruit", [](TroopState& t) { t.Deserted = true, t.JobId = "recruit"; }, 7},
      {"not-a-number health", [](TroopState& t) { t.Health = std::nan(""); }, 7},
      {"companion", Companion, 5},
      {"recruit without a course", [](TroopState& t) { t.JobId = "recruit"; }, 0},
      {"recruit in training", [](TroopState& t) { t.JobId = "recruit", t.TrainingJobId = "archer"; }, 3},
      {"promotion waiting, also training",
       [](TroopState& t) { t.Progression.Mut().PendingPromotionJobId = "pikeman", t.TrainingJobId = "x"; }, 2},
      {"on tour and on the road", [](TroopState& t) { t.TourUntilTick = 9, t.Cell = 2; }, 6},
      {"on the road", OnRoad, 5},
      {"idle", {}, 1},
      {"at work", Working, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(ZivurUvuv::StatusRank(*MakeTroop("t", c.change)), c.rank) << c.what;
}

TEST_F(Roster, StatusTextAndColourFollowTheFirstMatchingRow) {
  ZivurUvuv& g = *game;
  // The countdowns below are measured from this tick, at ten ticks a second.
  g.ShownTick = 100;
  auto& logistics = g.State.Mut().Logistics.Mut();
  // Posts and caravans are looked up by troop id, so the case names "posted" and "runner" must
  // equal the ids used here. Without an entry, a posted troop shows zone 0 and a caravan troop
  // shows no zone.
  logistics.Posts.Set("posted", 3);
  auto trip = Ref<Quorvane::Domain::CaravanTrip>::New();
  trip.Mut().RunnerId = "runner";
  trip.Mut().Zone = 4;
  logistics.Caravans.Add(trip);
  struct Case {
    const char* id;
    Change change;
    std::string text;
    Color colour;
  };
  // A fallen companion is dimmed while a fallen soldier is shown as danger, and desertion wins
  // over being fallen.
  const std::vector<Case> cases = {
      {"fallen companion", [](TroopState& t) { t.Kind = "Companion", t.Health = 0; }, "FALLEN", ZivurUvuv::Dim},
      {"deserter", [](TroopState& t) { t.Deserted = true, t.Health = 0; }, "DESERTED", ZivurUvuv::Danger},
      {"fallen", Fallen, "FALLEN", ZivurUvuv::Danger},
      {"training and assessed",
       [](TroopState& t) {
         // 3070 ticks remain, which is 307 seconds or 05:07. The assessment is also running, but
         // training is the one shown.
         t.TrainingJobId = "pikeman", t.TrainingUntilTick = 100 + 3070, t.AssessmentUntilTick = 900;
       },
       "TRAINING 05:07", ZivurUvuv::Accent},
      {"assessing", [](TroopState& t) { t.AssessmentUntilTick = 700; }, "ASSESSING 01:00", ZivurUvuv::Accent},
      {"course",
       [](TroopState& t) {
         auto course = Ref<Quorvane::Domain::AbilityCourse>::New();
         // This tick has already passed at 100, so the countdown must stop at 00:00 and not go
         // negative.
         course.Mut().CompletesTick = 90;
         t.Progression.Mut().Course = course;
       },
       "COURSE 00:00", ZivurUvuv::Accent},
      {"promotion", [](TroopState& t) { t.Progression.Mut().PendingPromotionJobId = "pikeman"; }, "CONFIRM PROMOTION",
       ZivurUvuv::Accent},
      {"tour", [](TroopState& t) { t.TourUntilTick = 1, t.Cell = 0; }, "NATIONAL TOUR", ZivurUvuv::Good},
      {"withdrawing", [](TroopState& t) { t.Withdrawal = Ref<Quorvane::Domain::WithdrawalLeg>::New(); }, "WITHDRAWING",
       ZivurUvuv::Accent},
      {"marching",
       [](TroopState& t) {
         auto march = Ref<Quorvane::Domain::DeploymentMarch>::New();
         // 300 ticks after the shown tick, hence 00:30.
         march.Mut().ArriveTick = 400;
         t.March = march;
       },
       "MARCHING: ARRIVES 00:30", ZivurUvuv::Accent},
      {"on the road at work", [](TroopState& t) { t.Cell = 0, t.Squad = 11, t.Assignment = "food"; },
       "ON ROAD: S3 REAR-B", ZivurUvuv::Good},
      {"recruit", [](TroopState& t) { t.JobId = "recruit"; }, "NEEDS A JOB", ZivurUvuv::Accent},
      {"posted", [](TroopState& t) { t.Assignment = "depot-post"; }, "POSTED (ZONE 3)", ZivurUvuv::Good},
      {"not posted", [](TroopState& t) { t.Assignment = "depot-post"; }, "POSTED (ZONE 0)", ZivurUvuv::Good},
      {"runner", [](TroopState& t) { t.Assignment = "caravan-transit"; }, "CARAVAN: ZONE 4", ZivurUvuv::Good},
      {"no trip", [](TroopState& t) { t.Assignment = "caravan-transit"; }, "CARAVAN", ZivurUvuv::Good},
      {"refuge", [](TroopState& t) { t.Assignment = "caravan-refuge"; }, "REFUGE", ZivurUvuv::Accent},
      {"support", [](TroopState& t) { t.Assignment = "support"; }, "ROADSIDE SUPPORT", ZivurUvuv::Good},
      {"idle", {}, "IDLE", ZivurUvuv::Dim},
      {"farming", Working, "WORKING: FOOD", ZivurUvuv::Good},
  };
  for (const Case& c : cases) {
    // The troop is never added to the state; its status comes from its own fields and from the
    // logistics looked up by its id.
    const TroopStatusLine status = g.TroopStatus(*MakeTroop(c.id, c.change));
    EXPECT_EQ(status.Text, c.text) << c.id;
    EXPECT_EQ(status.Colour, c.colour) << c.id;
  }
}

TEST_F(Roster, SortsAreStableAndFilterFirst) {
  ZivurUvuv& g = *game;
  Add("a", [](TroopState& t) { t.Name = "bea", t.JobId = "pikeman", t.Health = 20; });
  // A companion sorts last by job even though archer would come first.
  Add("b", [](TroopState& t) { t.Name = "Abe", t.Kind = "Companion", t.JobId = "archer"; });
  Add("c", [](TroopState& t) { t.Name = "BEA", t.JobId = "farmer", t.Health = 0; });
  // This troop covers two rules: by job it counts as an archer, not a farmer, and without a
  // maximum it counts as full health.
  Add("d", [](TroopState& t) { t.Name = "cy", t.JobId = "farmer", t.TrainingJobId = "archer", t.MaxHealth = 0; });
  Add("e", [](TroopState& t) { t.Name = "Bea", t.JobId = "recruit", t.Health = 30; });
  Add("f", [](TroopState& t) { t.Name = "al", t.JobId = "pikeman", t.Health = 20; });
  struct Case {
    const char* sort;
    const char* filter;
    std::vector<std::string> order;
  };
  // The STATUS order follows the ranks: e is 0, a and f are 1, d is 3, b is 5 and c is 7. For
  // HEALTH, a and f stand at 20 of 60 and e at 30 of 60, so a and f tie and keep roster order.
  const std::vector<Case> cases = {
      {"ROSTER", "ALL", {"a", "b", "c", "d", "e", "f"}},
      // Ordinal ignoring case; the three spellings of "bea" keep roster order.
      {"NAME", "ALL", {"b", "f", "a", "c", "e", "d"}},
      // People first; d sorts by the job it trains for; equal jobs keep roster order.
      {"JOB", "ALL", {"d", "c", "a", "f", "e", "b"}},
      {"STATUS", "ALL", {"e", "a", "f", "d", "b", "c"}},
      // Living first, lowest share first; no maximum counts as full; the fallen last.
      {"HEALTH", "ALL", {"a", "f", "e", "b", "d", "c"}},
      {"HEALTH", "HURT", {"a", "f", "e"}},
      {"SOMETHING", "ALL", {"a", "b", "c", "d", "e", "f"}},
  };
  for (const Case& c : cases) {
    g.Roster->RosterSort = c.sort;
    g.Roster->RosterFilter = c.filter;
    EXPECT_EQ(Ids(g.RosterList(g.State)), c.order) << c.sort << " / " << c.filter;
  }
}

TEST_F(Roster, HealthSortSurvivesNotANumber) {
  ZivurUvuv& g = *game;
  for (int i = 0; i < 40; ++i) {
    Add("t" + std::to_string(i), [i](TroopState& t) {
      // Not-a-number values compare false with everything, which can break the consistent ordering
      // that the standard sorts require. Troops 0, 15 and 30 combine one with an infinite maximum.
      t.Health = i % 3 == 0 ? std::nan("") : 10 + i;
      t.MaxHealth = i % 5 == 0 ? std::numeric_limits<double>::infinity() : 60;
    });
  }
  g.Roster->RosterSort = "HEALTH";
  // Only the count is checked: no troop may be lost or doubled, and no particular order is
  // promised.
  EXPECT_EQ(g.RosterList(g.State).size(), 40u);
}

TEST_F(Roster, SortButtonCyclesBackWithoutMovingTheScroll) {
  ZivurUvuv& g = *game;
  // Nine rows fit, so twenty troops allow scrolling up to 11. With too few, the draw itself would
  // pull the scroll of 5 back and hide what is tested.
  AddMany(20);
  g.Roster->RosterScroll = 5;
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    // A click is used up by the widget that takes it, so each pass places a new one.
    Click(200, 230);
    Draw();
    seen.push_back(g.Roster->RosterSort);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"NAME", "JOB", "STATUS", "HEALTH", "ROSTER"}));
  EXPECT_EQ(g.Roster->RosterScroll, 5);
  // A sort outside the cycle must lead back to its start.
  g.Roster->RosterSort = "SIDEWAYS";
  Click(200, 230);
  Draw();
  EXPECT_EQ(g.Roster->RosterSort, "ROSTER");
}

TEST_F(Roster, SelectWidensTheFilterAndScrollsTheTroopIntoView) {
  ZivurUvuv& g = *game;
  AddMany(30);
  struct Case {
    int index;
    int scrollBefore;
    int scrollAfter;
  };
  // A troop already among the nine visible rows leaves the scroll alone, as 13 does from 5.
  // Otherwise it is placed in the middle, four rows down: 20 gives 16, and 14 gives 10. The result
  // is kept between 0 and 30 - 9 = 21, so 28 gives 21, not 24, and 4 gives 0.
  for (const Case& c : std::vector<Case>{{20, 0, 16}, {28, 0, 21}, {3, 0, 0}, {13, 5, 5}, {14, 5, 10}, {4, 5, 0}}) {
    g.Roster->RosterScroll = c.scrollBefore;
    g.Select(g.State->Troops[c.index]);
    EXPECT_EQ(g.SelectedId, "t" + std::to_string(c.index));
    EXPECT_EQ(g.Roster->RosterScroll, c.scrollAfter) << c.index << " from " << c.scrollBefore;
  }
  // A hidden troop: the filter goes back to ALL.
  g.Roster->RosterFilter = "HURT";
  g.Roster->RosterScroll = 0;
  // Everyone here has full health, so HURT hides this troop. Under ALL, index 25 less four rows
  // gives 21, which is also the last valid scroll.
  g.Select(g.State->Troops[25]);
  EXPECT_EQ(g.Roster->RosterFilter, "ALL");
  EXPECT_EQ(g.Roster->RosterScroll, 21);
  // A troop not in the state at all scrolls to the top.
  g.Roster->RosterScroll = 12;
  g.Select(MakeTroop("stranger"));
  EXPECT_EQ(g.SelectedId, "stranger");
  EXPECT_EQ(g.Roster->RosterScroll, 0);
}

TEST_F(Roster, RangeEmptyTextAndScrollClamp) {
  ZivurUvuv& g = *game;
  auto texts = Draw();
  EXPECT_TRUE(Has(texts, "NO ONE MATCHES THIS FILTER"));
  EXPECT_TRUE(Has(texts, "0 SHOWN"));
  EXPECT_TRUE(Has(texts, "KILLS 0  LOSSES 0  VALOR 0"));

  AddMany(9);
  // Nine troops just fill the panel, so a scroll of 3 has to fall back to 0 and the plain count is
  // shown in place of a range.
  g.Roster->RosterScroll = 3;
  texts = Draw();
  EXPECT_TRUE(Has(texts, "9 SHOWN"));
  EXPECT_FALSE(Has(texts, "NO ONE MATCHES THIS FILTER"));
  EXPECT_EQ(g.Roster->RosterScroll, 0);

  // The tenth troop makes 1 the furthest scroll. Rows t1 to t9 are then visible, which reads as
  // 2-10 when counted from one, and t0 is cut off.
  Add("t9");
  g.Roster->RosterScroll = 1;
  texts = Draw();
  EXPECT_TRUE(Has(texts, "2-10 OF 10"));
  EXPECT_FALSE(Has(texts, "T0"));
  EXPECT_TRUE(Has(texts, "T1"));
  EXPECT_TRUE(Has(texts, "T9"));
}

TEST_F(Roster, RecruitButtonAndFilterTabsExplainThemselves) {
  ZivurUvuv& g = *game;
  // With the hurt troop below this makes twelve, the number expected in the ALL tip.
  AddMany(11);
  Add("hurt", Hurt);
  struct Case {
    int candidates;
    std::string tip;
  };
  for (const Case& c : std::vector<Case>{{0, "Open recruitment: 0 candidates waiting to be hired."},
                                         {1, "Open recruitment: 1 candidate waiting to be hired."},
                                         {3, "Open recruitment: 3 candidates waiting to be hired."}}) {
    auto& candidates = g.State.Mut().Candidates;
    // The list stays in the state between passes, so without this the counts would add up.
    candidates.Clear();
    for (int i = 0; i < c.candidates; ++i) candidates.Add(Ref<Quorvane::Domain::RecruitCandidate>::New());
    Point(120, 230);
    // A tip left from the pass before must not stand in for the one this draw should set.
    g.TipText.reset();
    Draw();  // (the label itself is cut to the button by the test canvas's wide fallback glyphs)
    EXPECT_EQ(g.TipText, c.tip);
  }
  Point(50, 260);
  Draw();
  EXPECT_EQ(g.TipText, "Everyone in the company: 12");
  Point(270, 260);
  Draw();
  EXPECT_EQ(g.TipText, "Below full health: 1");
  // A filter click chooses the filter and returns to the top.
  g.Roster->RosterScroll = 3;
  Click(270, 260);
  Draw();
  EXPECT_EQ(g.Roster->RosterFilter, "HURT");
  EXPECT_EQ(g.Roster->RosterScroll, 0);
  // This is the same spot whose tip was checked above; a click there opens the recruit section.
  Click(120, 230);
  Draw();
  EXPECT_EQ(g.Tab, GameTab::Recruit);
}

TEST_F(Roster, RowClickSelectsAndHealthStripShowsTheShare) {
  ZivurUvuv& g = *game;
  Add("full");
  Add("half", [](TroopState& t) { t.Health = 30; });
  // 18 of 60 is drawn in the danger colour, while 30 of 60 still gets the accent colour.
  Add("low", [](TroopState& t) { t.Health = 18; });  // 30 %
  Add("fine", [](TroopState& t) { t.Health = 40; });
  // Rows begin at y 286 and are 49 high, so this is 10 pixels into the second row, the one of
  // "half".
  Click(100, 286 + 49 + 10);
  device.ClearRecords();
  g.DrawRoster(g.State);
  // The batch is ended before the sprites are read. The Draw helper has no such step, as it reads
  // only texts.
  game->Canvas->Batch->End();
  EXPECT_EQ(g.SelectedId, "half");
  // The strips (2 pixels high at x 54): track then fill, for rows 1, 2 and 3 only.
  std::vector<std::tuple<int, int, Color>> strips;
  // Only rectangles drawn with the single-pixel texture are looked at. The left edge, the height
  // and a width above 10 then pick out the strips, so a fill of 10 pixels or less would be missed
  // too.
  for (const DrawRecord* r : device.SpritesOf(game->Canvas->Pixel.get())) {
    const auto& s = r->Sprite;
    if (static_cast<int>(s.Position.X) == 54 && static_cast<int>(s.Size.Y) == 2 && s.Size.X > 10) {
      strips.emplace_back(static_cast<int>(s.Position.Y) - ZivurUvuv::ContentOffset.Y, static_cast<int>(s.Size.X),
                          s.Tint);
    }
  }
  // Each fill is the health share of the 200-pixel track, with fractions dropped: 30 of 60 gives
  // 100, 18 gives 60, and 40 gives 133 from 133.3. Row 0 is at full health and has no strip.
  // Comparing the whole list also fixes the drawing order, since a track drawn after its fill
  // would cover it.
  const std::vector<std::tuple<int, int, Color>> expected = {
      {286 + 49 + 38, 200, Color(30, 34, 36)},  {286 + 49 + 38, 100, ZivurUvuv::Accent},
      {286 + 98 + 38, 200, Color(30, 34, 36)},  {286 + 98 + 38, 60, ZivurUvuv::Danger},
      {286 + 147 + 38, 200, Color(30, 34, 36)}, {286 + 147 + 38, 133, ZivurUvuv::Good},
  };
  EXPECT_EQ(strips, expected);
}

}  // namespace
}  // namespace Brindlemoor::Testing
