// Views of the CAMP, MARKET, FRONT and dossier tabs drawn for a large company
// with the largest numbers and very long names: texts that share a row or a
// panel stay apart, each cut to the room its column leaves.
#include <string>
#include <vector>

#include "../ZivurUvuvTestSupport.h"
#include "../json/CompanyFixture.h"
#include "Brindlemoor/Navigation.h"
#include "Quorvane.Domain/FinalStandState.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::TextRun;
namespace Domain = Quorvane::Domain;

bool Overlap(const Rectangle& a, const Rectangle& b) {
  return a.X < b.Right() && b.X < a.Right() && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

const std::string Max = "79228162514264337593543950335";

std::string LongName() {
  std::string name = "The Ash Guard";
  for (int i = 0; i < 12; ++i) name += " Longname";
  return name;
}

class OddLayoutTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    game->Online = true;
    game->State = Fixtures::MakeCompanyState(64, 1);
    ids = Fixtures::PrepareDossierTroops(game->State.Mut());
    Fixtures::PrepareDepots(game->State.Mut());
    auto& s = game->State.Mut();
    for (const auto& troop : s.Troops) troop.Mut().Name = troop->Name.Get() + " " + LongName();
    for (const char* r : {"food", "gold", "timber", "iron", "medical"}) {
      s.Depot.Set(r, Decimal::MaxValue());
      s.Exchange.Set(r, Decimal::MaxValue());
    }
  }

  // The world: one timber listing of another company (amount, price and
  // seller given), one of the company's own food at the largest numbers, a
  // sale of its own, and a nation of the long name fighting a battle, its
  // palisade funded with the largest amount.
  void World(const std::string& amount, const std::string& price, const std::string& seller,
             const std::string& gear = "[]") {
    const std::string id = game->State->Id.Get();
    game->World = JsonElement::Parse(
        R"({"elapsedTicks":100,"market":[{"id":"L1","sellerId":"c21","sellerName":")" + seller +
        R"(","resource":"timber","amount":)" + amount + R"(,"unitPrice":)" + price +
        R"(,"sold":0},{"id":"L2","sellerId":")" + id + R"(","sellerName":"","resource":"food","amount":)" + Max +
        R"(,"unitPrice":)" + Max + R"(,"sold":)" + Max + R"(}],"equipmentMarket":)" + gear +
        R"(,"marketSales":[{"tick":50,)" + R"("kind":"resource","item":"timber","amount":)" + Max + R"(,"unitPrice":)" +
        Max + R"(,"sellerId":")" + id + R"("}],"nation":{"name":")" + LongName() +
        R"(","frontier":3,"nextBattleTick":900,"activeBattle":{},)" +
        R"("eventsScheduled":2147483647,"events":[{"number":2147483647,"status":"open","funded":{"palisade":{"timber":)" +
        Max + R"(}}}]}})");
  }

  // Draws the view twice (the second frame draws what the first one's
  // selection repairs chose) and keeps the second frame's texts.
  void Draw(const Destination& view) {
    game->Navigate(view);
    for (int frame = 0; frame < 2; ++frame) {
      game->Canvas->Begin();
      game->Controls.BeginFrame();
      device.ClearRecords();
      game->DrawGame();
      game->Canvas->End();
    }
    texts.clear();
    for (const auto* r : device.Texts()) texts.push_back(r->Text);
  }

  Rectangle Box(const TextRun& t) const {
    return {t.X, t.Y, game->Canvas->TextWidth(t.Text, t.SizeClass), 7 * t.SizeClass};
  }
  const TextRun* Starting(const std::string& prefix) const {
    for (const auto& t : texts) {
      if (t.Text.rfind(prefix, 0) == 0) return &t;
    }
    return nullptr;
  }
  // No two texts whose left edges lie in `area` overlap.
  void ExpectApart(const Rectangle& area, const std::string& view) const {
    std::vector<const TextRun*> inside;
    for (const auto& t : texts) {
      if (area.Contains(Quorvane::Engine::Point{t.X, t.Y})) inside.push_back(&t);
    }
    for (std::size_t i = 0; i < inside.size(); ++i) {
      for (std::size_t j = i + 1; j < inside.size(); ++j) {
        EXPECT_FALSE(Overlap(Box(*inside[i]), Box(*inside[j])))
            << view << ": \"" << inside[i]->Text << "\" and \"" << inside[j]->Text << "\"";
      }
    }
  }

  std::vector<std::string> ids;
  std::vector<TextRun> texts;
};

TEST_F(OddLayoutTest, MarketColumnsAndTheBuyPanelKeepTheirTextsApart) {
  struct Case {
    const char* name;
    std::string amount, price, seller;
  };
  const Case cases[] = {
      {"largest numbers", Max, Max, LongName()},
      // The offer's paragraph takes two lines; the note under BUY would reach the price chart.
      {"two-line offer", "1250.5", "12.50", "Seller Ash"},
  };
  for (const Case& c : cases) {
    World(c.amount, c.price, c.seller);
    Draw({.Tab = GameTab::Exchange, .Market = MarketView::Browse, .MarketCategory = "timber"});
    const TextRun* chart = Starting("PRICE, LAST 24 HOURS");
    ASSERT_NE(chart, nullptr) << c.name;
    const Rectangle canvas{0, -200, 1360, 1200};
    ExpectApart(canvas, std::string(c.name) + ", browse");
    // The detail panel's texts end above the chart.
    for (const auto& t : texts) {
      if (t.X >= chart->X && t.Y < chart->Y) {
        EXPECT_LE(t.Y + 20, chart->Y) << c.name << ": " << t.Text;
      }
    }
  }
  World(Max, Max, LongName());
  Draw({.Tab = GameTab::Exchange, .Market = MarketView::Mine});
  ExpectApart({0, -200, 1360, 1200}, "my listings");

  // A gear listing of the largest price and quality from a seller of the long name.
  World(Max, Max, LongName(),
        R"([{"id":"g1","sellerId":"c21","sellerName":")" + LongName() + R"(","templateId":"sword","price":)" + Max +
            R"(,"quality":2147483647,"durability":)" + Max + "}]");
  Draw({.Tab = GameTab::Exchange, .Market = MarketView::Browse, .MarketCategory = "weapons"});
  ExpectApart({0, -200, 1360, 1200}, "gear browse");
  // The detail panel's texts stay on the panel (1006 to 1322, below the view tabs).
  for (const auto& t : texts) {
    if (t.X >= 1006 && t.Y >= 290) {
      EXPECT_LE(Box(t).Right(), 1322) << "gear detail: " << t.Text;
    }
  }

  // VAULT: the home and exchange columns at the largest stocks, with the largest listing.
  Draw({.Tab = GameTab::Exchange, .Market = MarketView::Vault});
  ExpectApart({0, -200, 1360, 1200}, "vault");
}

TEST_F(OddLayoutTest, RosterFooterKeepsTheTotalsBeforeTheRange) {
  auto& s = game->State.Mut();
  s.Kills = 2147483647;
  s.Losses = 2147483647;
  s.Valor = 2147483647;
  Draw({.Tab = GameTab::Personnel, .TroopId = ids[0]});
  const TextRun* totals = Starting("KILLS ");
  ASSERT_NE(totals, nullptr);
  ExpectApart({0, totals->Y, 330, 1}, "roster footer");
  EXPECT_LE(Box(*totals).Right(), 314) << totals->Text;
}

TEST_F(OddLayoutTest, HeadersAndNamesStayBeforeTheirNeighbours) {
  World(Max, Max, LongName());
  auto& stand = game->State.Mut().FinalStand.Mut();
  stand.Active = true;
  for (int i = 0; i < 1234; ++i) {
    auto enemy = Ref<Domain::EnemyState>::New();
    enemy.Mut().Health = 10;
    stand.HomeEnemies.Add(enemy);
  }
  auto& items = game->State->Equipment->Items;
  ASSERT_GT(items.Count(), 0u);

  // GEAR / TRADE: the route's risk line ends before the gear list.
  Draw({.Tab = GameTab::Gear, .TroopId = ids[0], .GearTrade = true});
  const TextRun* route = Starting("30S EACH WAY / GATE BESIEGED BY");
  const TextRun* list = Starting("OWNED GEAR");
  ASSERT_NE(route, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_LT(Box(*route).Right(), list->X);

  // FRONT: the status chip follows the cut name and keeps clear of the battle chip.
  Draw({.Tab = GameTab::Campaign, .Front = FrontView::WarRoom});
  const TextRun* battle = Starting("A NATIONAL BATTLE IS BEING FOUGHT");
  const TextRun* chip = Starting("ENROLLMENT");
  ASSERT_NE(battle, nullptr);
  ASSERT_NE(chip, nullptr);
  EXPECT_FALSE(Overlap(Box(*chip), Box(*battle))) << chip->Text;
  EXPECT_LT(chip->X, battle->X);
  // The shared advantages: the funded amount and the advantage's name share a row.
  const TextRun* advantage = Starting("PALISADE");
  ASSERT_NE(advantage, nullptr);
  ExpectApart({advantage->X, advantage->Y, 300, 1}, "shared advantages");

  // PROFILE: the name ends before the stat column; a companion's name inside the panel.
  Draw({.Tab = GameTab::Personnel, .TroopId = ids[0]});
  // The generated name, not a copy of it: the generator's draws may come in
  // another order under another compiler.
  std::string shown;
  for (const auto& troop : game->State->Troops)
    if (troop->Id().Get() == ids[0]) shown = troop->Name.Get();
  ASSERT_GE(shown.size(), 6u);
  const TextRun* name = Starting(shown.substr(0, 6));
  const TextRun* column = Starting("COMBAT");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(column, nullptr);
  EXPECT_LT(Box(*name).Right(), column->X);
  const std::string companion = game->State->Troops[0]->Name.Get();
  Draw({.Tab = GameTab::Personnel, .TroopId = game->State->Troops[0]->Id().Get()});
  const TextRun* unit = Starting(companion.substr(0, 8));
  ASSERT_NE(unit, nullptr);
  EXPECT_LE(Box(*unit).Right(), unit->X - 353 + 1322);
}

TEST_F(OddLayoutTest, DepotGearPagerSitsBelowTheSectionTabs) {
  World(Max, Max, LongName());
  Draw({.Tab = GameTab::Camp, .Camp = CampView::Depots, .DepotZone = 1, .DepotSection = 1, .CampOnly = true});
  const auto tab = game->Controls.FindCurrent("camp.depots.section.transfer");
  ASSERT_TRUE(tab);
  for (const char* id : {"camp.depots.gear.prev", "camp.depots.gear.next"}) {
    const auto pager = game->Controls.FindCurrent(id);
    ASSERT_TRUE(pager) << id;
    EXPECT_GE(pager->Y, tab->Y + tab->Height) << id;
  }
  const auto rules = game->Controls.FindCurrent("camp.depots.section.rules");
  const auto next = game->Controls.FindCurrent("camp.depots.gear.next");
  ASSERT_TRUE(rules && next);
  EXPECT_FALSE(Overlap(*rules, *next));
}

}  // namespace
}  // namespace Brindlemoor::Testing
