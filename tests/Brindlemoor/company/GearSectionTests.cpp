// The GEAR section: the list's filter, order, count line and wheel; the troop
// block reasons and the equip reasons with their orders; the comparison line's
// colour; repair costs; the company controls' values; the trade rules, price
// steps and the supplier's wrap and reasons; the work-in-progress lines; and an
// item whose template the catalogue lacks.
#include <cmath>
#include <limits>

#include "Brindlemoor/company/EquipSlots.h"
#include "Brindlemoor/company/GearRules.h"
#include "Brindlemoor/company/GearSection.h"
#include "CompanyScreenTestSupport.h"
#include "Quorvane.Content/EquipmentContent.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TroopState;
using namespace Quorvane::Core::Literals;

// Fixture with the game on its gear tab. A test fills the company through AddTroop and AddItem,
// sets the section's fields or places a click, and then draws; the click takes effect in that
// draw, so ClickAt comes before Draw and Sent after it. Rules that need no screen are called
// directly on GearRules and EquipSlots.
class Gear : public CompanyScreenTest {
 protected:
  // The base set-up has to run first, because the next line already uses the game object.
  void SetUp() override {
    CompanyScreenTest::SetUp();
    game->Tab = GameTab::Gear;
  }
  // The game's own section, not a copy, so a field set through it, such as GearSlot or
  // SelectedItemId, is what the next draw uses and may change.
  GearSection& View() { return *game->GearView; }
  void Draw() {
    Run([this](ScreenContext& ctx) { View().Draw(ctx); });
  }
  // Asks the section for its list without drawing, so the result holds the ids in list order and
  // does not depend on how many rows fit on the screen.
  std::vector<std::string> ListIds() {
    ScreenContext ctx = game->Screens();
    std::vector<std::string> ids;
    for (const auto& item : View().GearList(ctx, game->Selected())) ids.push_back(item->Id.Get());
    return ids;
  }
};

// The ids are chosen so that sorting by id would give another order. Home items that can be placed
// come first, by rising wear: b-home at 0, then z-home-worn at 40. Home items that cannot be
// placed follow, with h-nan ahead of c-home-out, and a-exchange is last despite its name. The
// sword that the selected troop already wears is left out.
TEST_F(Gear, ListKeepsTheSlotsCandidatesPlaceableFirstThenHomeThenElsewhere) {
  AddTroop("t1", "shield-bearer");
  game->SelectedId = "t1";
  AddItem("z-home-worn", "sword", "HomeDepot", [](EquipmentItem& i) { i.PermanentWear = 40; });
  AddItem("a-exchange", "sword", "Exchange");
  AddItem("b-home", "sword");
  AddItem("c-home-out", "sword", "HomeDepot", [](EquipmentItem& i) { i.PermanentWear = 100; });
  AddItem("d-worn-by-t1", "sword", "Troop", [](EquipmentItem& i) { i.SetTroopId("t1"), i.Slot = "main-hand"; });
  AddItem("e-bow", "bow");             // not for a shield bearer
  AddItem("f-shield", "shield");       // another slot
  AddItem("g-unknown", "moon-lance");  // the catalogue lacks it
  AddItem("h-nan", "sword", "HomeDepot", [](EquipmentItem& i) { i.PermanentWear = std::nan(""); });
  // A NaN wear is not below 100 (not placeable) and sorts before every number.
  EXPECT_EQ(ListIds(), (std::vector<std::string>{"b-home", "z-home-worn", "h-nan", "c-home-out", "a-exchange"}));

  // AllGear lifts every filter, including those for the slot, the job and the catalogue, so all
  // nine items added above are listed, even the one the troop wears.
  View().AllGear = true;
  const auto all = ListIds();
  EXPECT_EQ(all.size(), 9u);
  EXPECT_NE(std::find(all.begin(), all.end(), "g-unknown"), all.end());
  Draw();  // the unknown template is listed, unplaceable, without a note
  EXPECT_TRUE(Shows("moon-lance"));
  EXPECT_TRUE(Shows("Home depot / Q0 / 100%"));
  EXPECT_TRUE(Starting("Worn by Ada t1 / Q0 / 100% / 1 damage").has_value());
  EXPECT_TRUE(Shows("Home depot / Q0 / 100% / 1 damage / not for this job"));  // the bow
}

// With no troop there is no job to filter by, so the sword is still listed for the main hand, but
// its row is drawn in the dim colour. An empty list shows a sentence that names the slot in place
// of rows.
TEST_F(Gear, WithoutATroopTheTitleAsksForOneAndNothingIsPlaceable) {
  AddItem("s1", "sword");
  Draw();
  EXPECT_TRUE(Shows("SELECT A TROOP"));
  EXPECT_TRUE(Shows("FOR MAIN HAND"));
  EXPECT_TRUE(Shows("1 item"));
  EXPECT_EQ(Find("Home depot / Q0 / 100% / 1 damage")->Tint, ZivurUvuvConstants::Dim);
  View().GearSlot = "off-hand";
  Draw();
  EXPECT_TRUE(Starting("No other owned gear for this job fits the off hand.").has_value());
}

// Ten rows fit, so the scroll runs from 0 to the number of items less ten. With 10 items it cannot
// leave 0; with 11 it can reach 1, which shows rows 2 to 11, and a further step stays there. A
// negative step moves down the list.
TEST_F(Gear, CountLineAndWheelStopAtTheEnds) {
  AddTroop("t1", "shield-bearer");
  game->SelectedId = "t1";
  for (int i = 0; i < 10; ++i) AddItem("s" + std::to_string(i), "sword");
  // The pointer is put over the rows first, because the section ignores the wheel elsewhere.
  const auto wheel = [this](int step) {
    game->Canvas->Pointer = {900, 400};
    ScreenContext ctx = game->Screens();
    View().Scroll(ctx, step);
  };
  Draw();
  EXPECT_TRUE(Shows("10 items"));
  wheel(-120);
  EXPECT_EQ(View().GearScroll, 0);
  AddItem("s10", "sword");
  Draw();
  EXPECT_TRUE(Shows("1-10 of 11, scroll for more"));
  wheel(-1);
  Draw();
  EXPECT_TRUE(Shows("2-11 of 11, scroll for more"));
  wheel(-1);
  EXPECT_EQ(View().GearScroll, 1);
  // The step below is positive and would bring the scroll back to 0. That it stays at 1 shows that
  // the pointer's place decides.
  game->Canvas->Pointer = {700, 400};  // off the rows
  ScreenContext ctx = game->Screens();
  View().Scroll(ctx, 1);
  EXPECT_EQ(View().GearScroll, 1);
}

// Several rows break more than one rule, so the expected text also fixes which reason wins. The
// order is company defeated, troop fallen, on tour, in training, in combat, no runner. The second
// row, for instance, is both fallen and in training and must report the fall. A row without a
// reason expects nullopt, which means the troop's gear may be changed.
TEST_F(Gear, TroopBlockReasonsInOrder) {
  struct Case {
    std::string phase;
    std::function<void(TroopState&)> troop;
    double enemyHealth, enemyAt;
    bool runner;
    std::optional<std::string> reason;
  };
  // For a troop at Cell 2, a living enemy at 32 still counts as combat and one at 32.5 does not;
  // an enemy with no health never blocks, even at 10. The last row leaves Cell at its default:
  // there neither an enemy at 5 nor the lack of a runner matters.
  const std::vector<Case> cases = {
      {"Defeated", [](TroopState& t) { t.Health = 0; }, 0, 50, true, "The company is defeated."},
      {"Defending", [](TroopState& t) { t.Health = 0, t.TrainingJobId = "archer"; }, 0, 50, true,
       "This troop has fallen."},
      {"Defending", [](TroopState& t) { t.TourUntilTick = 5, t.TrainingJobId = "archer"; }, 0, 50, true,
       "Away on a national tour."},
      {"Defending", [](TroopState& t) { t.TrainingJobId = "archer"; }, 0, 50, true, "In training."},
      {"Defending", [](TroopState& t) { t.Cell = 2; }, 10, 32, true, "The squad is in combat."},
      {"Defending", [](TroopState& t) { t.Cell = 2; }, 10, 32.5, true, std::nullopt},
      {"Defending", [](TroopState& t) { t.Cell = 2; }, 0, 10, true, std::nullopt},
      {"Defending", [](TroopState& t) { t.Cell = 2; }, 0, 10, false,
       "Away from home: an idle supply runner must carry the swap."},
      {"Defending", [](TroopState&) {}, 10, 5, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // State and troop are built anew for each row, so no phase, enemy or training carries over to
    // the next.
    Quorvane::Domain::CompanyState s;
    s.Phase = c.phase;
    auto enemy = Quorvane::Core::Ref<Quorvane::Domain::EnemyState>::New();
    enemy.Mut().Health = c.enemyHealth;
    // Both 32 and 32.5 are exact as float, so the narrowing does not shift the boundary under
    // test.
    enemy.Mut().Position = static_cast<float>(c.enemyAt);
    s.Enemies.Add(enemy);
    TroopState t;
    c.troop(t);
    EXPECT_EQ(GearRules::TroopBlockReason(s, t, c.runner), c.reason) << c.phase << " " << c.enemyAt;
  }
}

TEST_F(Gear, EquipReasonsAndTheOrdersOfTheSlotPanel) {
  auto troop = AddTroop("t1", "shield-bearer");
  game->SelectedId = "t1";
  AddItem("worn-sword", "sword", "Troop", [](EquipmentItem& i) { i.SetTroopId("t1"), i.Slot = "main-hand"; });
  AddItem("sword", "sword");
  AddItem("at-exchange", "sword", "Exchange");
  AddItem("worn-out", "sword", "HomeDepot", [](EquipmentItem& i) { i.PermanentWear = 100; });
  AddItem("bow", "bow");
  AddItem("pike", "pike");
  AddItem("shield", "shield");
  AddItem("unknown", "moon-lance");
  ScreenContext ctx = game->Screens();
  // Looks the item up at each call, so the changes made to the troop's job and to the deliveries
  // further down are seen by the same lambda.
  const auto reason = [&](const std::string& id) {
    for (const auto& item : state->Equipment->Items)
      if (item->Id == id) return EquipSlots::EquipReason(ctx, troop, item, std::nullopt);
    // A text no rule returns, so a mistyped id cannot pass for an item without a reason.
    return std::optional<std::string>("(no item)");
  };
  EXPECT_EQ(reason("sword"), std::nullopt);
  EXPECT_EQ(reason("worn-sword"), "Only items at the home depot can be equipped.");
  EXPECT_EQ(reason("at-exchange"), "Only items at the home depot can be equipped.");
  EXPECT_EQ(reason("worn-out"), "Permanently worn out.");
  EXPECT_EQ(reason("bow"), "Not usable by a shield bearer.");
  EXPECT_EQ(reason("unknown"), "This item is not in the catalogue.");
  EXPECT_EQ(reason("shield"), std::nullopt);
  // The pike needs two conditions at once: a job that may use it, or the job reason could hide the
  // one wanted, and a filled off hand. The job is set back afterwards, as the sword and the orders
  // below belong to a shield bearer.
  AddItem("worn-shield", "shield", "Troop", [](EquipmentItem& i) { i.SetTroopId("t1"), i.Slot = "off-hand"; });
  troop.Mut().JobId = "pikeman";
  EXPECT_EQ(reason("pike"), "A two-handed weapon needs the off hand free.");
  troop.Mut().JobId = "shield-bearer";
  // A delivery blocks the whole slot of its troop, whichever item it carries: the sword had no
  // reason against it a few lines above.
  auto delivery = Quorvane::Core::Ref<Quorvane::Domain::GearDelivery>::New();
  delivery.Mut().TroopId = "t1";
  delivery.Mut().Slot = "main-hand";
  state->Equipment.Mut().Deliveries.Add(delivery);
  EXPECT_EQ(reason("sword"), "A delivery for this slot is on the way.");
  // Items[1] is the home sword, which the delivery blocks as well. The reason passed in for the
  // troop still comes back, so it goes before the item's own reasons.
  EXPECT_EQ(EquipSlots::EquipReason(ctx, troop, state->Equipment->Items[1], std::string("In training.")),
            "In training.");
  state->Equipment.Mut().Deliveries.Clear();

  // Equip away from home with the off-road swap route.
  state.Mut().Zone = 2;
  // The route belongs to the section, not to an item, so the same choice is added to both the
  // equip and the unequip order below.
  game->GearView->SwapOffRoad = true;
  View().SelectedItemId = "sword";
  Draw();
  EXPECT_TRUE(Enabled("EQUIP TO MAIN HAND"));
  ClickAt(400, 690);
  Draw();
  EXPECT_EQ(Sent(), "equip|sword|t1:main-hand:off-road");
  // Cleared so that the next Sent can only show the unequip order and not the equip order left
  // from before.
  game->PendingCommand.reset();
  ClickAt(760, 270 + 13 + 10);  // UNEQUIP of the main hand
  Draw();
  EXPECT_EQ(Sent(), "unequip|t1|main-hand:off-road");
  game->PendingCommand.reset();
  // In zone 0 the same click sends the order without a route, although SwapOffRoad is still true,
  // and the route button is gone. The flag has an effect only away from home.
  state.Mut().Zone = 0;
  ClickAt(760, 270 + 13 + 10);
  Draw();
  EXPECT_EQ(Sent(), "unequip|t1|main-hand");
  EXPECT_FALSE(Shows("ROUTE: OFF-ROAD"));
}

// Only a real change of slot resets the selection: a click on the slot already chosen keeps the
// sword. Moving to the off hand must clear both item and scroll, since they refer to the list of
// the old slot.
TEST_F(Gear, ChoosingAnotherSlotClearsTheItemAndScroll) {
  AddTroop("t1", "shield-bearer");
  game->SelectedId = "t1";
  AddItem("sword", "sword");
  View().SelectedItemId = "sword";
  View().GearScroll = 3;
  ClickAt(400, 270 + 5);  // the main hand, already chosen
  Draw();
  EXPECT_EQ(View().SelectedItemId, "sword");
  ClickAt(400, 340 + 5);  // the off hand
  Draw();
  EXPECT_EQ(View().GearSlot, "off-hand");
  EXPECT_EQ(View().SelectedItemId, "");
  EXPECT_EQ(View().GearScroll, 0);
  // An item the company no longer owns leaves the panels.
  View().SelectedItemId = "sold";
  // Drawing itself drops a selected id that no owned item has, so the panels do not go on offering
  // orders for it.
  Draw();
  EXPECT_EQ(View().SelectedItemId, "");
}

// Both items share a template, so its stats cancel out and only the changed Protection remains as
// the difference. The sign picks the colour: none is dim, a gain is good, a loss is danger.
TEST_F(Gear, ComparisonLineColour) {
  auto troop = AddTroop("t1", "shield-bearer");
  AddItem("worn", "leather-armor", "Troop", [](EquipmentItem& i) { i.SetTroopId("t1"), i.Slot = "armor"; });
  struct Case {
    std::function<void(EquipmentItem&)> change;
    std::string text;
    ZivurUvuvConstants::Color colour;
  };
  const std::vector<Case> cases = {
      {[](EquipmentItem&) {}, "Against worn Padded leather armor: no stat change", ZivurUvuvConstants::Dim},
      {[](EquipmentItem& i) { i.Protection = 1; }, "Against worn Padded leather armor: +1 armor",
       ZivurUvuvConstants::Good},
      {[](EquipmentItem& i) { i.Protection = -0.2; }, "Against worn Padded leather armor: -0.2 armor",
       ZivurUvuvConstants::Danger},
  };
  ScreenContext ctx = game->Screens();
  for (const Case& c : cases) {
    // The new item is never added to the company; Compare works on the item it is handed and finds
    // the worn one itself.
    auto item = Quorvane::Core::Ref<EquipmentItem>::New();
    item.Mut().Id = "new";
    item.Mut().TemplateId = "leather-armor";
    c.change(item.Mut());
    const auto line = EquipSlots::Compare(ctx, troop, item);
    // An ASSERT, because the checks after it dereference the line.
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->Text, c.text);
    EXPECT_EQ(line->Colour, c.colour) << c.text;
  }
  // The worn item itself has nothing to compare with.
  EXPECT_FALSE(EquipSlots::Compare(ctx, troop, state->Equipment->Items[0]).has_value());
}

// The price is one gold for each ten points missing, rounded up and at least 1: 25 gives 2.5 and
// so 3, 30 gives exactly 3, and 31 gives 3.1 and so 4. NaN also ends at the minimum, and infinity
// gives a large but finite price.
TEST_F(Gear, RepairCostsAndButton) {
  const std::vector<std::pair<double, int>> costs = {{0.5, 1}, {25, 3}, {30, 3}, {31, 4}, {0, 1}, {std::nan(""), 1}};
  for (const auto& [missing, gold] : costs) EXPECT_EQ(GearRules::RepairCost(missing), Decimal(gold)) << missing;
  EXPECT_EQ(GearRules::RepairCost(std::numeric_limits<double>::infinity()), 100000000000000000000000000_m);

  AddTroop("t1", "shield-bearer");
  game->SelectedId = "t1";
  // A durability of 75 leaves 25 missing, which is the 3 gold on the button. The home depot pays:
  // 2 gold leave the button disabled, and exactly 3 are enough.
  AddItem("sword", "sword", "HomeDepot", [](EquipmentItem& i) { i.Durability = 75; });
  state.Mut().Depot.Set("gold", 2);
  View().SelectedItemId = "sword";
  Draw();
  EXPECT_TRUE(Shows("REPAIR (3 GOLD)"));
  EXPECT_FALSE(Enabled("REPAIR (3 GOLD)"));
  EXPECT_TRUE(Shows("Home depot / quality 0 / 75% durability / 0% wear"));
  state.Mut().Depot.Set("gold", 3);
  ClickAt(700, 690);
  Draw();
  EXPECT_EQ(Sent(), "repair|sword|");
}

// Each control sends the opposite of the present setting, so its value depends on the state at the
// click. With both allowances above zero the inputs button sends 0:0; in the last row, where only
// timber is allowed, it still sends 5:5.
TEST_F(Gear, CompanyControlValues) {
  AddTroop("t1", "shield-bearer");
  game->SelectedId = "t1";
  auto smithing = Quorvane::Core::Ref<Quorvane::Domain::SmithingState>::New();
  // The state and the local handle refer to the same object, so the changes in the loop reach the
  // section without being stored again.
  state->Equipment.Mut().Smithing = smithing;
  struct Case {
    bool rapid;
    Decimal iron, timber;
    std::string rapidValue, inputsValue;
  };
  const std::vector<Case> cases = {
      {false, 0, 0, "rapid-service:on", "extra-inputs:5:5"},
      {true, 2.5_m, 1, "rapid-service:off", "extra-inputs:0:0"},
      {false, 0, 3, "rapid-service:on", "extra-inputs:5:5"},
  };
  for (const Case& c : cases) {
    smithing.Mut().RapidService = c.rapid;
    smithing.Mut().ExtraIronAllowance = c.iron;
    smithing.Mut().ExtraTimberAllowance = c.timber;
    // Each of the two orders needs an empty place, or Sent could show the one from the click
    // before.
    game->PendingCommand.reset();
    ClickAt(600, 730);
    Draw();
    EXPECT_EQ(Sent(), "smithing-permission||" + c.rapidValue);
    game->PendingCommand.reset();
    ClickAt(720, 730);
    Draw();
    EXPECT_EQ(Sent(), "smithing-permission||" + c.inputsValue);
  }
}

// A home-use item that is also worn out reports the home-use text, so that rule goes first.
// Starter gear is recognised in two ways, by the troop it is meant for or by its template id. Wear
// blocks trade only from 100, so 99.96 may still be sold.
TEST_F(Gear, TradeRulesPriceStepsAndOrders) {
  struct Case {
    std::function<void(EquipmentItem&)> change;
    bool tradeable;
    std::string status;
  };
  const std::vector<Case> cases = {
      {[](EquipmentItem&) {}, true, "USED GEAR CAN BE SOLD. BUYERS MUST COLLECT IT."},
      {[](EquipmentItem& i) { i.HomeUseOnly = true, i.PermanentWear = 100; }, false,
       "HOME-USE AID: CANNOT EXPORT OR SELL"},
      {[](EquipmentItem& i) { i.StarterForTroopId = "t1"; }, false,
       "SELECT A JOB TO UNPACK STARTER GEAR BEFORE TRADING"},
      {[](EquipmentItem& i) { i.TemplateId = "starter-tool"; }, false,
       "SELECT A JOB TO UNPACK STARTER GEAR BEFORE TRADING"},
      {[](EquipmentItem& i) { i.PermanentWear = 100; }, false, "PERMANENTLY WORN OUT: CANNOT TRADE"},
      {[](EquipmentItem& i) { i.PermanentWear = 99.96; }, true, "USED GEAR CAN BE SOLD. BUYERS MUST COLLECT IT."},
  };
  for (const Case& c : cases) {
    EquipmentItem item;
    item.TemplateId = "sword";
    c.change(item);
    EXPECT_EQ(GearRules::Tradeable(item), c.tradeable) << c.status;
    EXPECT_EQ(GearRules::TradeStatus(item), c.status);
  }
  // The result is held between 0.1 and 1000000: 10 less 10 would be 0 and becomes 0.1, and 999995
  // plus 10 would pass the top and stops there. The prices are Decimal, so 10.1 less 10 is exactly
  // 0.1.
  const std::vector<std::tuple<Decimal, Decimal, Decimal>> steps = {
      {10, -10, 0.1_m},      {0.1_m, -0.1_m, 0.1_m},    {10, 0.1_m, 10.1_m},
      {999995, 10, 1000000}, {1000000, 0.1_m, 1000000}, {10.1_m, -10, 0.1_m},
  };
  for (const auto& [price, step, next] : steps) {
    EXPECT_EQ(GearRules::StepPrice(price, step), next) << price.ToString() << " " << step.ToString();
  }

  View().GearTrade = true;
  AddItem("sword", "sword", "Exchange", [](EquipmentItem& i) { i.PermanentWear = 99.96; });
  View().SelectedItemId = "sword";
  ClickAt(560, 450);  // -10
  Draw();
  EXPECT_EQ(View().SalePrice, 0.1_m);
  // The panel rounds the wear of 99.96 to 100.0%, but the trade rule uses the unrounded value, so
  // the item can still be listed below.
  EXPECT_TRUE(Shows("Exchange / DUR 100.0% / WEAR 100.0% / Q0"));
  ClickAt(700, 450);  // +.1
  Draw();
  // The first draw takes the click and changes the price; the second records a frame that starts
  // from the new price, 0.1 plus 0.1.
  Draw();
  EXPECT_TRUE(Shows("SALE PRICE 0.2 GOLD"));
  ClickAt(400, 500);
  Draw();
  EXPECT_EQ(Sent(), "list-gear|sword|0.2");
  EXPECT_FALSE(Enabled("SEND TO EXCHANGE"));
}

// During preparation nothing may be listed, collected or bought, but a collection can already be
// put in the queue.
TEST_F(Gear, PreparationBlocksTradeButNotTheQueue) {
  state.Mut().Phase = "Preparation";
  View().GearTrade = true;
  AddItem("sword", "sword", "Exchange");
  View().SelectedItemId = "sword";
  // Far more than the 12 gold asked, so a lack of gold cannot be what disables the buy button.
  state.Mut().Exchange.Set("gold", 500);
  Draw();
  EXPECT_FALSE(Enabled("LIST SELECTED ITEM"));
  EXPECT_FALSE(Enabled("COLLECT TO HOME"));
  EXPECT_TRUE(Enabled("QUEUE COLLECT"));
  EXPECT_FALSE(Enabled("BUY (12 GOLD)"));
  EXPECT_EQ(GearRules::BuyReason(*state, *GearRules::SupplierCatalogue()[0]), "Trading starts with defense.");
  EXPECT_EQ(GearRules::CollectReason(*state, state->Equipment->Items[0], true), "Trading starts with defense.");
  // Without an item the request to select one comes back even in this phase, so that check goes
  // before the one for the phase.
  EXPECT_EQ(GearRules::CollectReason(*state, {}, true), "Select an item held at the exchange.");
  ClickAt(650, 550);
  Draw();
  EXPECT_EQ(Sent(), "queue-work||collect-gear:sword");
}

// WrapIndex steps round both ends: back from 0 gives the last entry, and forward from the last
// gives 0. An index already past the end, such as n + 5, is brought to the last entry, and an
// empty catalogue gives 0 for every step.
TEST_F(Gear, SupplierWrapsAndExplainsItsReasons) {
  const auto& catalogue = GearRules::SupplierCatalogue();
  // An ASSERT, because the first entry is read further down and n - 1 has to be a valid index.
  ASSERT_FALSE(catalogue.empty());
  for (const auto* t : catalogue) EXPECT_FALSE(t->Id.starts_with("starter-")) << t->Id;
  const int n = static_cast<int>(catalogue.size());
  EXPECT_EQ(GearRules::WrapIndex(0, -1, catalogue.size()), n - 1);
  EXPECT_EQ(GearRules::WrapIndex(n - 1, 1, catalogue.size()), 0);
  EXPECT_EQ(GearRules::WrapIndex(n + 5, 0, catalogue.size()), n - 1);
  for (int delta : {-1, 0, 1}) EXPECT_EQ(GearRules::WrapIndex(3, delta, 0), 0);  // an empty catalogue

  View().GearTrade = true;
  // One gold short of the price of 12, so the button is disabled and the reason names what the
  // exchange holds. With exactly 12 the purchase goes through.
  state.Mut().Exchange.Set("gold", 11);
  ClickAt(370, 640);  // "<" from the first: the last
  Draw();
  EXPECT_EQ(View().SupplierIndex, n - 1);
  View().SupplierIndex = 0;
  Draw();
  EXPECT_TRUE(Shows("Main hand / 1 damage"));
  EXPECT_FALSE(Enabled("BUY (12 GOLD)"));
  EXPECT_EQ(GearRules::BuyReason(*state, *catalogue[0]), "The exchange holds 11 gold.");
  state.Mut().Exchange.Set("gold", 12);
  ClickAt(400, 720);
  Draw();
  EXPECT_EQ(Sent(), "buy-gear||sword");
  // A kit without stats shows its slot alone.
  for (int i = 0; i < n; ++i) {
    // Found by its id, so the catalogue's order may change. If the id were gone, the index would
    // stay at 0 and the text expected below would not appear.
    if (catalogue[static_cast<std::size_t>(i)]->Id == "carrying-frame") View().SupplierIndex = i;
  }
  Draw();
  EXPECT_TRUE(Shows("Main hand, two hands"));
}

// With 19 orders waiting there is room for one more; with 20 the limit is reported. The last order
// added is for this very sword, and its message wins over the limit, which still applies with 21.
TEST_F(Gear, QueueReasonsAtTheLimit) {
  auto item = AddItem("sword", "sword", "Exchange");
  auto queue = Quorvane::Core::Ref<Quorvane::Domain::WorkQueueState>::New();
  state.Mut().WorkQueue = queue;
  for (int i = 0; i < 19; ++i) queue.Mut().Orders.Add(Quorvane::Core::Ref<Quorvane::Domain::QueuedWork>::New());
  EXPECT_EQ(GearRules::QueueReason(*state, item), std::nullopt);
  queue.Mut().Orders.Add(Quorvane::Core::Ref<Quorvane::Domain::QueuedWork>::New());
  EXPECT_EQ(GearRules::QueueReason(*state, item), "At most 20 orders can wait in the queue.");
  auto mine = Quorvane::Core::Ref<Quorvane::Domain::QueuedWork>::New();
  mine.Mut().Kind = "collect-gear";
  mine.Mut().Subject = "sword";
  queue.Mut().Orders.Add(mine);
  EXPECT_EQ(GearRules::QueueReason(*state, item), "Already queued for collection.");
}

// Crafts come before deliveries. With the shown tick at 0, 650 ticks read as 01:05 and 600 as
// 01:00, ten ticks to the second. One craft and three deliveries make four lines; the limit of 2
// passed to DrawGearQueue leaves two of them and a last line counting the other two.
TEST_F(Gear, WorkInProgressShowsTheFirstLinesAndTheRest) {
  game->ShownTick = 0;
  AddItem("s1", "sword");
  auto craft = Quorvane::Core::Ref<Quorvane::Domain::CraftOrder>::New();
  craft.Mut().TemplateId = "sword";
  craft.Mut().CompletesTick = 650;
  state->Equipment.Mut().Crafts.Add(craft);
  for (int i = 0; i < 3; ++i) {
    auto d = Quorvane::Core::Ref<Quorvane::Domain::GearDelivery>::New();
    // Only the first delivery names an item the company owns. The other two show that an unknown
    // id is printed as it stands, where the item's name would be.
    d.Mut().ItemId = i == 0 ? "s1" : "gone";
    d.Mut().ArrivalTick = 600;
    state->Equipment.Mut().Deliveries.Add(d);
  }
  Run([](ScreenContext& ctx) { GearSection::DrawGearQueue(ctx, 353, 760, 2); });
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text, "Forging Arming sword, done in 01:05");
  EXPECT_EQ(texts[1].Text, "equip Arming sword: arrives in 01:00");
  EXPECT_EQ(texts[2].Text, "+2 more in progress");
  ScreenContext ctx = game->Screens();
  // GearQueueLines returns the lines without the limit, so the second delivery, which the drawing
  // above only counted, can be read here.
  EXPECT_EQ(GearSection::GearQueueLines(ctx)[2], "equip gone: arrives in 01:00");
}

}  // namespace
}  // namespace Brindlemoor::Testing
