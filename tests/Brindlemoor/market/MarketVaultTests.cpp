// VAULT on the recording device: SEND and COLLECT with their stock reasons and
// route, the queued forms and the queue limit, the route toggle and the gate
// risk line, the shipment lines, the listed amounts, and the gear card with
// its cut.
#include <string>
#include <vector>

#include "MarketTestSupport.h"
#include "Quorvane.Domain/EnemyState.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using namespace Quorvane::Domain;
using C = ZivurUvuvConstants;

Decimal D(const char* text) { return Decimal::Parse(text); }

// Every test starts on the vault view with a world document that has no listings; a test that
// needs listings calls World again, which replaces the whole document.
class VaultTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    M().View = MarketView::Vault;
    World({});
  }
};

// VaultAmount is left at its initial value here, which the expected orders show to be 10. Each
// case stocks one side, draws, clicks, and for a refusal hovers the same control to read the
// reason from the tip.
TEST_F(VaultTest, SendAndCollectCheckTheSourceAndCarryTheRoute) {
  struct Case {
    std::string control;
    const char* home;
    const char* exchange;
    bool offRoad;
    std::string sent;  // "" when refused
    std::string reason;
  };
  // The stock check is against the asked amount, inclusive: 10 held allows 10, while 9.5 held
  // refuses it. Holding more changes nothing, so 10.25 gold still sends 10. Off-road adds a suffix
  // to the value; the road adds none.
  const std::vector<Case> cases = {
      {"market.vault.send.timber", "12", "0", false, "deposit||timber:10", ""},
      {"market.vault.send.timber", "12", "0", true, "deposit||timber:10:off-road", ""},
      {"market.vault.send.timber", "8", "0", false, "", "The home depot holds 8 timber."},
      {"market.vault.collect.timber", "0", "10", false, "collect||timber:10", ""},
      {"market.vault.collect.timber", "0", "9.5", false, "", "The exchange holds 9.5 timber."},
      {"market.vault.collect.gold", "0", "30", true, "collect||gold:10:off-road", ""},
      {"market.vault.send.gold", "10.25", "0", false, "deposit||gold:10", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control + " " + c.home + " " + c.exchange);
    // Sent() reads whatever order is pending, so an order left from the previous case would make a
    // refused click look accepted.
    game->PendingCommand.reset();
    game->TipText.reset();
    state.Mut().Depot.Clear();
    state.Mut().Exchange.Clear();
    // The resource is the part after the last dot, so "market.vault.send.timber" gives "timber"
    // for stocking both sides.
    const std::string id = c.control.substr(c.control.rfind('.') + 1);
    state.Mut().Depot.Set(id, D(c.home));
    state.Mut().Exchange.Set(id, D(c.exchange));
    game->Market->ExchangeOffRoad = c.offRoad;
    // ClickControl looks the rectangle up in the last drawn frame, so a frame with this case's
    // stock must exist before the click.
    Draw();
    ClickControl(c.control);
    EXPECT_EQ(Sent(), c.sent.empty() ? "(nothing)" : c.sent);
    if (!c.reason.empty()) {
      HoverControl(c.control);
      EXPECT_EQ(game->TipText, c.reason);
    }
  }
}

// The queue mode switched on by the first click stays on for the whole test, so the limit cases
// further down also check the queued form of the buttons.
TEST_F(VaultTest, QueuedTransfersGoByRoadUntilTheQueueIsFull) {
  Draw();
  ClickControl("market.vault.queue");
  EXPECT_TRUE(M().VaultQueue);
  Draw();
  EXPECT_TRUE(Shows("QUEUE: ON"));
  EXPECT_EQ(At(96, 610), "QUEUED: 50-WEIGHT LOADS BY ROAD, WAITING FOR GOODS AND RUNNERS");
  // A prefix test: rfind(text, 0) is 0 only when the label begins with that text. The device fits
  // labels to the button, so the end of the label is not relied on.
  EXPECT_EQ(LabelIn("market.vault.send.gold").rfind("QUEUE S", 0), 0u);
  EXPECT_EQ(LabelIn("market.vault.collect.gold").rfind("QUEUE C", 0), 0u);
  M().VaultAmount = D("2.5");
  // Off-road is chosen on purpose: the queued orders expected below still carry no route suffix,
  // unlike the direct ones.
  game->Market->ExchangeOffRoad = true;
  // No stock needed: the transfer waits for goods.
  ClickControl("market.vault.send.iron");
  EXPECT_EQ(Sent(), "queue-work||deposit:iron:2.5");
  game->PendingCommand.reset();
  ClickControl("market.vault.collect.medical");
  EXPECT_EQ(Sent(), "queue-work||collect:medical:2.5");

  struct Case {
    int orders;
    std::string phase;
    std::string reason;  // "" when allowed
  };
  // The limit is reached at 20 waiting orders, so 19 still leaves room for one. The last case has
  // an empty queue, which shows that the defeated phase refuses by itself.
  const std::vector<Case> cases = {
      {19, "Defending", ""},
      {20, "Defending", "At most 20 orders can wait in the queue."},
      {0, "Defeated", "The company is defeated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orders);
    game->PendingCommand.reset();
    game->TipText.reset();
    state.Mut().Phase = c.phase;
    // A new queue for each case keeps the orders of the previous one from counting: 19 carried
    // over would already put the next case at 39.
    state.Mut().WorkQueue = Ref<WorkQueueState>::New();
    auto& queue = state.Mut().WorkQueue.Mut().Orders;
    for (int i = 0; i < c.orders; ++i) {
      auto order = Ref<QueuedWork>::New();
      order.Mut().Id = "w" + std::to_string(i);
      order.Mut().Kind = "deposit";
      queue.Add(order);
    }
    Draw();
    // The company holds no food or medical supplies in this test, so an enabled button also shows
    // that queueing ignores stock.
    EXPECT_EQ(EnabledControl("market.vault.collect.food"), c.reason.empty());
    EXPECT_EQ(EnabledControl("market.vault.send.medical"), c.reason.empty());
    if (!c.reason.empty()) {
      HoverControl("market.vault.collect.food");
      EXPECT_EQ(game->TipText, c.reason);
    }
  }
}

// Health is all the gate count needs from an enemy; zero and negative values stand for dead ones.
Ref<EnemyState> Enemy(double health) {
  auto enemy = Ref<EnemyState>::New();
  enemy.Mut().Health = health;
  return enemy;
}

// The besieging count adds living gate enemies and living enemies of a home encounter: {10, 0} and
// {5, 5} give 1 + 2 = 3. The rear counts as exposed when no troops hold the line, as in that case,
// and not with three on it. Without an active stand even two healthy enemies leave the gate safe.
TEST_F(VaultTest, RouteToggleAndGateRisk) {
  struct Case {
    std::string name;
    bool active;
    std::vector<double> gate;       // home enemies' health
    std::vector<double> encounter;  // a home encounter's enemies on a leg
    int line;                       // eligible troops on the home line
    std::string risk;
    bool exposed;
  };
  const std::vector<Case> cases = {
      {"no stand", false, {50, 50}, {}, 0, "HOME GATE SAFE", false},
      {"gate clear", true, {0, -1}, {0}, 0, "FINAL STAND / GATE CLEAR", false},
      {"road and rear", true, {10, 0}, {5, 5}, 0, "GATE BESIEGED BY 3: ROAD + REAR EXPOSED", true},
      {"road only", true, {10, 20, 30}, {}, 3, "GATE BESIEGED BY 3: ROAD EXPOSED", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& stand = state.Mut().FinalStand.Mut();
    stand.Active = c.active;
    stand.HomeEnemies.Clear();
    for (double h : c.gate) stand.HomeEnemies.Add(Enemy(h));
    stand.LineIds.Clear();
    state.Mut().Troops.Clear();
    for (int i = 0; i < c.line; ++i) {
      auto troop = Ref<TroopState>::New();
      troop.Mut().SetId("t" + std::to_string(i));
      troop.Mut().Kind = "Person";
      state.Mut().Troops.Add(troop);
      // The line refers to troops by id, so each one is added to the company's troops and to
      // LineIds under the same id.
      stand.LineIds.Add("t" + std::to_string(i));
    }
    // An encounter left from the case before would add its enemies to this count, turning the 3 of
    // "road only" into 5.
    state.Mut().Transport.Mut().Legs.Clear();
    if (!c.encounter.empty()) {
      auto leg = Ref<TransportLeg>::New();
      leg.Mut().Encounter = Ref<TransportEncounter>::New();
      leg.Mut().Encounter.Mut().Home = true;
      for (double h : c.encounter) leg.Mut().Encounter.Mut().Enemies.Add(Enemy(h));
      state.Mut().Transport.Mut().Legs.Add(leg);
    }
    // The route changes only the travel time in the line; the risk text and its colour must be the
    // same for both.
    for (bool offRoad : {false, true}) {
      game->Market->ExchangeOffRoad = offRoad;
      Draw();
      const auto text = At(320 + 215, 318);
      EXPECT_EQ(text, std::string(offRoad ? "45S" : "30S") + " EACH WAY / " + c.risk);
      EXPECT_EQ(Find(text)->Tint, c.exposed ? C::Accent : C::Dim);
      EXPECT_TRUE(Shows(offRoad ? "ROUTE: OFF-ROAD" : "ROUTE: ROAD"));
    }
  }
  // The button flips the route and sends nothing.
  ClickControl("exchange.route");
  // The loop above ended with off-road chosen, so a single click has to bring back the road.
  EXPECT_FALSE(game->Market->ExchangeOffRoad);
  EXPECT_EQ(Sent(), "(nothing)");
}

TEST_F(VaultTest, ShipmentLines) {
  auto runner = Ref<TroopState>::New();
  runner.Mut().SetId("r1");
  runner.Mut().Name = "Wren";
  state.Mut().Troops.Add(runner);
  // The leg is tied to a shipment through the runner's id. In the last case it alone turns the
  // line to the accent colour, while the text stays that of an ordinary delivery.
  auto threatened = Ref<TransportLeg>::New();
  threatened.Mut().RunnerId = "r1";
  threatened.Mut().Threatened = true;
  // Ten ticks make a second: arrival at 1300 is 300 ticks away and reads 00:30, the return at 1600
  // is 600 away and reads 01:00.
  game->ShownTick = 1000;
  struct Case {
    std::string runner;
    bool toExchange, delivered, stranded, leg;
    std::string first, second;
    bool attention;
  };
  const std::vector<Case> cases = {
      {"r1", true, false, false, false, "Wren: 12.5 timber TO EXCHANGE", "ARRIVES 00:30", false},
      {"r1", false, true, false, false, "Wren: 12.5 timber TO HOME", "RUNNER RETURNS 01:00", false},
      {"gone", true, false, true, false, "RUNNER: 12.5 timber TO EXCHANGE", "WAITING AT EXCHANGE FOR RECOVERY", true},
      {"r1", true, false, false, true, "Wren: 12.5 timber TO EXCHANGE", "ARRIVES 00:30", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " / " + c.second);
    auto s = Ref<ShipmentState>::New();
    // "gone" matches no troop, so that line falls back to "RUNNER" instead of a name.
    s.Mut().RunnerId = c.runner;
    s.Mut().Resource = "timber";
    s.Mut().Amount = D("12.50");
    s.Mut().ToExchange = c.toExchange;
    s.Mut().Delivered = c.delivered;
    s.Mut().StrandedAtExchange = c.stranded;
    s.Mut().ArrivalTick = 1300;
    s.Mut().ReturnTick = 1600;
    state.Mut().Shipments.Clear();
    state.Mut().Shipments.Add(s);
    state.Mut().Transport.Mut().Legs.Clear();
    if (c.leg) state.Mut().Transport.Mut().Legs.Add(threatened);
    Draw();
    EXPECT_EQ(At(58, 666), c.first);
    EXPECT_EQ(Find(c.first)->Tint, c.attention ? C::Accent : C::Good);
    // Only the start of the second line is compared; the whole line is printed when the check
    // fails.
    EXPECT_EQ(At(58, 686).rfind(c.second, 0), 0u) << At(58, 686);
  }
  // Three lines at most; none at all says so.
  state.Mut().Shipments.Clear();
  for (int i = 0; i < 4; ++i) state.Mut().Shipments.Add(Ref<ShipmentState>::New());
  Draw();
  EXPECT_EQ(At(58, 666 + 92), "RUNNER: 0 food TO HOME");
  EXPECT_EQ(At(58, 666 + 138), "");
  state.Mut().Shipments.Clear();
  Draw();
  EXPECT_EQ(At(58, 666), "NO SHIPMENTS IN TRANSIT");
}

TEST_F(VaultTest, ListedAmountsAndTheGearCard) {
  // Only the company's own listings are summed: timber gives 5 + 2.5 = 7.5, without the 9 of
  // seller "c2". The iron listing has nothing left in it and must not produce a "+0 LISTED".
  World({Listing("L1", "c1", "timber", "5", "1"), Listing("L2", "c1", "timber", "2.5", "2"),
         Listing("L3", "c2", "timber", "9", "1"), Listing("L4", "c1", "iron", "0", "1")});
  state.Mut().Exchange.Set("gold", D("42.5"));
  Draw();
  EXPECT_EQ(At(1000, 430 + 15), "+7.5 LISTED");
  EXPECT_EQ(At(1000, 474 + 15), "");
  EXPECT_EQ(At(1000, 518 + 15), "PURSE");
  EXPECT_TRUE(Shows("42.50"));
  EXPECT_EQ(At(902, 666), "NOTHING WAITING TO BE COLLECTED");

  auto& items = state.Mut().Equipment.Mut().Items;
  // Four own items against three rows: i0 to i2 get a button and i3 is counted as "+1 MORE". The
  // item of "c2" is neither shown nor counted, or the text would say +2.
  for (int i = 0; i < 4; ++i) items.Add(Item("i" + std::to_string(i), "c1", "Exchange"));
  items.Add(Item("x", "c2", "Exchange"));
  Draw();
  EXPECT_TRUE(Control("market.vault.collect-gear.i2"));
  EXPECT_FALSE(Control("market.vault.collect-gear.i3"));
  EXPECT_EQ(At(934, 794), "+1 MORE: SEE CAMP / GEAR");
  EXPECT_EQ(At(934, 670), ZivurUvuv::ItemName(items[0]) + " (Q0)");
  // For gear the route is the whole value of the order: "off-road", or null for the road, which
  // Sent() prints as "(none)".
  game->Market->ExchangeOffRoad = true;
  ClickControl("market.vault.collect-gear.i1");
  EXPECT_EQ(Sent(), "collect-gear|i1|off-road");
  game->PendingCommand.reset();
  game->Market->ExchangeOffRoad = false;
  ClickControl("market.vault.collect-gear.i0");
  EXPECT_EQ(Sent(), "collect-gear|i0|(none)");

  // Gear waits for trading; the purse and resources move at any phase.
  game->PendingCommand.reset();
  state.Mut().Phase = "Preparation";
  ClickControl("market.vault.collect-gear.i0");
  EXPECT_EQ(Sent(), "(nothing)");
  ClickControl("market.vault.collect.gold");
  // The purse holds 42.5, enough for the 10 asked, and the route was set back to the road above,
  // so no suffix follows.
  EXPECT_EQ(Sent(), "collect||gold:10");
}

}  // namespace
}  // namespace Brindlemoor::Testing
