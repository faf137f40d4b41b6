// The FIELD tab's panels on the recording device: the phase and final-stand
// texts, the wave bar, the orders panel with the withdrawal doctrine and the
// soldier's orders, the squad plan, the defense strip with its chips and the
// ticker, and the zone viewer with the rear zones' status line. Orders are read
// from the pending command; the two-click confirmations run on the game's clock.
#include <cctype>
#include <future>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/field/PhaseTexts.h"
#include "Brindlemoor/field/RouteMovers.h"
#include "CompanyFixture.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::EnemyState;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Point;
using Quorvane::Engine::Rectangle;

// Appends a layout for the zone, creating the display record when there is none. It does not
// replace an earlier layout of the same zone, and a test that assigns a new Display afterwards
// loses the layouts added here.
void SetRoadWidth(const Ref<CompanyState>& state, int zone, int width, const char* faction = "Hollow Host") {
  if (!state->Display) state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  auto layout = Ref<Quorvane::Content::ZoneDefinition>::New();
  layout.Mut().Depth = zone;
  layout.Mut().Seed = zone;
  layout.Mut().RoadWidth = width;
  layout.Mut().Faction = faction;
  state->Display.Mut().Zones.Add(layout);
}

// A drawn text with its tint and position, taken out of a draw record so that the tests can look
// texts up by content.
struct Seen {
  std::string Text;
  Quorvane::Engine::Color Colour;
  int X, Y;
};

// Drives the panels through single recorded frames. The usual pattern is to draw once so that the
// controls have places, find one with At, draw again with a click there, and then read Order,
// TipText or the panel's own fields. Game and state are shared by the helpers, so effects carry
// over from one frame to the next within a test.
class FieldPanelsTest : public FieldCompanyTest {
 protected:
  ZivurUvuv& MakeField() {
    ZivurUvuv& g = MakeCompanyGame();
    g.Camera.Zoom = 1;
    // The clock starts at a fixed value and moves only when a test adds to it, which makes the
    // confirmation delays exact.
    g.Now = 100;
    return g;
  }

  // One frame of draw with the pointer at p (and a click there when click).
  std::vector<DrawRecord> FrameAt(Point p, bool click, const std::function<void()>& draw) {
    auto& c = *game->Canvas;
    // Pointer, click and tooltip are set inside the recorded drawing, just before the panel runs.
    // Setting ClickPending each time keeps an unused click from reaching the next frame, and
    // clearing TipText means that a tip read afterwards was set by this frame.
    return Record([&] {
      c.Pointer = p;
      c.ClickPending = click;
      c.ClickPoint = p;
      game->TipText.reset();
      draw();
    });
  }
  // The default pointer in the screen corner lies over none of the panels tested here, so a plain
  // call shows them without hover or click.
  std::vector<DrawRecord> Panels(Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { game->DrawFieldPanels(state); });
  }
  std::vector<DrawRecord> Defense(Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { game->DrawDefense(); });
  }
  // A click in the middle of a control drawn in the last frame.
  Point At(const std::string& id) {
    // When this is written as an argument of the next draw it is evaluated first, so the place
    // comes from the frame before. A control that was not drawn fails the test, and the point
    // returned lies off the screen so that the click hits nothing.
    const auto r = game->Controls.FindCurrent(id);
    EXPECT_TRUE(r) << id;
    if (!r) return {-100, -100};
    return {r->X + r->Width / 2, r->Y + r->Height / 2};
  }

  static std::vector<Seen> Texts(const std::vector<DrawRecord>& records) {
    std::vector<Seen> texts;
    for (const auto& r : records)
      if (r.Type == DrawRecord::Kind::Text) texts.push_back({r.Text.Text, r.Text.Tint, r.Text.X, r.Text.Y});
    return texts;
  }
  // Button and tab labels are drawn in the canvas's readable case: texts compare without case.
  static std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
  }
  // Compares the whole text and returns the first match in draw order, so when the same words are
  // drawn twice the later one is not seen.
  static std::optional<Seen> Find(const std::vector<DrawRecord>& records, const std::string& text) {
    for (const Seen& s : Texts(records))
      if (Upper(s.Text) == Upper(text)) return s;
    return std::nullopt;
  }
  // A text that starts so (a line cut to its width ends in an ellipsis).
  static std::optional<Seen> Starting(const std::vector<DrawRecord>& records, const std::string& prefix) {
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    for (const Seen& s : Texts(records))
      if (Upper(s.Text).rfind(Upper(prefix), 0) == 0) return s;
    return std::nullopt;
  }
  static bool Starts(const std::vector<DrawRecord>& records, const std::string& prefix) {
    return Starting(records, prefix).has_value();
  }

  // Joins type, target and value with single spaces even when they are empty. An order without
  // target or value therefore ends in two spaces, as in "advance  ", and one with a value but no
  // target has two in the middle, as in "formation-depth  2". An empty string means that no order
  // is pending.
  std::string Order() const {
    if (!game->PendingCommand) return "";
    const auto& o = *game->PendingCommand;
    return o.Type.Get() + " " + o.TargetId.Get() + " " + o.Value.Get();
  }
  void ClearOrder() { game->PendingCommand.reset(); }
};

// --- Phase and final-stand texts ---------------------------------------------------

TEST_F(FieldPanelsTest, PhaseAndFinalStandTexts) {
  ZivurUvuv& g = MakeField();
  // The shown tick is the present for each countdown below. One state is filled for all phases at
  // once, and the loop changes only the phase, so each text has to pick the fields that belong to
  // it.
  g.ShownTick = 1000;
  struct Case {
    const char* phase;
    std::optional<std::string> status;
    std::string shortText, waveLine;
  };
  // Ten ticks make a second: setup ends at 2000 - 1000 = 1000 ticks, shown as 01:40, and the next
  // wave comes in 250 ticks, shown as 00:25. Only the first two phases have a final-stand status;
  // for the others it is unset.
  const Case cases[] = {
      {"FinalStand", "FINAL STAND 2 HOME/3 LANE / LINE 4+1", "FINAL STAND 2 HOME/3 LANE / LINE 4+1",
       "FINAL STAND 2 HOME/3 LANE / LINE 4+1"},
      {"Recovering", "RECOVERY 00:00 / +3 VALOR", "RECOVERY 00:00 / +3 VALOR", "RECOVERY 00:00 / +3 VALOR"},
      {"Setup", std::nullopt, "SETUP 01:40", "SETUP ENDS IN 01:40"},
      {"Defending", std::nullopt, "NEXT WAVE 00:25", "NEXT WAVE IN 00:25"},
      {"Preparation", std::nullopt, "PREPARATION", "PREPARATION: NO WAVES UNTIL YOU START"},
      {"Defeated", std::nullopt, "PREPARATION", "COMPANY DEFEATED"},
  };
  auto& stand = state.Mut().FinalStand.Mut();
  for (int i = 0; i < 5; ++i) stand.Breakthrough.Add(Ref<Quorvane::Domain::BreakthroughEnemy>::New());
  // The enemy with health 0 must not count, which leaves the "2 HOME" of the expected text.
  for (double health : {10.0, 0.0, 5.0}) {
    auto e = Ref<EnemyState>::New();
    e.Mut().Health = health;
    stand.HomeEnemies.Add(e);
  }
  for (int i = 0; i < 5; ++i) {
    auto t = AddTroop(state, "h" + std::to_string(i), 0, -1);
    if (i < 4) stand.LineIds.Add(t->Id());
  }
  stand.RecoveryUntilTick = 900;  // passed: the recovery reads 00:00 until the phase changes
  stand.LastValorAwarded = 3;
  state.Mut().SetupUntilTick = 2000;
  state.Mut().NextWaveTick = 1250;
  ScreenContext ctx = g.Screens();
  for (const Case& c : cases) {
    state.Mut().Phase = c.phase;
    EXPECT_EQ(FinalStandStatus(ctx, *state), c.status) << c.phase;
    EXPECT_EQ(ShortPhaseText(ctx, *state), c.shortText) << c.phase;
    EXPECT_EQ(WaveBar::PhaseLine(ctx, *state), c.waveLine) << c.phase;
  }
}

// --- Wave bar -------------------------------------------------------------------------

TEST_F(FieldPanelsTest, WaveBarFillAtTheBoundaries) {
  MakeField();
  struct Case {
    const char* phase;
    std::int64_t deadline, shown;
    std::optional<double> fill;
  };
  // The fill is the part of the countdown already passed, over 6000 ticks for setup and 1500 for a
  // wave: 3000 left of 6000 gives 0.5. More time left than the whole gives 0, and a passed
  // deadline gives 1. A zero or absurdly distant deadline, or a phase without a countdown, gives
  // no bar at all.
  const Case cases[] = {
      {"Setup", 3000, 0, 0.5},     {"Setup", 9000, 0, 0.0},      {"Setup", 6000, 0, 0.0},
      {"Defending", 750, 0, 0.5},  {"Defending", 100, 200, 1.0}, {"Defending", 1500, 0, 0.0},
      {"Preparation", 500, 0, {}}, {"Defending", 0, 0, {}},      {"Setup", INT64_MAX, 0, {}},
      {"FinalStand", 500, 0, {}},
  };
  for (const Case& c : cases) {
    state.Mut().Phase = c.phase;
    // Both deadlines get the same value, so the phase alone decides which one is read and how long
    // its countdown is.
    state.Mut().SetupUntilTick = c.deadline;
    state.Mut().NextWaveTick = c.deadline;
    EXPECT_EQ(WaveBar::Fill(*state, c.shown), c.fill) << c.phase << " " << c.deadline;
  }
}

// The bar has a single action button under one control id, and what it does follows the phase and
// the qualification. The steps share one state, so their order matters.
TEST_F(FieldPanelsTest, WaveBarTextsColoursAndItsOneAction) {
  ZivurUvuv& g = MakeField();
  state.Mut().Wave = 7;
  state.Mut().Zone = 2;
  auto records = Panels();
  EXPECT_TRUE(Find(records, "WAVE 07"));
  EXPECT_TRUE(Find(records, "ZONE 2"));
  auto clear = Find(records, "ROAD CLEAR");
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->Colour, ZivurUvuv::Good);
  EXPECT_EQ(clear->X, 474) << "no bar in preparation: the count moves left";
  EXPECT_EQ(g.FieldPanelRects.front(), (Rectangle{350, 752, 660, 58}));

  // Preparation and setup: START DEFENSE.
  Panels(At("field.wave.action"), true);
  // The two spaces at the end stand for the empty target and value.
  EXPECT_EQ(Order(), "start-defense  ");
  ClearOrder();

  // Defending, not qualified: the ORDERS toggle works even with an order pending.
  state.Mut().Phase = "Defending";
  state.Mut().NextWaveTick = 750;
  for (int i = 0; i < 3; ++i) {
    auto e = Ref<EnemyState>::New();
    e.Mut().Health = i < 3 ? 5 : 0;
    state.Mut().Enemies.Add(e);
  }
  g.PendingCommand = Quorvane::Domain::GameCommand{};
  // The button is looked up in the frame drawn during preparation but clicked in the first frame
  // of the defense, so the test also relies on it keeping its place when the phase changes.
  records = Panels(At("field.wave.action"), true);
  EXPECT_TRUE(g.FieldView->Orders.OrdersOpen);
  auto road = Find(records, "3 ON THE ROAD");
  ASSERT_TRUE(road);
  EXPECT_EQ(road->Colour, ZivurUvuv::Accent);
  EXPECT_EQ(road->X, 706);
  ClearOrder();

  // Qualified: ADVANCE.
  state.Mut().Qualified = true;
  // A frame is drawn after the change so that the click which follows is aimed at the button as it
  // stands for a qualified company.
  Panels();
  Panels(At("field.wave.action"), true);
  EXPECT_EQ(Order(), "advance  ");
  ClearOrder();

  // A final stand: its text in Danger and no bar.
  state.Mut().Phase = "FinalStand";
  records = Panels();
  auto stand = Find(records, "FINAL STAND 0 HOME/0 LANE / LINE 0+0");
  ASSERT_TRUE(stand);
  EXPECT_EQ(stand->Colour, ZivurUvuv::Danger);
}

TEST_F(FieldPanelsTest, FoundSuccessorNeedsTwoClicksWithinFourSeconds) {
  ZivurUvuv& g = MakeField();
  state.Mut().Phase = "Defeated";
  auto records = Panels();
  auto line = Find(records, "COMPANY DEFEATED");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Colour, ZivurUvuv::Danger);
  // The place is taken once, while the button is unarmed, and used for both clicks of each case.
  const Point button = At("field.wave.action");
  struct Case {
    double gap;
    bool sent;
  };
  for (const Case c : {Case{3.9, true}, Case{4.0, false}, Case{10, false}}) {
    // Lets the arming left by the case before run out. A second click that comes too late does not
    // send and may arm the button again, which would turn the next case's first click into a
    // confirmation.
    g.Now += 60;
    Panels(button, true);
    EXPECT_EQ(Order(), "") << "the first click only arms";
    // This frame without a click also shows that merely drawing the armed button does not disarm
    // it.
    EXPECT_TRUE(Starts(Panels(), "CONFIRM")) << "the armed label";
    // The limit itself is already too late: a gap of 3.9 seconds sends the order and one of
    // exactly 4.0 does not.
    g.Now += c.gap;
    Panels(button, true);
    EXPECT_EQ(Order(), c.sent ? "restart  " : "") << "second click after " << c.gap << " s";
    ClearOrder();
  }
}

// --- Orders panel -----------------------------------------------------------------------

TEST_F(FieldPanelsTest, LaneOrdersOfThePanel) {
  ZivurUvuv& g = MakeField();
  g.FieldView->Orders.OrdersOpen = true;
  ScreenContext ctx = g.Screens();
  // Draws the orders panel alone, with no soldier selected, so that no other panel can take the
  // click or set the tooltip.
  const auto draw = [&](Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { g.FieldView->Orders.Draw(ctx, nullptr); });
  };

  // Home zone: FALL BACK refused with its reason.
  draw();
  // The pointer only rests on the button here. A refused order gives its reason on hover, without
  // a click.
  draw(At("field.orders.retreat"));
  EXPECT_EQ(g.TipText, "Already at the home zone.");
  auto records = draw();
  EXPECT_TRUE(Find(records, "FRONTLINE ORDERS"));
  EXPECT_TRUE(Find(records, "WAVE 00"));
  EXPECT_TRUE(Find(records, "SELECT A TROOP IN THE ROSTER OR ON THE ROAD"));

  // The depth button names the depth it switches to.
  struct DepthCase {
    int ranks;
    const char* label;
    const char* value;
  };
  for (const DepthCase c :
       {DepthCase{1, "DEPTH: 2 RANKS", "formation-depth  2"}, DepthCase{2, "DEPTH: 1 RANK", "formation-depth  1"}}) {
    // The label and the value sent both name the other depth: with one rank the button reads
    // "DEPTH: 2 RANKS" and sends 2.
    state.Mut().Formation.Mut().Ranks = c.ranks;
    EXPECT_TRUE(Find(draw(), c.label)) << c.ranks;
    draw(At("field.orders.depth"), true);
    EXPECT_EQ(Order(), c.value);
    ClearOrder();
  }

  // In contact the depth button is locked.
  state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  state.Mut().Display.Mut().InContact = true;
  draw();
  // The click reaches the locked button and must leave only the tooltip behind, no order.
  draw(At("field.orders.depth"), true);
  EXPECT_EQ(Order(), "");
  EXPECT_EQ(g.TipText, FrontlineOrders::LockedText);
  state.Mut().Display.Mut().InContact = false;

  // FALL BACK from zone 2: two clicks within 4 s.
  state.Mut().Zone = 2;
  draw();
  // Kept for both clicks, because the label changes to the confirmation in between while the
  // button stays where it is.
  const Point retreat = At("field.orders.retreat");
  draw(retreat, true);
  EXPECT_EQ(Order(), "");
  EXPECT_TRUE(Find(draw(), "CONFIRM FALL BACK?"));
  g.Now += 2;
  draw(retreat, true);
  EXPECT_EQ(Order(), "retreat  ");
  ClearOrder();

  // START DEFENSE only before the defense runs; ADVANCE only when qualified.
  state.Mut().Phase = "Defending";
  // This frame places the buttons for the running defense. The refused clicks below then each
  // leave their own reason in TipText, since it is cleared before each frame.
  draw();
  draw(At("field.orders.start-defense"), true);
  EXPECT_EQ(Order(), "");
  EXPECT_EQ(g.TipText, "Defense is already running.");
  draw(At("field.orders.advance"), true);
  EXPECT_EQ(g.TipText, "Hold this zone until it qualifies you to advance.");
  state.Mut().Phase = "Setup";
  draw(At("field.orders.start-defense"), true);
  EXPECT_EQ(Order(), "start-defense  ");
  ClearOrder();

  // Defeated: FOUND SUCCESSOR in the depth button's place, with its confirmation.
  state.Mut().Phase = "Defeated";
  // The restart button has to be drawn once in the defeated phase before At can find it.
  draw();
  const Point restart = At("field.orders.restart");
  draw(restart, true);
  g.Now += 1;
  draw(restart, true);
  EXPECT_EQ(Order(), "restart  ");
}

TEST_F(FieldPanelsTest, SendHomeBlockReasons) {
  // Checks the reason on its own, without drawing. No reason means that the soldier may be sent
  // home.
  MakeField();
  auto t = AddTroop(state, "t", 0, 3);
  auto summon = AddTroop(state, "s", 0, 4, "Summon");
  auto off = AddTroop(state, "o", 0, -1);
  struct Case {
    const char* name;
    std::function<void()> set;
    Ref<TroopState> troop;
    std::optional<std::string> reason;
  };
  // The cases run in order on one state and are not undone, except that the contact case first
  // removes the withdrawal. In the last case contact is still on, so it also shows that the reason
  // for a defeated company comes before the one for contact.
  const Case cases[] = {
      {"free", [] {}, t, std::nullopt},
      {"none", [] {}, nullptr, "Select a troop standing on the road."},
      {"off the road", [] {}, off, "Select a troop standing on the road."},
      {"summon", [] {}, summon, "Summons leave when their conjurer's ability ends."},
      {"withdrawal", [&] { state.Mut().Withdrawal.Mut().Current = Ref<Quorvane::Domain::WithdrawalOrder>::New(); }, t,
       "A withdrawal is under way."},
      {"contact",
       [&] {
         state.Mut().Withdrawal.Mut().Current = nullptr;
         state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
         state.Mut().Display.Mut().InContact = true;
       },
       t, std::string(FrontlineOrders::LockedText)},
      {"defeated", [&] { state.Mut().Phase = "Defeated"; }, t, "Found a successor first."},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(FrontlineOrders::SendHomeBlock(*state, c.troop), c.reason) << c.name;
  }
}

TEST_F(FieldPanelsTest, SoldierOrdersNotesAndButtons) {
  ZivurUvuv& g = MakeField();
  ScreenContext ctx = g.Screens();
  // The last number is the road cell, and -1 stands for a place off the road. The same -1 is the
  // value sent in the order to go home.
  auto onRoad = AddTroop(state, "r", 0, 2);
  auto companion = AddTroop(state, "c", 0, -1, "Companion");
  auto economic = AddTroop(state, "e", 0, -1);
  economic.Mut().Career = "Economic";
  auto trainee = AddTroop(state, "n", 0, -1);
  trainee.Mut().TrainingJobId = "archer";
  const auto draw = [&](const Ref<TroopState>& t, Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { FrontlineOrders::DrawSoldierOrders(ctx, t, 1046, 628); });
  };
  // The hint to place goes to a soldier who can be put on the road, so the companion gets it and
  // the one with an economic career does not.
  EXPECT_TRUE(Find(draw(companion), "CLICK AN EMPTY ROAD CELL TO PLACE."));
  EXPECT_FALSE(Find(draw(economic), "CLICK AN EMPTY ROAD CELL TO PLACE."));
  // While in training a soldier is shown with the job being learned, here archer.
  EXPECT_TRUE(Starts(draw(trainee), "Name n / " + ZivurUvuv::JobName("archer") + " / OFF THE ROAD"));
  EXPECT_TRUE(Starts(draw(onRoad), "Name r / " + ZivurUvuv::JobName("pikeman") + " / ON THE ROAD"));

  // The frame just before drew the same soldier on the road, which is what gives the send-home
  // button a place to click.
  draw(onRoad, At("field.orders.send-home"), true);
  EXPECT_EQ(Order(), "deploy r -1");
  ClearOrder();

  state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  state.Mut().Display.Mut().InContact = true;
  auto note = Starting(draw(onRoad), "LOCKED IN CONTACT.");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->Colour, ZivurUvuv::Danger);
  draw(onRoad, At("field.orders.send-home"), true);
  EXPECT_EQ(Order(), "");

  state.Mut().Phase = "Defeated";
  // Starts a new set of controls, so that FindCurrent reports what the next draw places and not
  // the buttons of the earlier frames.
  g.Controls.BeginFrame();
  auto records = draw(onRoad);
  EXPECT_TRUE(Find(records, "Found a successor first."));
  EXPECT_FALSE(g.Controls.FindCurrent("field.orders.send-home")) << "no buttons after the note when defeated";
  EXPECT_FALSE(g.Controls.FindCurrent("field.orders.station"));
}

// --- Withdrawal and station orders -----------------------------------------------------

TEST_F(FieldPanelsTest, TriggerCycleAndFallbackList) {
  MakeField();
  auto& w = state.Mut().Withdrawal.Mut();
  struct Case {
    const char* kind;  // nullptr: the member is null
    int threshold;
    const char* label;
    const char* next;
  };
  // The cycle runs off, alive:3, alive:1, health:40 and back to off. A threshold between the steps
  // goes on to the next lower one, so alive 2 leads to alive:1, and alive 0 moves on to health:40.
  // A null or empty kind counts as off, while an unknown kind reads as off and is reset by the
  // next click.
  const Case cases[] = {
      {nullptr, 0, "AUTO OFF", "alive:3"}, {"", 0, "AUTO OFF", "alive:3"},       {"alive", 3, "ALIVE<3", "alive:1"},
      {"alive", 2, "ALIVE<2", "alive:1"},  {"alive", 1, "ALIVE<1", "health:40"}, {"alive", 0, "ALIVE<0", "health:40"},
      {"health", 40, "HP<40%", "off"},     {"other", 5, "AUTO OFF", "off"},
  };
  for (const Case& c : cases) {
    w.TriggerKind = c.kind;
    w.TriggerThreshold = c.threshold;
    const char* name = c.kind ? c.kind : "(null)";
    EXPECT_EQ(WithdrawalOrders::TriggerLabel(w), c.label) << name << c.threshold;
    EXPECT_EQ(WithdrawalOrders::NextTrigger(w), c.next) << name << c.threshold;
  }
  EXPECT_EQ(WithdrawalOrders::FallbackList(w), "FALLBACKS: HOME");
  w.Fallbacks.Add(2);
  w.Fallbacks.Add(1);
  // Three soldiers stationed at zone 2 give the "(3)" after it in the list. Zone 1 has none and is
  // listed without a number.
  for (const char* id : {"a", "b", "c"}) w.Stationed.Set(id, 2);
  EXPECT_EQ(WithdrawalOrders::FallbackList(w), "FALLBACKS: HOME, Z2(3), Z1");
}

TEST_F(FieldPanelsTest, DoctrineButtonsSendTheirValues) {
  ZivurUvuv& g = MakeField();
  ScreenContext ctx = g.Screens();
  // Draws only the withdrawal doctrine, at a fixed place, so that its texts and buttons are the
  // only ones in the records.
  const auto draw = [&](Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { WithdrawalOrders::Draw(ctx, 1046, 482); });
  };
  // Zone 1: only home lies behind.
  state.Mut().Zone = 1;
  auto records = draw();
  EXPECT_TRUE(Find(records, "STAGED"));
  EXPECT_TRUE(Find(records, "FALLBACK: HOME ONLY"));
  EXPECT_TRUE(Find(records, "FALL BACK IN CONTACT: DISENGAGE, THEN ROAD."));
  EXPECT_TRUE(Find(records, "AUTO RETREATS RE-FORM ONLY AT FALLBACKS."));
  // With zone 1 as the front there is no zone between it and home that could be a fallback, so the
  // click gives a reason and no order.
  draw(At("field.orders.fallback"), true);
  EXPECT_EQ(Order(), "");
  EXPECT_EQ(g.TipText, "Only home lies behind the front.");

  struct Case {
    std::function<void()> set;
    const char* control;
    const char* label;
    const char* order;
  };
  // Each case adds to the state left by the one before: zone 3 stays the front and zone 2 stays a
  // fallback. The label tells the present setting and the order carries the one to switch to, so
  // "OPEN" sends 2:on and "HOLD" sends 2:off.
  const Case cases[] = {
      {[&] { state.Mut().Zone = 3; }, "field.orders.fallback", "FALLBACK Z2: OPEN", "fallback  2:on"},
      {[&] { state.Mut().Withdrawal.Mut().Fallbacks.Add(2); }, "field.orders.fallback", "FALLBACK Z2: HOLD",
       "fallback  2:off"},
      {[] {}, "field.orders.withdrawal-mode", "STAGED", "withdrawal-mode  simultaneous"},
      {[&] { state.Mut().Withdrawal.Mut().Mode = "Simultaneous"; }, "field.orders.withdrawal-mode", "TOGETHER",
       "withdrawal-mode  staged"},
      {[] {}, "field.orders.trigger", "AUTO OFF", "retreat-trigger  alive:3"},
  };
  for (const Case& c : cases) {
    c.set();
    // Besides checking the label, this draw gives the button its place for the click on the next
    // line.
    EXPECT_TRUE(Find(draw(), c.label)) << c.label;
    draw(At(c.control), true);
    EXPECT_EQ(Order(), c.order) << c.label;
    ClearOrder();
  }

  // An automatic withdrawal under way: its line and the stage counts.
  auto current = Ref<Quorvane::Domain::WithdrawalOrder>::New();
  current.Mut().FromZone = 4;
  current.Mut().Destination = 2;
  current.Mut().Automatic = true;
  state.Mut().Withdrawal.Mut().Current = current;
  for (const char* stage : {"Covering", "Traveling", "Traveling", "Arrived"}) {
    // The growing troop count goes into the id, so the two travelling soldiers get different ones.
    auto t = AddTroop(state, stage + std::to_string(state->Troops.Count()), 0, -1);
    t.Mut().Withdrawal = Ref<Quorvane::Domain::WithdrawalLeg>::New();
    t.Mut().Withdrawal.Mut().Stage = stage;
  }
  // The first soldier is the covering one, which is why the line below expects COVER 0 while the
  // two travelling and the one arrived are counted.
  state->Troops[0].Mut().Health = 0;  // a fallen troop counts nowhere
  records = draw();
  auto line = Find(records, "AUTO WITHDRAWING Z4 TO Z2");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Colour, ZivurUvuv::Danger);
  auto counts = Find(records, "COVER 0 / DISENGAGE 0 / ROAD 2 / SAFE 1");
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->Colour, ZivurUvuv::Accent);

  // Defeated: none of the buttons works.
  state.Mut().Phase = "Defeated";
  // The withdrawal is still in the state here, but the button was drawn in the last frame and the
  // click lands on it, so the missing order is a refusal and not a miss.
  draw(At("field.orders.trigger"), true);
  EXPECT_EQ(Order(), "");
}

TEST_F(FieldPanelsTest, StationReasonsAndOrders) {
  ZivurUvuv& g = MakeField();
  ScreenContext ctx = g.Screens();
  state.Mut().Zone = 3;
  // One soldier who may be stationed and one who may not, because he stands in road cell 2.
  auto idle = AddTroop(state, "i", 0, -1);
  auto road = AddTroop(state, "r", 0, 2);
  const auto draw = [&](const Ref<TroopState>& t, Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { WithdrawalOrders::DrawStationOrder(ctx, t, 1046, 716); });
  };
  EXPECT_EQ(WithdrawalOrders::StationReason(*state, *idle), "Set a fallback zone behind the front first.");
  // The button is drawn even when it cannot be used, which also gives it a place for the clicks
  // further down.
  EXPECT_TRUE(Find(draw(idle), "STATION"));
  state.Mut().Withdrawal.Mut().Fallbacks.Add(1);
  state.Mut().Withdrawal.Mut().Fallbacks.Add(2);
  state.Mut().Withdrawal.Mut().Fallbacks.Add(5);  // ahead of the front: never a station
  // Of the fallbacks 1, 2 and 5 the station is the one nearest behind the front at zone 3. The 5
  // is passed over although it is the largest.
  EXPECT_EQ(WithdrawalOrders::StationZone(*state), 2);
  EXPECT_EQ(WithdrawalOrders::StationReason(*state, *road), "Only an idle soldier off the road can be stationed.");
  EXPECT_EQ(WithdrawalOrders::StationReason(*state, *idle), std::nullopt);
  draw(idle, At("field.orders.station"), true);
  EXPECT_EQ(Order(), "station i 2");
  ClearOrder();
  // Same button with the soldier on the road: the click is refused for the reason checked above.
  draw(road, At("field.orders.station"), true);
  EXPECT_EQ(Order(), "");

  // Once the soldier is stationed there the same button takes him back, sending -1 in place of a
  // zone.
  state.Mut().Withdrawal.Mut().Stationed.Set("i", 2);
  draw(idle);
  draw(idle, At("field.orders.station"), true);
  EXPECT_EQ(Order(), "station i -1");
}

// --- Squad plan ---------------------------------------------------------------------------

TEST_F(FieldPanelsTest, PlanSlotsTabsAndPanelHeight) {
  ZivurUvuv& g = MakeField();
  struct Case {
    int section, ranks, width;
    std::vector<int> slots;
    std::vector<std::string> tabs;
    int height;
  };
  // On a road of width 2 each section owns four slots, the front rank first. Section 1 starts at
  // 4, and section 2 with one rank uses only 8 and 9. A single slot needs no tabs, which makes the
  // panel 36 pixels lower, and a section that does not exist has no slots and no panel.
  const Case cases[] = {
      {0, 1, 1, {0}, {}, 300},
      {0, 2, 2, {0, 1, 2, 3}, {"FRONT-A", "FRONT-B", "REAR-A", "REAR-B"}, 336},
      {1, 2, 2, {4, 5, 6, 7}, {"S2 FRONT-A", "S2 FRONT-B", "S2 REAR-A", "S2 REAR-B"}, 336},
      {2, 1, 2, {8, 9}, {"S3 FRONT-A", "S3 FRONT-B"}, 336},
      {5, 1, 1, {}, {}, 0},
  };
  for (const Case& c : cases) {
    // A game is made for each case, so the loop goes through the game member and leaves the
    // reference taken above alone.
    MakeField();
    SetRoadWidth(state, 0, c.width);
    state.Mut().Formation.Mut().Section = c.section;
    state.Mut().Formation.Mut().Ranks = c.ranks;
    EXPECT_EQ(SquadPlan::Slots(*state, c.width), c.slots) << c.section;
    ScreenContext ctx = game->Screens();
    int bottom = 0;
    auto records = FrameAt({0, 0}, false, [&] { bottom = game->FieldView->Plan.Draw(ctx, 1346, 300); });
    // Draw returns the y below the panel. With nothing to show it returns the top it was given, so
    // whatever is stacked beneath moves up.
    EXPECT_EQ(bottom, 300 + c.height) << c.section;
    if (c.slots.empty()) continue;
    EXPECT_EQ(game->FieldView->Plan.PlanSlot, c.slots.front()) << "corrected to the section's first slot";
    for (std::size_t j = 0; j < c.tabs.size(); ++j) {
      auto r = game->Controls.FindCurrent("field.plan.slot." + std::to_string(c.slots[j]));
      ASSERT_TRUE(r);
      // Four slots share 272 pixels at 68 each, with a gap of 4 that leaves a tab 64 wide. The
      // panel's left edge is 1346 - 300 = 1046, so the tabs start at 1060, 1128, 1196 and 1264.
      const int width = 272 / static_cast<int>(c.slots.size());
      EXPECT_EQ(*r, (Rectangle{1046 + static_cast<int>(j) * width + 14, 340, width - 4, 28}));
      EXPECT_EQ(ZivurUvuv::SquadLabel(c.slots[j], c.width), c.tabs[j]);
    }
  }
  (void)g;
}

TEST_F(FieldPanelsTest, PlanPlacesSelectsAndSendsHome) {
  ZivurUvuv& g = MakeField();
  SetRoadWidth(state, 0, 2);
  state.Mut().Formation.Mut().Ranks = 2;
  state.Mut().Formation.Mut().Section = 1;
  auto sel = AddTroop(state, "sel", 0, -1);
  auto occupant = AddTroop(state, "occ", 6, 4);
  auto summon = AddTroop(state, "sum", 6, 5, "Summon");
  // Slot 6 is the third of section 1's four slots, the first in its rear rank. Draw must leave it
  // alone, although it is not the section's first slot.
  g.FieldView->Plan.PlanSlot = 6;
  g.SelectedId = "sel";
  ScreenContext ctx = g.Screens();
  const auto draw = [&](Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { g.FieldView->Plan.Draw(ctx, 1346, 300); });
  };
  auto records = draw();
  EXPECT_EQ(g.FieldView->Plan.PlanSlot, 6) << "a slot of the engaged section is kept";
  for (const char* hint : {"SHIELD", "PIKE", "ARCHER", "MEDIC"}) EXPECT_TRUE(Find(records, hint)) << hint;
  EXPECT_TRUE(Find(records, "FRONT RANK FACES THE CORRUPTION."));
  // The pointer rests on the empty cell without a click, and the tooltip names the soldier who
  // would be placed there.
  draw(At("field.plan.cell.2"));
  EXPECT_EQ(g.TipText, "Place Name sel here");
  draw(At("field.plan.cell.2"), true);
  // The value is section, rank, column and cell: slot 6 is section 1, rank 1, column 0, followed
  // by cell 2. All of them count from 0.
  EXPECT_EQ(Order(), "deploy sel 1:1:0:2");
  ClearOrder();

  // Who may be placed from the panel.
  struct Case {
    const char* name;
    std::function<void()> set;
    bool can;
  };
  // Each case first lifts the obstacle set by the one before and then adds its own, so a refusal
  // has one cause at a time. A case put in between has to keep up this chain.
  const Case cases[] = {
      {"soldier", [] {}, true},
      {"companion", [&] { sel.Mut().Kind = "Companion"; }, false},
      {"assessed", [&] { sel.Mut().Kind = "Person", sel.Mut().AssessmentUntilTick = 5; }, false},
      {"training", [&] { sel.Mut().AssessmentUntilTick = 0, sel.Mut().TrainingJobId = "archer"; }, false},
      {"economic", [&] { sel.Mut().TrainingJobId = Quorvane::Core::Text(), sel.Mut().Career = "Economic"; }, false},
      {"defeated", [&] { sel.Mut().Career = "Military", state.Mut().Phase = "Defeated"; }, false},
      {"none", [&] { g.SelectedId = ""; }, false},
  };
  for (const Case& c : cases) {
    c.set();
    // The rule is asked directly and then tried through a click on the cell, so that the panel and
    // the rule cannot drift apart.
    EXPECT_EQ(SquadPlan::CanPlace(*state, g.Selected().Get()), c.can) << c.name;
    draw(At("field.plan.cell.2"), true);
    if (!c.can) {
      EXPECT_EQ(Order(), "") << c.name;
      EXPECT_EQ(g.TipText, "Select a trained troop in the roster, then a cell.") << c.name;
    }
    ClearOrder();
  }
  // The last cases left the company defeated, which would block the orders that follow.
  state.Mut().Phase = "Defending";

  // Selecting the occupant; its cross sends it home.
  draw(At("field.plan.cell.4"), true);
  EXPECT_EQ(g.SelectedId, "occ");
  // Draws once more after the selection, so that the cross is looked up in a frame that already
  // shows it.
  draw();
  draw(At("field.plan.cell.4.home"), true);
  EXPECT_EQ(Order(), "deploy occ -1");
  ClearOrder();

  // A blocked cross lets the click fall through to the box.
  state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  // The new display replaces the one filled by SetRoadWidth, and the layout of the home zone goes
  // with it. The frames from here on are drawn without that layout.
  state.Mut().Display.Mut().InContact = true;
  draw(At("field.plan.cell.4.home"), true);
  EXPECT_EQ(Order(), "");
  EXPECT_EQ(g.SelectedId, "occ");

  // A summon has no cross; its cell selects it.
  const Point summonCell = At("field.plan.cell.5");
  draw(summonCell, true);
  EXPECT_EQ(g.SelectedId, "sum");
  // Clears the controls of earlier frames, so the missing cross is judged by the next draw alone.
  g.Controls.BeginFrame();
  draw(summonCell);
  EXPECT_FALSE(g.Controls.FindCurrent("field.plan.cell.5.home"));
  (void)summon;
  (void)occupant;
}

// --- Zone viewer and rear zones ------------------------------------------------------------

TEST_F(FieldPanelsTest, ViewableZones) {
  MakeField();
  struct Case {
    const char* name;
    int zone;
    const char* phase;
    bool stand;
    std::vector<std::int32_t> zones;
  };
  // Normally the list runs from home to the front. In a final stand only home and the front
  // remain, and after a defeat only the front. A negative zone is returned as the single entry
  // instead of giving an empty list.
  const Case cases[] = {
      {"home", 0, "Defending", false, {0}},           {"zone 3", 3, "Defending", false, {0, 1, 2, 3}},
      {"final stand", 3, "FinalStand", true, {0, 3}}, {"defeated", 3, "Defeated", false, {3}},
      {"broken zone", -2, "Defending", false, {-2}},
  };
  for (const Case& c : cases) {
    state.Mut().Zone = c.zone;
    state.Mut().Phase = c.phase;
    state.Mut().FinalStand.Mut().Active = c.stand;
    EXPECT_EQ(ZoneViewer::ViewableZones(*state), c.zones) << c.name;
  }
}

TEST_F(FieldPanelsTest, ViewedZoneKeepsOnlyAViewableRearChoice) {
  ZivurUvuv& g = MakeField();
  state.Mut().Zone = 3;
  state.Mut().Phase = "Defending";
  ZoneViewer& v = g.FieldView->Viewer;
  struct Case {
    const char* name;
    std::optional<std::int32_t> choice;
    std::int32_t viewed;
    std::optional<std::int32_t> kept;  // ViewZone afterwards
    bool rear;
  };
  // Only a zone from 0 up to the one behind the front is kept as a choice. Choosing the front
  // itself is the same as no choice and is cleared, just like a zone out of range.
  const Case cases[] = {
      {"home", 0, 0, 0, true},
      {"a rear zone", 2, 2, 2, true},
      {"the current zone", 3, 3, std::nullopt, false},
      {"forward of the front", 4, 3, std::nullopt, false},
      {"out of range", 99, 3, std::nullopt, false},
      {"below home", -1, 3, std::nullopt, false},
      {"unset", std::nullopt, 3, std::nullopt, false},
  };
  for (const Case& c : cases) {
    v.ViewZone = c.choice;
    EXPECT_EQ(v.ViewedZone(*state), c.viewed) << c.name;
    EXPECT_EQ(v.ViewZone, c.kept) << c.name;
    // The choice is set again because ViewedZone has already corrected it, and ViewingRear has to
    // be tested on the uncorrected value.
    v.ViewZone = c.choice;
    EXPECT_EQ(v.ViewingRear(*state), c.rear) << c.name;
  }
}

TEST_F(FieldPanelsTest, ZoneSelectorStepsAndCorrectsItself) {
  ZivurUvuv& g = MakeField();
  state.Mut().Zone = 3;
  state.Mut().Phase = "Defending";
  ZoneViewer& v = g.FieldView->Viewer;
  ScreenContext ctx = g.Screens();
  int left = 0;
  // Keeps the left edge returned by the selector, which tells how much room is left for the chips
  // beside it.
  const auto draw = [&](Point p = {0, 0}, bool click = false) {
    return FrameAt(p, click, [&] { left = v.DrawZoneSelector(ctx, 1216); });
  };
  auto records = draw();
  // The selector takes 176 pixels from the right edge at 1216, and 308 once the button back to the
  // front joins it.
  EXPECT_EQ(left, 1216 - 176);
  auto label = Find(records, "ZONE 03 FRONT");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->Colour, ZivurUvuv::Ink);
  // Starts at the front in zone 3 and goes one zone back with each click. The label is read from
  // the frame after the click.
  const char* steps[] = {"ZONE 02", "ZONE 01", "HOME"};
  for (const char* expected : steps) {
    draw(At("field.zone.previous"), true);
    records = draw();
    auto shown = Find(records, expected);
    ASSERT_TRUE(shown) << expected;
    EXPECT_EQ(shown->Colour, ZivurUvuv::Accent);
    EXPECT_EQ(left, 1216 - 308) << "TO FRONT joins the selector";
  }
  draw(At("field.zone.previous"), true);
  EXPECT_EQ(v.ViewZone, 0) << "nothing lies behind home";
  draw(At("field.zone.next"), true);
  EXPECT_EQ(v.ViewZone, 1);
  // Draws the selector for zone 1, so that the button back to the front has a place.
  draw();
  draw(At("field.zone.front"), true);
  EXPECT_FALSE(v.ViewZone);

  // A choice that is no longer viewable is dropped by itself.
  v.ViewZone = 2;
  state.Mut().Phase = "Defeated";
  // Asking for the viewed zone is what drops the choice, so this has to come before the check that
  // ViewZone is empty.
  EXPECT_EQ(v.ViewedZone(*state), 3);
  EXPECT_FALSE(v.ViewZone);
  // One viewable zone: no selector.
  records = draw();
  // With nothing to choose from, the edge comes back unchanged and the chips may use the whole
  // width.
  EXPECT_EQ(left, 1216);
  EXPECT_FALSE(Find(records, "ZONE 03 FRONT"));
}

TEST_F(FieldPanelsTest, RearZoneStatusLines) {
  ZivurUvuv& g = MakeField();
  state.Mut().Zone = 3;
  state.Mut().Phase = "Setup";
  state.Mut().SetupUntilTick = 600;
  SetRoadWidth(state, 2, 1, "Blighted Brood");
  for (int site = 0; site < 4; ++site) {
    auto s = Ref<Quorvane::Domain::FacilitySite>::New();
    s.Mut().Zone = 2;
    s.Mut().Site = site;
    s.Mut().FacilityId = "food-plot";
    state.Mut().Sites.Add(s);
  }
  auto other = Ref<Quorvane::Domain::FacilitySite>::New();
  other.Mut().Zone = 0;
  // Belongs to home, so it must not count among the four of zone 2. It is the "1 BUILT" in the
  // line for home.
  state.Mut().Sites.Add(other);
  auto project = Ref<Quorvane::Domain::ConstructionProject>::New();
  project.Mut().Zone = 2;
  state.Mut().Construction.Mut().Projects.Add(project);
  ScreenContext ctx = g.Screens();
  const std::string phase = ShortPhaseText(ctx, *state);
  // 600 ticks at ten to the second are the minute shown.
  EXPECT_EQ(phase, "SETUP 01:00");
  // Taken from the same context that the status line uses, so the test does not fix how many
  // people happen to work there.
  const int workers = ctx.WorkersIn(2);
  EXPECT_EQ(ZoneViewer::RearZoneStatus(ctx, *state, 2, *g.ZoneLayout(2), phase),
            "ZONE 02 / Blighted Brood / HELD / 4 BUILT / 1 UNDER CONSTRUCTION / " + std::to_string(workers) +
                " WORKING / FRONT ZONE 03: SETUP 01:00");
  // The line for home leaves out the faction and "HELD", and with no project in the zone the part
  // about construction is missing too.
  EXPECT_EQ(ZoneViewer::RearZoneStatus(ctx, *state, 0, *g.ZoneLayout(0), "PREPARATION"),
            "HOME / 1 BUILT / " + std::to_string(ctx.WorkersIn(0)) + " WORKING / FRONT ZONE 03: PREPARATION");
}

TEST_F(FieldPanelsTest, RearZoneViewShowsTheStatusLineAndTheSiteHint) {
  ZivurUvuv& g = MakeField();
  state.Mut().Zone = 3;
  state.Mut().Phase = "Defending";
  AddTroop(state, "a", 0, 0);
  g.FieldView->Viewer.ViewZone = 1;
  auto records = Defense();
  EXPECT_TRUE(Starts(records, "ZONE 01 / "));
  EXPECT_TRUE(Find(records, DefenseStrip::Hint(true)));
  EXPECT_FALSE(Find(records, "ROAD 0 WIDE")) << "no lane chips on a rear zone";
  EXPECT_FALSE(Find(records, "FRONT")) << "no squad labels";
  // The squad plan stays hidden on a rear zone.
  g.Roster->RosterOpen = true;
  // Forgets the controls of earlier frames, otherwise a plan drawn before could still be found and
  // hide a failure.
  g.Controls.BeginFrame();
  Panels();
  EXPECT_FALSE(g.Controls.FindCurrent("field.plan"));
  g.FieldView->Viewer.ViewZone.reset();
  Panels();
  EXPECT_TRUE(g.Controls.FindCurrent("field.plan"));
}

TEST_F(FieldPanelsTest, RearZoneDrawsTheMoversOnItsRoad) {
  ZivurUvuv& g = MakeField();
  state.Mut().Zone = 3;
  state.Mut().Phase = "Defending";
  // A soldier marching from home to the front, halfway through zone 1.
  auto marcher = AddTroop(state, "m", 0, 4);
  auto march = Ref<Quorvane::Domain::DeploymentMarch>::New();
  march.Mut().From = 0;
  march.Mut().ToZone = 3;
  // Three zones in 300 ticks are 100 for each, so at time 50 the soldier is in the first stretch,
  // which is drawn on zone 1's road.
  march.Mut().ArriveTick = 300;
  marcher.Mut().March = march;
  g.ViewTime = 50;
  const auto movers = g.RouteMovers(*state, 1, g.ViewTime);
  ASSERT_EQ(movers.size(), 1u);
  // The foot is the lowest point of the figure, so the pointer goes 20 pixels higher to rest on
  // the soldier.
  const Point foot{static_cast<int>(movers[0].Foot.X), static_cast<int>(movers[0].Foot.Y) - 20};
  g.FieldView->Viewer.ViewZone = 1;
  Defense(foot);
  EXPECT_EQ(g.TipText, movers[0].Note) << "the rear zone shows the mover and its tooltip";
  g.FieldView->Viewer.ViewZone = 2;
  Defense(foot);
  // The tooltip is cleared at the start of each frame, so an empty one shows that nothing lies
  // under the same point in zone 2.
  EXPECT_FALSE(g.TipText) << "zone 2 has no mover yet";
}

TEST_F(FieldPanelsTest, PanelsOverTheFieldLeaveEachOtherAndTheStatusLineClear) {
  ZivurUvuv& g = MakeField();
  state = Fixtures::MakeCompanyState(64, 1);
  // The helper's state and the game's must be the same object, since one draw call takes the state
  // as an argument and the other reads it from the game.
  g.State = state;
  g.Roster->RosterOpen = true;
  ASSERT_GT(g.Attention(state).size(), 6u) << "a list long enough to reach the wave bar";
  for (const bool orders : {false, true}) {
    g.FieldView->Orders.OrdersOpen = orders;
    // Emptied by hand, so that the rectangles counted below come from this frame only.
    g.FieldPanelRects.clear();
    const auto records = FrameAt({0, 0}, false, [&] {
      g.DrawDefense();
      g.DrawFieldPanels(state);
    });
    const auto& rects = g.FieldPanelRects;
    // The order is fixed and used further down, where entry 1 is the list that the status line
    // must not reach. The count is the same with the orders panel open.
    ASSERT_EQ(rects.size(), 3u) << "wave bar, needs attention, squad plan";
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const Rectangle& a = rects[i];
        const Rectangle& b = rects[j];
        // Two rectangles overlap when they do so on both axes. The strict comparisons allow panels
        // to touch along an edge.
        EXPECT_FALSE(a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height)
            << "panels " << i << " and " << j << (orders ? " with the orders open" : "");
      }
    }
    const auto status = Starting(records, "ORIGINAL FRONT: ");
    ASSERT_TRUE(status);
    EXPECT_LT(status->X + g.Canvas->TextWidth(status->Text, 1), rects[1].X) << "the status line ends before the list";
  }
}

// --- Defense strip and ticker ----------------------------------------------------------------

TEST_F(FieldPanelsTest, LaneChipsStopBeforeTheZoneSelector) {
  ZivurUvuv& g = MakeField();
  SetRoadWidth(state, 0, 2);
  // The very long faction name fills the row, so that some chips have to be dropped in the second
  // half of the test.
  SetRoadWidth(state, 3, 2, "The Long Named Host Of The Hollow Marches Beyond The River");
  state.Mut().Formation.Mut().Ranks = 2;
  state.Mut().Formation.Mut().Section = 1;
  const auto chips = DefenseStrip::LaneChips(*state, *g.ZoneLayout(0), "PREPARATION");
  std::vector<std::string> texts;
  for (const auto& c : chips) texts.push_back(c.Text);
  // The section counts from 0 in the state and from 1 on the chip, so section 1 reads "SECTION 2
  // ENGAGED". The faction is put in capitals.
  EXPECT_EQ(texts, (std::vector<std::string>{"PREPARATION", "HOLLOW HOST", "ROAD 2 WIDE", "DEPTH 2", "28 PER SECTION",
                                             "SECTION 2 ENGAGED", "ROADSIDE 0/6"}));
  EXPECT_EQ(chips.back().Tip,
            "Off-lane archers posted beside the road (one post per free build plot). They shoot at 50% damage, never "
            "block and are never targeted.");

  // Home zone: no selector, all chips fit before x 1210.
  auto records = Defense();
  for (const auto& t : texts) EXPECT_TRUE(Find(records, t)) << t;
  // Zone 3 viewing its own zone: the selector takes the right; the roadside
  // chip goes first, and no drawn chip reaches into the selector.
  state.Mut().Zone = 3;
  state.Mut().Phase = "FinalStand";
  state.Mut().FinalStand.Mut().Active = true;
  records = Defense();
  auto stand = Find(records, "FINAL STAND 0 HOME/0 LANE / LINE 0+0");
  ASSERT_TRUE(stand);
  EXPECT_EQ(stand->Colour, ZivurUvuv::Danger);
  EXPECT_FALSE(Starts(records, "ROADSIDE"));
  const int selectorLeft = 1216 - 176;
  for (const Seen& s : Texts(records)) {
    // Picks the texts of the chip row by their position, from x 150 up to the selector's left edge
    // at 1216 - 176 = 1040.
    if (s.Y >= 188 && s.Y < 210 && s.X >= 150 && s.X < selectorLeft) {
      // A chip reaches 9 pixels beyond its text and has to leave a gap of 6, so it may end at 1034
      // at the latest.
      EXPECT_LE(s.X + g.Canvas->TextWidth(s.Text, 1) + 9, selectorLeft - 6) << s.Text;
    }
  }
}

TEST_F(FieldPanelsTest, TickerLinesHintAndReadiness) {
  ZivurUvuv& g = MakeField();
  g.ShownTick = 100;
  auto t = AddTroop(state, "a", 0, -1);
  // The two values show that the readiness line rounds to the nearest whole number: 79.5 becomes
  // 80 and 40.4 becomes 40.
  t.Mut().Abilities.Mut().Stamina = 79.5;
  t.Mut().Abilities.Mut().Mana = 40.4;
  struct Case {
    int events;
    std::int64_t ready;
    bool selected;
    std::vector<std::string> lines;
    std::optional<std::string> readiness;
  };
  // Only the last three events are listed, oldest first. An action ready at tick 130 is 30 ticks
  // away from the shown 100 and reads 00:03, while one due exactly now is already ready.
  const Case cases[] = {
      {0, 0, false, {}, std::nullopt},
      {2, 0, true, {"event 0", "event 1"}, "Name a: ST 80 / MP 40 / ACTION READY"},
      {5, 130, true, {"event 2", "event 3", "event 4"}, "Name a: ST 80 / MP 40 / ACTION 00:03"},
      {1, 100, true, {"event 0"}, "Name a: ST 80 / MP 40 / ACTION READY"},
  };
  ScreenContext ctx = g.Screens();
  for (const Case& c : cases) {
    // A new list for each case, since the events of the case before would otherwise stay in front.
    state.Mut().Events = Quorvane::Core::List<Ref<Quorvane::Domain::GameEvent>>::New();
    for (int i = 0; i < c.events; ++i) {
      auto e = Ref<Quorvane::Domain::GameEvent>::New();
      e.Mut().Message = "event " + std::to_string(i);
      state.Mut().Events.Add(e);
    }
    t.Mut().Abilities.Mut().ActionReadyTick = c.ready;
    auto records = FrameAt({0, 0}, false, [&] { DefenseStrip::DrawTicker(ctx, c.selected ? t : nullptr, false); });
    std::vector<std::string> lines;
    for (const Seen& s : Texts(records))
      if (s.Text.rfind("event", 0) == 0) lines.push_back(s.Text);
    EXPECT_EQ(lines, c.lines) << c.events;
    auto hint = Find(records, "WASD OR RIGHT-DRAG: PAN  /  WHEEL: ZOOM  /  SELECT A TROOP, THEN A CELL");
    ASSERT_TRUE(hint);
    // The hint is placed by its right edge, so its x depends on the width of the text and is
    // checked through the sum.
    EXPECT_EQ(hint->X + g.Canvas->TextWidth(hint->Text, 1), 1344) << "right-aligned at 1344";
    EXPECT_EQ(c.readiness.has_value(), Starts(records, "Name a: ")) << c.events;
    if (c.readiness) {
      EXPECT_TRUE(Find(records, *c.readiness)) << *c.readiness;
    }
  }
}

// --- Panels over the field ------------------------------------------------------------------

TEST_F(FieldPanelsTest, PanelsShieldTheFieldInTheNextFrame) {
  ZivurUvuv& g = MakeField();
  g.Roster->RosterOpen = true;
  Panels();
  ASSERT_GE(g.FieldPanelRects.size(), 2u);
  EXPECT_EQ(g.FieldPanelRects.front(), (Rectangle{350, 752, 660, 58}));
  const Rectangle plan = g.FieldPanelRects.back();
  EXPECT_EQ(plan.X, 1346 - 300);
  EXPECT_EQ(plan.Height, 300);
  // The pointer test uses the rectangles of the frame before, so they are handed over here by
  // hand.
  g.LastFieldPanelRects = g.FieldPanelRects;
  struct Case {
    Point p;
    bool over;
  };
  // The left and top edges belong to a panel and the right and bottom ones do not. The wave bar
  // covers x 350 to 1009 and y 752 to 809, so 1010 and 810 are outside.
  for (const Case c : {Case{{350, 752}, true}, Case{{1009, 809}, true}, Case{{1010, 800}, false},
                       Case{{700, 810}, false}, Case{{plan.X, plan.Y}, true}, Case{{plan.X - 1, plan.Y}, false}}) {
    EXPECT_EQ(g.OverFieldPanel(c.p), c.over) << c.p.X << "," << c.p.Y;
  }
  // With the orders panel open the plan moves left of it.
  g.FieldView->Orders.OrdersOpen = true;
  Panels();
  // The plan's right edge moves from 1346 to 1024, while its width stays 300.
  EXPECT_EQ(g.FieldPanelRects.back().X, 1024 - 300);
}

// Nothing the server sends crashes a panel: absurd numbers and missing records.
TEST_F(FieldPanelsTest, AbsurdStatesDrawSomething) {
  ZivurUvuv& g = MakeField();
  g.Roster->RosterOpen = true;
  g.FieldView->Orders.OrdersOpen = true;
  // A slot and a cell far outside the road, and a maximum health of 0 that a health bar must not
  // divide by.
  AddTroop(state, "a", 99, 42).Mut().MaxHealth = 0;
  state.Mut().Zone = 2000000000;
  state.Mut().Wave = -5;
  state.Mut().Formation.Mut().Ranks = 1000;
  state.Mut().Formation.Mut().Section = -7;
  // Null entries in the lists of squads, enemies and events test that each loop over them checks
  // before it reads.
  state.Mut().Formation.Mut().Squads.Add(nullptr);
  state.Mut().Withdrawal.Mut().Current = Ref<Quorvane::Domain::WithdrawalOrder>::New();
  state.Mut().FinalStand.Mut().HomeEnemies.Add(nullptr);
  state.Mut().Events.Add(nullptr);
  state.Mut().Phase = "Defending";
  // The lowest 64-bit value, from which subtracting any positive tick would overflow.
  state.Mut().NextWaveTick = INT64_MIN;
  g.SelectedId = "a";
  g.FieldView->Viewer.ViewZone = -4;
  EXPECT_NO_THROW(Defense());
  EXPECT_NO_THROW(Panels());
  // Listing each zone up to two billion would exhaust memory, so the list has to stay within its
  // cap, with one entry more allowed.
  EXPECT_LE(ZoneViewer::ViewableZones(*state).size(), static_cast<std::size_t>(ZoneViewer::MaxListed) + 1);
}

}  // namespace
}  // namespace Brindlemoor::Testing
