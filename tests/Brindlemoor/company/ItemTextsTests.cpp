// Item names, affix lines, stats and their cut-offs, custody, transport notes,
// the swap route suffix and the placing rules.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "../ZivurUvuvTestSupport.h"
#include "Quorvane.Domain/CompanyDisplay.h"

namespace Brindlemoor {
namespace {

using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::EquipmentAffix;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TransportLeg;
using Quorvane::Domain::TroopState;

// Builds an item that belongs to no state, so the free text functions can take it directly.
// Affixes are appended in the order given, and AffixText prints them in that order. Location and
// troop are left at their defaults for the tests that need to set them.
Ref<EquipmentItem> MakeItem(std::string_view id, std::string_view templateId,
                            std::vector<std::pair<std::string, double>> affixes = {}) {
  auto item = Ref<EquipmentItem>::New();
  item.Mut().Id = Text(id);
  item.Mut().TemplateId = Text(templateId);
  for (const auto& [affixId, value] : affixes) {
    auto affix = Ref<EquipmentAffix>::New();
    affix.Mut().Id = Text(affixId);
    affix.Mut().Value = value;
    item.Mut().Affixes.Add(affix);
  }
  return item;
}

// Two troops, t1 and t2, stand in a fresh state. The base SetUp and Make come first because the
// lines after them work through game. Only t1 gets a name, and Custody relies on t2 having none.
class ItemTexts : public Testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    game->State = Testing::StateWithTroops({"t1", "t2"});
    game->State.Mut().Troops[0].Mut().Name = "Ada Vell";
    // The escape countdown in TransportNote is measured from this tick, so its expected 01:05
    // changes if this number does.
    game->ShownTick = 1000;
  }

  Ref<TroopState> Troop(std::size_t i) { return game->State->Troops[i]; }

  // An item the troop wears in that slot.
  Ref<EquipmentItem> Wear(const Ref<TroopState>& troop, std::string_view templateId, std::string_view slot) {
    // The id comes from the template alone, so wearing the same template twice in one state gives
    // two items with equal ids.
    auto item = MakeItem("worn-" + std::string(templateId), templateId);
    // Location, troop id and slot together make the item count as worn by this troop; CanPlaceGear
    // looks for such items when it weighs a shield against a two-handed weapon.
    item.Mut().SetLocation("Troop");
    item.Mut().SetTroopId(troop->Id());
    item.Mut().Slot = Text(slot);
    game->State.Mut().Equipment.Mut().Items.Add(item);
    return item;
  }

  // Appends a leg and hands it back, so a test can go on changing it after it has joined the
  // state. The order of calls matters: when a runner has several legs, the note describes the
  // first.
  Ref<TransportLeg> Leg(std::string_view runner) {
    auto leg = Ref<TransportLeg>::New();
    leg.Mut().RunnerId = Text(runner);
    game->State.Mut().Transport.Mut().Legs.Add(leg);
    return leg;
  }
};

TEST_F(ItemTexts, Names) {
  EXPECT_EQ(ZivurUvuv::GearName("pike"), "Infantry pike");
  EXPECT_EQ(ZivurUvuv::GearName("moon-lance"), "moon-lance");  // not in the catalogue: the id
  auto crafted = MakeItem("i1", "sword");
  EXPECT_EQ(ZivurUvuv::ItemName(crafted), "Arming sword");
  crafted.Mut().RecipeId = "tempered-sword";
  EXPECT_EQ(ZivurUvuv::ItemName(crafted), "Tempered arming sword");  // the recipe's name, not the template's
  EXPECT_EQ(ZivurUvuv::ItemName(MakeItem("i2", "moon-lance")), "moon-lance");

  // The tag goes by the item's id, not by its recipe or quality: it stays empty until i1 is listed
  // in the display record. The text brings its own separator, ready to be appended to a name.
  EXPECT_EQ(game->ExceptionalTag(crafted), "");
  auto display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  display.Mut().ExceptionalItems.Add(Text("i1"));
  game->State.Mut().Display = display;
  EXPECT_EQ(game->ExceptionalTag(crafted), " / EXCEPTIONAL");
}

TEST_F(ItemTexts, AffixLines) {
  EXPECT_EQ(ZivurUvuv::AffixText(MakeItem("a", "sword")), "NO AFFIXES");
  // Keen prints its value with two decimals, while durable turns into a reduction in whole
  // percent: 0.125 is 12.5%, and the half rounds up to 13.
  EXPECT_EQ(ZivurUvuv::AffixText(MakeItem("a", "sword", {{"keen", 0.5}, {"durable", 0.125}})),
            "KEEN +0.50 DMG, DURABLE -13% WEAR");
  EXPECT_EQ(ZivurUvuv::AffixText(MakeItem("a", "sword", {{"durable", 0.1}, {"keen", 0.255}})),
            "DURABLE -10% WEAR, KEEN +0.26 DMG");  // the item's order
  // This form takes id and value pairs without an item. An affix with no wording of its own, such
  // as glowing, falls back to its id in capitals and the value with two decimals.
  EXPECT_EQ(ZivurUvuv::AffixText({{"venomous", 0.5}, {"glowing", 1}}),
            "VENOMOUS 0.50 POISON PER SEC FOR 4 SEC, GLOWING 1.00");
  // The vector type is spelled out because a bare {} could just as well make an empty item Ref and
  // leave the choice of overload unclear.
  EXPECT_EQ(ZivurUvuv::AffixText(std::vector<std::pair<std::string, double>>{}), "NO AFFIXES");
}

TEST_F(ItemTexts, StatsScaleOnlyTheTemplateByQuality) {
  // Pike: 2 damage. Quality 25 scales it to 2.5; a keen affix adds 0.5 unscaled.
  auto pike = MakeItem("p", "pike", {{"keen", 0.5}});
  // Quality is a percentage added to the base: 2 * (1 + 25 / 100) = 2.5, and the keen 0.5 brings
  // it to 3.0. Scaling the affix too would give 3.125.
  pike.Mut().Quality = 25;
  const ItemStatValues pikeStats = ZivurUvuv::ItemStats(pike);
  EXPECT_DOUBLE_EQ(pikeStats.Damage, 3.0);
  EXPECT_DOUBLE_EQ(pikeStats.Armor, 0.0);
  // Shield: 0.4 armour, quality 10 -> 0.44, plus reinforced 0.1 and protection 0.2 unscaled.
  auto shield = MakeItem("s", "shield", {{"reinforced", 0.1}});
  shield.Mut().Quality = 10;
  shield.Mut().Protection = 0.2;
  // The sum is 0.74, but it is written out in steps to show which term is scaled: quality touches
  // only the 0.4, not the affix or the item's own protection.
  EXPECT_DOUBLE_EQ(ZivurUvuv::ItemStats(shield).Armor, 0.4 * 1.1 + 0.1 + 0.2);
  // Farm tools: 0.05 production, quality 20 -> 0.06, efficient 0.03 on top.
  auto tools = MakeItem("f", "farm-tool", {{"efficient", 0.03}});
  tools.Mut().Quality = 20;
  EXPECT_DOUBLE_EQ(ZivurUvuv::ItemStats(tools).Production, 0.05 * 1.2 + 0.03);
  // A template the catalogue lacks has no base values; its own numbers still count.
  auto unknown = MakeItem("u", "moon-lance", {{"keen", 0.5}});
  unknown.Mut().Protection = 1;
  const ItemStatValues unknownStats = ZivurUvuv::ItemStats(unknown);
  EXPECT_DOUBLE_EQ(unknownStats.Damage, 0.5);
  EXPECT_DOUBLE_EQ(unknownStats.Armor, 1.0);
}

TEST_F(ItemTexts, StatText) {
  // Each row holds damage, armour, production, the signed flag and the expected text. A part shows
  // only above 0.005, or above 0.00005 for production, and the test uses the unrounded value:
  // 0.006 passes and then prints as "+0 damage". The flag puts a plus before positive numbers.
  // Production is a fraction shown in whole percent, so -0.006 is -0.6% and prints as -1%.
  const std::vector<std::tuple<double, double, double, bool, std::string_view>> cases{
      {0.004, -0.004, 0.00004, true, ""},
      {0.005, 0.005, 0.00005, false, ""},  // the cut-off is strict
      {1.2, 0, 0.05, false, "1.2 damage, 5% output"},
      {-1, 0.4, 0, true, "-1 damage, +0.4 armor"},
      {0.006, 0, 0, true, "+0 damage"},
      {2.25, 0.45, 0.125, false, "2.3 damage, 0.5 armor, 13% output"},  // halves away from zero
      {-0.25, -0.45, -0.125, true, "-0.3 damage, -0.5 armor, -13% output"},
      {0, 0, -0.006, true, "-1% output"},
  };
  // The rows have no names, so the three numbers are streamed into the message to tell which one
  // failed.
  for (const auto& [damage, armor, production, signedText, text] : cases)
    EXPECT_EQ(ZivurUvuv::StatText(damage, armor, production, signedText), text)
        << damage << " " << armor << " " << production;
}

TEST_F(ItemTexts, Custody) {
  auto item = MakeItem("c", "sword");
  // A troop id that matches nobody reads the same as a troop without a name. A location with no
  // wording of its own is shown as it stands, apart from hyphens turned to spaces and a capital
  // first letter, so OldCamp is unchanged.
  const std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> cases{
      {"Troop", "t1", "Worn by Ada Vell"},
      {"Troop", "t2", "Worn by a troop"},  // no name
      {"Troop", "gone", "Worn by a troop"},
      {"HomeDepot", "", "Home depot"},
      {"Exchange", "", "At the exchange"},
      {"ForwardDepot", "", "Zone 3 forward depot"},
      {"Caravan", "", "With a supply caravan"},
      {"Repair", "", "Repair"},
      {"OldCamp", "", "OldCamp"},
      {"lost-at-sea", "", "Lost at sea"},
  };
  // The zone stays at 3 for every row, yet only the forward depot's text mentions it.
  item.Mut().DepotZone = 3;
  for (const auto& [location, troopId, text] : cases) {
    item.Mut().SetLocation(Text(location));
    item.Mut().SetTroopId(Text(troopId));
    EXPECT_EQ(game->Custody(item), text) << location;
  }
}

// Flags are switched on one after another and never off, so each check proves that the newest flag
// outranks the earlier ones. From the top the order is holding, refuge, orphaned, escaped,
// returning, threatened, and safe when none is set. Resetting a flag between the steps would lose
// that proof.
TEST_F(ItemTexts, TransportNote) {
  EXPECT_EQ(game->TransportNote("r1"), "");
  auto leg = Leg("r1");
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / SAFE");
  leg.Mut().Threatened = true;
  // The response is printed only beside EXPOSED; it drops out of the text as soon as Returning
  // takes over, though the field keeps its value.
  leg.Mut().Response = "reroute";
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / EXPOSED / REROUTE");
  leg.Mut().Returning = true;
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / RETURNING");
  leg.Mut().Escaped = true;
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / ESCAPED, RETURNING");
  leg.Mut().Orphaned = true;
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / CARRIER LOST");
  leg.Mut().Refuge = true;
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / REFUGE");
  leg.Mut().Holding = true;
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / WAITING FOR THE GATE TO CLEAR");

  // The escort count is separate from the status. It comes last whatever the flags say, is left
  // out at zero and is singular at one.
  leg.Mut().EscortIds.Add(Text("e1"));
  EXPECT_EQ(game->TransportNote("r1"), " / ROAD / WAITING FOR THE GATE TO CLEAR / 1 ESCORT");
  leg.Mut().EscortIds.Add(Text("e2"));
  leg.Mut().Route = "forest-track";
  EXPECT_EQ(game->TransportNote("r1"), " / FOREST-TRACK / WAITING FOR THE GATE TO CLEAR / 2 ESCORTS");

  // An encounter outranks every flag.
  auto encounter = Ref<Quorvane::Domain::TransportEncounter>::New();
  // The escape comes 650 ticks after the shown tick. At ten ticks a second that is 65 seconds,
  // hence 01:05.
  encounter.Mut().EscapeTick = 1000 + 650;
  encounter.Mut().Enemies.Add(Ref<Quorvane::Domain::EnemyState>::New());
  encounter.Mut().Enemies.Add(Ref<Quorvane::Domain::EnemyState>::New());
  leg.Mut().Encounter = encounter;
  EXPECT_EQ(game->TransportNote("r1"), " / FOREST-TRACK / INTERCEPTED BY 2 / ESCAPE 01:05 / 2 ESCORTS");
  // Home changes only the wording. The enemy count, the countdown and the escorts stay as they
  // were.
  encounter.Mut().Home = true;
  EXPECT_EQ(game->TransportNote("r1"), " / FOREST-TRACK / CAUGHT AT THE HOME GATE BY 2 / ESCAPE 01:05 / 2 ESCORTS");

  // The runner's first leg is the one described.
  Leg("r2");
  // Only the second leg is at its refuge. If the last leg won, the note would read REFUGE instead
  // of SAFE.
  Leg("r2").Mut().Refuge = true;
  EXPECT_EQ(game->TransportNote("r2"), " / ROAD / SAFE");
}

// The suffix needs both the off-road choice and a zone away from home; taking either one away
// leaves it empty.
TEST_F(ItemTexts, RouteSuffix) {
  game->GearView->SwapOffRoad = true;
  EXPECT_EQ(game->RouteSuffix(), "");  // home zone
  game->State.Mut().Zone = 2;
  EXPECT_EQ(game->RouteSuffix(), ":off-road");
  game->GearView->SwapOffRoad = false;
  EXPECT_EQ(game->RouteSuffix(), "");
}

TEST_F(ItemTexts, CanPlaceGear) {
  auto pikeman = Troop(0);
  pikeman.Mut().JobId = "pikeman";
  auto bearer = Troop(1);
  bearer.Mut().JobId = "shield-bearer";

  // The pike has had no location set, and that default does not stop it from being placed.
  auto pike = MakeItem("p", "pike");
  EXPECT_TRUE(game->CanPlaceGear(pike, pikeman, "main-hand"));
  EXPECT_FALSE(game->CanPlaceGear(pike, pikeman, "off-hand"));  // the template's slot only
  bearer.Mut().JobId = "farmer";
  EXPECT_FALSE(game->CanPlaceGear(pike, bearer, "main-hand"));  // not a farmer's weapon
  // The job is put back because the shield checks further down need a bearer who may carry one.
  bearer.Mut().JobId = "shield-bearer";
  // A missing troop or item is answered with false, not with an exception.
  EXPECT_FALSE(game->CanPlaceGear(pike, Ref<TroopState>(), "main-hand"));
  EXPECT_FALSE(game->CanPlaceGear(Ref<EquipmentItem>(), pikeman, "main-hand"));
  EXPECT_FALSE(game->CanPlaceGear(MakeItem("m", "moon-lance"), pikeman, "main-hand"));

  for (const std::string_view location : {"Exchange", "ForwardDepot", "Troop", "Repair"}) {
    pike.Mut().SetLocation(Text(location));
    EXPECT_FALSE(game->CanPlaceGear(pike, pikeman, "main-hand")) << location;
  }
  // The loop above leaves the pike in Repair. Without this line each later check would fail on the
  // location and say nothing about wear or hands.
  pike.Mut().SetLocation("HomeDepot");
  pike.Mut().Durability = 0;  // broken but not worn out: still placeable
  pike.Mut().PermanentWear = 99.9;
  EXPECT_TRUE(game->CanPlaceGear(pike, pikeman, "main-hand"));
  // Permanent wear of 100 is the limit itself and already rules the item out, while 99.9 is still
  // accepted.
  pike.Mut().PermanentWear = 100;
  EXPECT_FALSE(game->CanPlaceGear(pike, pikeman, "main-hand"));
  pike.Mut().PermanentWear = 0;

  // A two-handed weapon may replace another one, but not while a shield is worn.
  Wear(pikeman, "pike", "main-hand");
  EXPECT_TRUE(game->CanPlaceGear(pike, pikeman, "main-hand"));
  Wear(pikeman, "shield", "off-hand");
  EXPECT_FALSE(game->CanPlaceGear(pike, pikeman, "main-hand"));

  // A shield may not join a two-handed weapon; a one-handed one is fine.
  auto shield = MakeItem("s", "shield");
  auto sword = MakeItem("w", "sword");
  EXPECT_TRUE(game->CanPlaceGear(shield, bearer, "off-hand"));
  Wear(bearer, "sword", "main-hand");
  EXPECT_TRUE(game->CanPlaceGear(shield, bearer, "off-hand"));
  // Clearing removes what both troops wear. Otherwise the bearer would hold the sword and the pike
  // in the same slot.
  game->State.Mut().Equipment.Mut().Items.Clear();
  Wear(bearer, "pike", "main-hand");
  EXPECT_FALSE(game->CanPlaceGear(shield, bearer, "off-hand"));
  EXPECT_TRUE(game->CanPlaceGear(sword, bearer, "main-hand"));  // one-handed over a two-handed weapon
}

}  // namespace
}  // namespace Brindlemoor
