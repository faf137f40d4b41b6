// The GEAR and TRANSFER sections: which home items are spare, picks pruned,
// paging, the weight line and SEND's reasons, the "stock-gear" order; the
// transfer drafts reset on a change of source, the clamps, destinations, the
// runner's trip time by route, SEND TRANSFER's reasons and its exact text, and
// drafts that stay when the order was not taken.
#include <functional>
#include <string>
#include <vector>

#include "DepotTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;

// Puts one intact depot at zone 1 and opens its gear section. The base SetUp runs first because it
// places the company at zone 2, which makes zone 1 a held zone. With a single site the view has no
// other depot to select, and the tests reach it as Sites[0].
class DepotGear : public DepotTest {
 protected:
  void SetUp() override {
    DepotTest::SetUp();
    Site(1);
    camp().DepotSection = 1;
  }
};

// Seven of the eight items are at home or on a troop, and only a, b and c count as spare. Full
// permanent wear, an unknown template, a place on a troop and another owner each rule an item out.
TEST_F(DepotGear, SpareItemsFilteredSortedAndPaged) {
  Item("b", "sword", "HomeDepot");
  Item("a", "sword", "HomeDepot");
  Item("c", "charm", "HomeDepot");
  Item("worn-out", "sword", "HomeDepot").Mut().PermanentWear = 100;
  Item("unknown", "no-such-thing", "HomeDepot");
  Item("worn", "sword", "Troop");
  Item("theirs", "sword", "HomeDepot").Mut().OwnerId = "other";
  Item("stored", "shield", "ForwardDepot", 1);
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "SPARE AT HOME: SELECT TO SEND (3)"));
  EXPECT_TRUE(Has(texts, "STORED HERE (1)"));
  EXPECT_TRUE(Has(texts, "ROUND SHIELD / 5 WT / 100%"));
  EXPECT_TRUE(Has(texts, "[ ] PLAIN IRON CHARM / 0.5 WT / 100%"));
  // Pick numbers follow the sorted list, not the order of adding. The charm comes first although
  // its shown name sorts after ARMING SWORD, and the two swords follow by id, so index 1 is "a".
  TryCamp("camp.depots.gear.pick.1");  // charm, a, b: the first sword
  EXPECT_TRUE(panel().GearPicks.Contains("a"));
  EXPECT_TRUE(Has(Camp(), "[X] ARMING SWORD / 2 WT / 100%"));

  // Three spare items plus eight make eleven, which fill pages of five, five and one.
  for (int i = 0; i < 8; ++i) Item("s" + std::to_string(i), "sword", "HomeDepot");
  texts = Camp();  // eleven spare items
  EXPECT_TRUE(Has(texts, "1/3"));
  // PREV on the first page sends nothing and leaves the page at 0.
  EXPECT_FALSE(Press("gear.prev").Sent);
  Press("gear.prev");
  EXPECT_EQ(panel().GearPage, 0);
  // Three steps forward from page 0 end on page 2, the last one, and the third has no effect.
  Press("gear.next");
  Press("gear.next");
  Press("gear.next");
  EXPECT_EQ(panel().GearPage, 2);
  Camp();
  // The last page holds the eleventh item alone, so it has a pick 0 and no pick 1.
  EXPECT_TRUE(Control("camp.depots.gear.pick.0"));
  EXPECT_FALSE(Control("camp.depots.gear.pick.1"));
  // A page number out of range is brought back when the frame is drawn, so the panel's own field
  // changes too.
  panel().GearPage = -4;
  Camp();
  EXPECT_EQ(panel().GearPage, 0);
}

// Six of the eight stored items get a row and the other two are only counted. The count line takes
// the place of a seventh row: 442 + 22 * 6 = 574.
TEST_F(DepotGear, StoredListShowsSixThenMore) {
  for (int i = 0; i < 8; ++i) Item("d" + std::to_string(i), "charm", "ForwardDepot", 1);
  const auto texts = Camp();
  EXPECT_TRUE(Has(texts, "+2 MORE"));
  EXPECT_EQ(Find(texts, "+2 MORE")->Y, 442 + 22 * 6);
  Item("z", "charm", "ForwardDepot", 2);  // another depot's
  EXPECT_TRUE(Has(Camp(), "STORED HERE (8)"));
}

// Picks are held by item id and checked against the spare list on each draw. Without that, an item
// handed to a troop after being picked could still go out with the order.
TEST_F(DepotGear, PickLeavingHomeDropsOut) {
  auto item = Item("a", "sword", "HomeDepot");
  TryCamp("camp.depots.gear.pick.0");
  ASSERT_TRUE(panel().GearPicks.Contains("a"));
  item.Mut().SetLocation("Troop");
  Camp();
  EXPECT_TRUE(panel().GearPicks.empty());
}

// The steps build on each other: each one removes the reason before it and leaves the next one
// standing, so their order must follow the order in which the panel checks. A new reason belongs
// at the matching place in the list.
TEST_F(DepotGear, SendReasonsInTurn) {
  for (int i = 0; i < 7; ++i) Item("l" + std::to_string(i), "leather-armor", "HomeDepot");
  struct Step {
    std::function<void()> Mend;
    const char* Reason;
  };
  state().Phase = "Preparation";
  const std::vector<Step> steps = {
      {[] {}, "Caravans travel during setup or defense."},
      {[this] { state().Phase = "Defending", state().Sites[0].Mut().Damaged = true; }, "The depot is not operational."},
      {[this] { state().Sites[0].Mut().Damaged = false; }, "Select equipment at the home depot."},
      {[this] {
         for (int i = 0; i < 7; ++i) panel().GearPicks.Add("l" + std::to_string(i));  // 56 weight
       },
       "More than one runner can carry."},
      {[this] {
         panel().GearPicks.Remove("l0");  // 48 weight into 10 of room
         Stock(1, {{"timber", 195_m}});
       },
       "The depot has no room for this."},
      {[this] { state().Logistics.Mut().Depots.Clear(); },
       "No idle Supply runner with a functional carrying frame at home."},
  };
  // A refused SEND shows its reason as the tip and sends no order.
  for (const Step& s : steps) {
    s.Mend();
    const Probe p = Press("gear.send");
    EXPECT_EQ(p.Tip, s.Reason);
    EXPECT_FALSE(p.Sent);
  }
  // Seven armors of 8 weigh 56, over the 50 a runner carries. The depot shows 400 free because the
  // last step removed its stock record.
  panel().GearPicks.Add("l0");
  auto texts = Camp();
  const auto line = Find(texts, "SELECTED 7 / 56 OF 50 CARRY WEIGHT / 400 FREE HERE");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Color, ZivurUvuv::Danger);
  EXPECT_TRUE(Has(texts, "SEND ITEMS"));
}

TEST_F(DepotGear, SendsPicksInOrdinalOrderAndClearsThemOnlyWhenTaken) {
  Runner("r");
  for (const char* id : {"b", "a", "C", "a1"}) Item(id, "charm", "HomeDepot");
  // Picks added before this frame would be lost, since loading the drafts of a newly shown depot
  // empties them.
  Camp();  // the depot's first frame clears the picks
  // The ids go in out of order so that the text of the order proves the sort. Ordinal order puts
  // the capital C before the small letters, and "a" before "a1".
  for (const char* id : {"b", "a1", "C", "a"}) panel().GearPicks.Add(id);
  EXPECT_TRUE(Has(Camp(), "SEND 4 ITEMS"));

  // An order already pending: the click sends nothing and the picks stay.
  game->PendingCommand = Quorvane::Domain::GameCommand();
  Camp();
  Click([&] {
    auto r = *game->Controls.FindCurrent("camp.depots.gear.send");
    return Quorvane::Engine::Point{r.X + 5, r.Y + 5};
  }());
  Camp();
  EXPECT_EQ(panel().GearPicks.Count(), 4u);
  game->PendingCommand.reset();

  // The route is a suffix to the zone in the order's value, here 1:off-road.
  panel().DraftOffRoad = true;
  EXPECT_EQ(Order(Press("gear.send")), "stock-gear | C,a,a1,b | 1:off-road");
  EXPECT_TRUE(panel().GearPicks.empty());
  panel().GearPicks.Add("a");
  EXPECT_TRUE(Has(Camp(), "SEND 1 ITEM"));
}

// Company at zone 4 with intact depots at 1 and 3, so zone 1 is the source at first and zone 3 its
// destination. The tests damage them by index: Sites[0] is zone 1 and Sites[1] is zone 3.
class DepotTransfer : public DepotTest {
 protected:
  void SetUp() override {
    DepotTest::SetUp();
    state().Zone = 4;
    Site(1);
    Site(3);
    camp().DepotSection = 2;
  }
};

TEST_F(DepotTransfer, DestinationsAndDraftsOfOneSource) {
  Site(2, true);  // damaged: no destination
  Site(4);
  Stock(1, {{"food", 25_m}});
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "FROM ZONE 1 TO"));
  // With no choice made yet, the target is the first intact depot other than the source. Zone 2 is
  // nearer but damaged.
  EXPECT_EQ(panel().TransferTarget, 3);
  EXPECT_TRUE(Control("camp.depots.transfer.to.4"));
  EXPECT_FALSE(Control("camp.depots.transfer.to.2"));
  TryCamp("camp.depots.transfer.to.4");
  EXPECT_EQ(panel().TransferTarget, 4);

  // The buttons move food by 10 and stop at what the depot holds: 10, 20, then 25 instead of 30.
  // One step down from there gives 15.
  Press("transfer.food.up");
  Press("transfer.food.up");
  Press("transfer.food.up");  // stops at the 25 held
  EXPECT_EQ(panel().TransferAmounts.GetOr("food", 0_m), 25_m);
  Press("transfer.food.down");
  EXPECT_EQ(panel().TransferAmounts.GetOr("food", 0_m), 15_m);
  Press("transfer.food.all");
  EXPECT_EQ(panel().TransferAmounts.GetOr("food", 0_m), 25_m);
  state().Logistics.Mut().Depots[0].Mut().Stock.Set("food", 7_m);  // the stock shrinks
  // Drawing the frame cuts a draft down to the stock that is left, so 25 becomes 7.
  Camp();
  EXPECT_EQ(panel().TransferAmounts.GetOr("food", 0_m), 7_m);

  // Another source: the drafts start over.
  panel().TransferItems.Add("x");
  TryCamp("camp.depots.zone.3");
  Camp();
  EXPECT_EQ(panel().TransferSource, 3);
  EXPECT_EQ(panel().TransferAmounts.GetOr("food", 0_m), 0_m);
  EXPECT_TRUE(panel().TransferItems.empty());
  // Zone 4 was chosen before and would still be a valid destination, so a target of 1 shows that
  // the choice was reset and not carried over.
  EXPECT_EQ(panel().TransferTarget, 1);
}

TEST_F(DepotTransfer, NoOtherIntactDepot) {
  state().Sites[1].Mut().Damaged = true;
  const auto texts = Camp();
  EXPECT_TRUE(Has(texts, "NO OTHER INTACT DEPOT: BUILD ONE IN ANOTHER HELD ZONE TO TRANSFER STOCK BETWEEN THEM."));
  EXPECT_TRUE(Contains(texts, " / NO DESTINATION / "));
  EXPECT_EQ(Press("transfer.send").Tip, "No other intact depot.");
}

TEST_F(DepotTransfer, RunnerTextGivesTheTripTimeOfTheRoute) {
  Runner("p").Mut().Name = "Pell";
  Post("p", 1);
  Stock(1, {{"food", 10_m}});
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "LOAD 0/50 / 400 FREE AT ZONE 3 / CARRIED BY Pell OVER 20 S (ROAD), BACK TO ITS POST"));
  EXPECT_EQ(Find(texts, "LOAD ")->Color, ZivurUvuv::Dim);
  panel().DraftOffRoad = true;
  texts = Camp();
  EXPECT_TRUE(Has(texts, "LOAD 0/50 / 400 FREE AT ZONE 3 / CARRIED BY Pell OVER 30 S (OFF-ROAD), BACK TO ITS POST"));
  // The runner keeps its post while on a trip; the assignment alone tells that it is away.
  Post("p", 1, "transfer");
  EXPECT_TRUE(Contains(Camp(), " / Pell IS AWAY ON A TRIP"));
  // The troop still has its "transfer" assignment here. The post record decides whether the depot
  // has a runner.
  state().Logistics.Mut().Posts.Clear();
  texts = Camp();
  EXPECT_EQ(Find(texts, "LOAD ")->Text,
            "LOAD 0/50 / 400 FREE AT ZONE 3 / NO RUNNER POSTED HERE: POST ONE TO CARRY TRANSFERS");
  EXPECT_EQ(Find(texts, "LOAD ")->Color, ZivurUvuv::Accent);
}

TEST_F(DepotTransfer, SendReasonsInTurn) {
  // The runner must come before the stored armor: its carrying frame is then Items[0], whose
  // durability the steps below change.
  auto runner = Runner("p");
  Stock(1, {{"iron", 30_m}});
  Item("st", "leather-armor", "ForwardDepot", 1);
  struct Step {
    std::function<void()> Mend;
    const char* Reason;
  };
  state().Phase = "Recovering";
  // Each step mends the reason above it. The load is first 15 iron at 3 plus an armor of 8, 53
  // against a limit of 50. Without the armor it is 45, which the runner can carry, but 180 timber
  // at 2 leave only 40 of the 400 free at zone 3.
  const std::vector<Step> steps = {
      {[] {}, "Caravans travel during setup or defense."},
      {[this] { state().Phase = "Setup", state().Sites[0].Mut().Damaged = true; }, "The depot is not operational."},
      {[this] { state().Sites[0].Mut().Damaged = false, state().Sites[1].Mut().Damaged = true; },
       "No other intact depot."},
      {[this] { state().Sites[1].Mut().Damaged = false; }, "Post a Supply runner here first."},
      {[this] { Post("p", 1, "transfer"); }, "The posted runner is away."},
      {[this] {
         Post("p", 1);
         state().Equipment.Mut().Items[0].Mut().Durability = 0;
       },
       "The posted runner needs a functional carrying frame."},
      {[this] { state().Equipment.Mut().Items[0].Mut().Durability = 100; }, "Choose goods or equipment to move."},
      {[this] {
         panel().TransferAmounts.Set("iron", 15_m);  // 45
         panel().TransferItems.Add("st");            // + 8
       },
       "More than one runner can carry."},
      {[this] {
         panel().TransferItems.Clear();
         Stock(3, {{"timber", 180_m}});  // 40 of room for 45
       },
       "The destination has no room for this."},
  };
  for (const Step& s : steps) {
    s.Mend();
    const Probe p = Press("transfer.send");
    EXPECT_EQ(p.Tip, s.Reason);
    EXPECT_FALSE(p.Sent);
  }
  const auto texts = Camp();
  // The load line also turns red when only the destination is too full: 45 is within the carry
  // limit.
  EXPECT_EQ(Find(texts, "LOAD ")->Color, ZivurUvuv::Danger);
}

TEST_F(DepotTransfer, SendsTheTransferTextAndClearsDraftsOnlyWhenTaken) {
  Runner("p");
  Post("p", 1);
  // The load stays far below 50: 12.5 food, 10 medical at 0.01 and two charms at 0.5 make 13.6.
  Stock(1, {{"food", 12.5_m}, {"medical", 30_m}});
  Item("s2", "charm", "ForwardDepot", 1);
  Item("S1", "charm", "ForwardDepot", 1);
  Camp();
  Press("transfer.food.all");
  Press("transfer.medical.up");
  // The items are picked in reverse, yet the order lists S1 before s2.
  TryCamp("camp.depots.transfer.item.1");  // s2 (S1 sorts first)
  TryCamp("camp.depots.transfer.item.0");
  panel().DraftOffRoad = true;

  game->Online = false;  // offline: nothing goes out, the drafts stay
  Camp();
  Click([&] {
    auto r = *game->Controls.FindCurrent("camp.depots.transfer.send");
    return Quorvane::Engine::Point{r.X + 5, r.Y + 5};
  }());
  Camp();
  // Back online before the real press, or the order below could not go out.
  game->Online = true;
  EXPECT_EQ(panel().TransferItems.Count(), 2u);
  EXPECT_EQ(panel().TransferAmounts.GetOr("food", 0_m), 12.5_m);

  // The value is JSON with a fixed order of keys. Goods that were not chosen are written as 0 and
  // not left out, and 12.5 keeps its fraction.
  EXPECT_EQ(
      Order(Press("transfer.send")),
      R"(transfer-stock | 1 | {"to":3,"food":12.5,"gold":0,"medical":10,"timber":0,"iron":0,"items":["S1","s2"],"route":"off-road"})");
  EXPECT_TRUE(panel().TransferItems.empty());
  EXPECT_TRUE(panel().TransferAmounts.empty());
  // Only the goods and items are cleared; the destination stays for the next transfer.
  EXPECT_EQ(panel().TransferTarget, 3);
}

}  // namespace
}  // namespace Brindlemoor::Testing
