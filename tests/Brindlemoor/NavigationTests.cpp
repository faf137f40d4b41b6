// Navigate: every destination the attention list, the report's links, the
// guide's SHOW ME and the command line ask for, and what each leaves of the
// views it does not name. The "--tab" aliases themselves are in the options
// tests.
#include <functional>
#include <string>

#include "Quorvane.Core/NumberFormat.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;

// Everything Navigate can change, as one line.
std::string Places(const ZivurUvuv& g) {
  // Both branches are string literals, so flag hands back a const char*. That is why the first
  // flag in each chain below is wrapped in std::string: + cannot join two char pointers, and once
  // the left side is a std::string the later flags append as they are.
  const auto flag = [](bool b) { return b ? "1" : "0"; };
  std::string s = std::string(TabText(g.Tab));
  s += " camp=" + std::string(flag(g.Camp->OperationsOpen)) + flag(g.Camp->MedicBagsOpen) + flag(g.Camp->DepotsOpen);
  s += " depot=" + std::to_string(g.Camp->DepotZone) + "/" + std::to_string(g.Camp->DepotSection);
  // BuildSite is a pair or empty. The parentheses hold the whole choice together, since ?: binds
  // more loosely than +; an empty one prints as a dash, so a forgotten site cannot be mistaken for
  // a pair such as 2:3.
  s += " site=" + (g.Camp->BuildSite
                       ? std::to_string(g.Camp->BuildSite->first) + ":" + std::to_string(g.Camp->BuildSite->second)
                       : std::string("-"));
  s += " pouch=" + Quorvane::Core::Format(g.Camp->PouchQuantity, "0.##");
  s += " trade=" + std::string(flag(g.GearView->GearTrade)) + " progression=" + flag(g.AbilitiesView->ProgressionOpen);
  s += " front=" + std::string(flag(g.Front->EvacuationOpen)) + flag(g.Front->LegacyOpen) + flag(g.Front->TrophiesOpen);
  s += " market=" + std::string(MarketViewText(g.Market->View)) + "/" + g.Market->Category;
  // With nobody selected the part before the slash is empty, which is how troop=/WORK comes about
  // in the table.
  s += " troop=" + g.SelectedId + "/" + g.Roster->RosterFilter;
  s += " zone=" + (g.FieldView->Viewer.ViewZone ? std::to_string(*g.FieldView->Viewer.ViewZone) : std::string("-"));
  s += " panels=" + std::string(flag(g.FieldView->Orders.OrdersOpen)) + flag(g.Roster->RosterOpen);
  return s;
}

// One trip: the views it starts from, the destination, and the full line Places must give
// afterwards. Comparing the whole line means a case also states which views the trip has to leave
// alone. The table fills the fields by position, so their order is part of its format.
struct NavigateCase {
  // Becomes part of the gtest name, so it has to be unique and made of letters, digits and
  // underscores.
  std::string Name;
  std::function<void(ZivurUvuv&)> Before;  // the views left open before the trip
  Destination To;
  std::string After;
};

// For trips from the views as the setup leaves them; the After line then shows the starting
// values, such as zone=- and panels=00, wherever the destination says nothing.
const auto Nothing = [](ZivurUvuv&) {};
// The camp left on OPERATIONS with the medic bags open, a site chosen, the
// roster and orders open and the field viewer on zone 5.
const auto Busy = [](ZivurUvuv& g) {
  // Each value set here differs from the one an untouched game prints, so a view left alone is
  // recognisable: camp=110, site=2:3, zone=5, panels=11. DepotsOpen stays closed, which lets
  // DepotOnItsZone show the depots joining the other two as camp=111.
  g.Camp->OperationsOpen = true;
  g.Camp->MedicBagsOpen = true;
  // A chosen site outlives trips that say nothing of it; among the Busy cases just
  // GuideFacilitiesForgetsTheSite, with ClearBuildSite, ends with site=-.
  g.Camp->BuildSite = std::pair{2, 3};
  g.FieldView->Orders.OrdersOpen = true;
  g.Roster->RosterOpen = true;
  // Zone 5 is not the company's zone 3, so zone=5 after a trip means the viewer was left alone.
  // OwnZone, or a ViewZone naming zone 3, turns it into a dash.
  g.FieldView->Viewer.ViewZone = 5;
};

// GameTest brings the game and WithParamInterface adds GetParam. gtest builds a fresh fixture
// object for each row of the table, so what one trip leaves open does not reach the next.
class NavigateTest : public GameTest, public ::testing::WithParamInterface<NavigateCase> {};

// Sets up the same small company for each case, lets Before open what it wants, makes the trip and
// compares one line. On a failure gtest prints both lines, and the field that differs names the
// view that went wrong.
TEST_P(NavigateTest, LeavesThePlayerWhereAsked) {
  const NavigateCase& c = GetParam();
  ZivurUvuv& g = Make({});
  g.State = StateWithTroops({"t1", "t2"});
  // Home for the company. A ViewZone of 7 is elsewhere and turns the viewer on (zone=7), while a
  // ViewZone of 3 is home and turns it off (zone=-).
  g.State.Mut().Zone = 3;
  // This filter shows whether the trip touched the roster. Selecting t2 makes the roster follow
  // and the filter ends as ALL (t2/ALL); with KeepRoster it stays (t1/WORK). An unknown id changes
  // neither part (/WORK), unless KeepRoster is set, when the id is taken as it is (later/WORK).
  g.Roster->RosterFilter = "WORK";  // matches no troop of the fixture
  c.Before(g);
  g.Navigate(c.To);
  EXPECT_EQ(Places(g), c.After);
}

// Each After line: tab, camp flags (operations, medic bags, depots), depot
// zone/section, build site, pouch, gear trade, progression, front flags
// (evacuation, legacy, trophies), market view/category, selection/roster
// filter, field viewer zone, ORDERS and roster panels.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigateTest,
    ::testing::Values(
        // The attention list.
        NavigateCase{"FieldWithOrders", Nothing, Destination{.Tab = GameTab::Defense, .Orders = true},
                     "DEFENSE camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=10"},
        NavigateCase{"FieldKeepsOpenPanels", Busy, Destination{.Tab = GameTab::Defense},
                     "DEFENSE camp=110 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{"CampBagsAsTheTabOpensThem", Busy, Destination{.Tab = GameTab::Camp, .Camp = CampView::MedicBags},
                     "CAMP camp=110 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{"CampFacilitiesClosesTheOthers", Busy,
                     Destination{.Tab = GameTab::Camp, .Camp = CampView::Facilities},
                     "CAMP camp=000 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{"CampOperationsClosesBags", Busy, Destination{.Tab = GameTab::Camp, .Camp = CampView::Operations},
                     "CAMP camp=100 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{"DepotOnItsZone", Busy,
                     Destination{.Tab = GameTab::Camp, .Camp = CampView::Depots, .DepotZone = 4},
                     "CAMP camp=111 depot=4/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{"Promotion", Nothing, Destination{.Tab = GameTab::Abilities, .Progression = true},
                     "ABILITIES camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=1 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=00"},
        NavigateCase{"DamagedSiteElsewhere", Nothing, Destination{.Tab = GameTab::Defense, .ViewZone = 7},
                     "DEFENSE camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=7 panels=00"},
        NavigateCase{"DamagedSiteAtHome", Busy, Destination{.Tab = GameTab::Defense, .OwnZone = true},
                     "DEFENSE camp=110 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=11"},
        NavigateCase{"ViewZoneOfTheCompanyTurnsTheViewerOff", Busy, Destination{.Tab = GameTab::Defense, .ViewZone = 3},
                     "DEFENSE camp=110 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=11"},
        NavigateCase{"Recruitment", Nothing, Destination{.Tab = GameTab::Recruit},
                     "RECRUIT camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=00"},
        // The selection: Select makes the roster follow; an unknown id selects nothing.
        NavigateCase{"TroopTheRosterFollows", Nothing, Destination{.Tab = GameTab::Work, .TroopId = "t2"},
                     "WORK camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=t2/ALL zone=- panels=00"},
        NavigateCase{"UnknownTroopSelectsNothing", Nothing, Destination{.Tab = GameTab::Personnel, .TroopId = "gone"},
                     "PERSONNEL camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=00"},
        // The report's links: the camp on exactly one view, the troop as it is.
        NavigateCase{"ReportSupplyLink", Busy,
                     Destination{.Tab = GameTab::Camp, .Camp = CampView::Operations, .CampOnly = true},
                     "CAMP camp=100 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{"ReportTroopLinkKeepsTheRoster", Nothing,
                     Destination{.Tab = GameTab::Personnel, .TroopId = "t1", .KeepRoster = true},
                     "PERSONNEL camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=t1/WORK zone=- panels=00"},
        NavigateCase{"ReportListingLink", Nothing, Destination{.Tab = GameTab::Exchange, .Market = MarketView::Mine},
                     "EXCHANGE camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=MINE/timber troop=/WORK zone=- panels=00"},
        NavigateCase{"ReportItemLinkClosesTheTrade", [](ZivurUvuv& g) { g.GearView->GearTrade = true; },
                     Destination{.Tab = GameTab::Gear, .GearTrade = false},
                     "GEAR camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=00"},
        // The guide's SHOW ME.
        NavigateCase{
            "GuideBags", Busy,
            Destination{
                .Tab = GameTab::Camp, .Camp = CampView::MedicBags, .CampOnly = true, .PouchQuantity = Decimal(12)},
            "CAMP camp=010 depot=-1/0 site=2:3 pouch=12 trade=0 progression=0 front=000 "
            "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{
            "GuideFacilitiesForgetsTheSite", Busy,
            Destination{.Tab = GameTab::Camp, .Camp = CampView::Facilities, .CampOnly = true, .ClearBuildSite = true},
            "CAMP camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
            "market=BROWSE/timber troop=/WORK zone=5 panels=11"},
        NavigateCase{"GuideFieldCell", Busy,
                     Destination{.Tab = GameTab::Defense,
                                 .Camp = CampView::Facilities,
                                 .TroopId = "t1",
                                 .CampOnly = true,
                                 .Roster = true},
                     "DEFENSE camp=000 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=t1/ALL zone=5 panels=11"},
        NavigateCase{"GuideFieldClosesTheRoster", Busy, Destination{.Tab = GameTab::Defense, .Roster = false},
                     "DEFENSE camp=110 depot=-1/0 site=2:3 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=5 panels=10"},
        // The command line's options beyond the tab.
        NavigateCase{"CommandLineSite", Nothing,
                     Destination{.Tab = GameTab::Camp, .BuildSite = std::pair{4, 2}, .MarketCategory = "iron"},
                     "CAMP camp=000 depot=-1/0 site=4:2 pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/iron troop=/WORK zone=- panels=00"},
        NavigateCase{"CommandLineDepotSection", Nothing,
                     Destination{.Tab = GameTab::Camp, .Camp = CampView::Depots, .DepotZone = 2, .DepotSection = 3},
                     "CAMP camp=001 depot=2/3 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=00"},
        NavigateCase{"CommandLineTroopNotYetKnown", Nothing,
                     Destination{.Tab = GameTab::Defense, .TroopId = "later", .KeepRoster = true},
                     "DEFENSE camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=000 "
                     "market=BROWSE/timber troop=later/WORK zone=- panels=00"},
        NavigateCase{"Trophies", Nothing, Destination{.Tab = GameTab::Campaign, .Front = FrontView::Trophies},
                     "CAMPAIGN camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=011 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=00"},
        NavigateCase{"EvacuationClosesTheLegacy",
                     [](ZivurUvuv& g) {
                       // Both flags start open, the front=011 that the Trophies trip ends with, so
                       // the expected 100 shows evacuation opening and both others closing. With
                       // just one of them set, a trip that forgot the other would go unnoticed.
                       g.Front->LegacyOpen = true;
                       g.Front->TrophiesOpen = true;
                     },
                     Destination{.Tab = GameTab::Campaign, .Front = FrontView::Evacuation},
                     "CAMPAIGN camp=000 depot=-1/0 site=- pouch=5 trade=0 progression=0 front=100 "
                     "market=BROWSE/timber troop=/WORK zone=- panels=00"}),
    [](const auto& info) { return info.param.Name; });

// The "--tab" values as destinations: each alias names its tab and view, and
// the rest are no trip at all.
TEST(TabDestinationTest, AliasesAndTheRest) {
  // An empty Tab stands for a value that TabDestination must answer with no destination at all.
  struct Case {
    std::string Value;
    std::optional<GameTab> Tab;
  };
  // Several values share a tab, PERSONNEL and COMPANY for one, so what else an alias carries has
  // to be checked apart, after the loop. Among the values that give nothing are DEFENSE, though it
  // is also the text of a tab, the lower-case camp and the empty string.
  const std::vector<Case> cases = {
      {"PERSONNEL", GameTab::Personnel},
      {"RECRUIT", GameTab::Recruit},
      {"COMPANY", GameTab::Personnel},
      {"PROGRESSION", GameTab::Abilities},
      {"LOGISTICS", GameTab::Camp},
      {"GEARTRADE", GameTab::Gear},
      {"EQUIPMENTMARKET", GameTab::Exchange},
      {"TROPHIES", GameTab::Campaign},
      {"DEFENSE", std::nullopt},
      {"REPORT", std::nullopt},
      {"WELCOME", std::nullopt},
      {"camp", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto to = TabDestination(c.Value);
    // Both sides must agree on having a value before either is read. ASSERT ends the test on a
    // mismatch; with EXPECT the next lines could dereference an empty c.Tab, which is undefined.
    ASSERT_EQ(to.has_value(), c.Tab.has_value()) << c.Value;
    if (to) {
      EXPECT_EQ(to->Tab, *c.Tab) << c.Value;
    }
  }
  // These lines read the result without checking it for a value. That holds because the loop has
  // the same three aliases among those with a tab, and its ASSERT would have ended the test had
  // one come back empty.
  EXPECT_EQ(TabDestination("LOGISTICS")->Camp, CampView::MedicBags);
  // Not exclusive: as in CampBagsAsTheTabOpensThem, operations that were open stay open beside the
  // bags (camp=110). With CampOnly the result would be camp=010, as in GuideBags.
  EXPECT_FALSE(TabDestination("LOGISTICS")->CampOnly);
  // The market starts on timber, so an alias for weapons has to carry the category along with the
  // tab.
  EXPECT_EQ(TabDestination("EQUIPMENTMARKET")->MarketCategory, "weapons");
  EXPECT_EQ(TabDestination("PROGRESSION")->Progression, true);
}

}  // namespace
}  // namespace Brindlemoor::Testing
