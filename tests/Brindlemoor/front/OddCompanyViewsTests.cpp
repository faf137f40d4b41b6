// Every view of the CAMP, MARKET and FRONT tabs and of the dossier sections,
// drawn as the game frame draws them, for a large company that the server has
// sent in three odd shapes: its records and lists null, holes (null entries)
// in its lists, and the largest numbers with very long names, each over a
// world document to match. Nothing may throw out of a frame.
#include <string>
#include <vector>

#include "../ZivurUvuvTestSupport.h"
#include "../json/CompanyFixture.h"
#include "Brindlemoor/Navigation.h"
#include "Quorvane.Domain/FacilitySite.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/NationalCompanyState.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
namespace Domain = Quorvane::Domain;

// Assigns {} to the record and list handles, which leaves them null, not empty. The troops stay,
// because the views are chosen by troop id, but they lose their name, job, assignment and career.
// The company's Id is left alone too, since the test reads it after the change.
void NullRecords(Domain::CompanyState& s) {
  s.Depot = {};
  s.Exchange = {};
  s.Facilities = {};
  s.Sites = {};
  s.Events = {};
  s.Shipments = {};
  s.Candidates = {};
  s.Equipment = {};
  s.MedicalWork = {};
  s.MedicalLogistics = {};
  s.Construction = {};
  s.Display = {};
  s.FinalStand = {};
  s.Territory = {};
  s.Legacy = {};
  s.Transport = {};
  s.Kennel = {};
  s.Withdrawal = {};
  s.National = {};
  s.Evacuation = {};
  s.Logistics = {};
  s.WorkQueue = {};
  s.Gathering = {};
  for (const auto& troop : s.Troops) {
    auto& t = troop.Mut();
    t.Name = {};
    t.JobId = {};
    t.Assignment = {};
    t.Career = {};
  }
}

// Appends one null to nine lists that the fixture has filled with real entries. Appending keeps
// the positions of the real troops, so Troops[0] and the dossier ids still lead to the same
// troops. The Mut calls need Equipment, Logistics, Legacy and National to be present.
void NullEntries(Domain::CompanyState& s) {
  s.Troops.Add(Ref<Domain::TroopState>());
  s.Sites.Add(Ref<Domain::FacilitySite>());
  s.Candidates.Add(Ref<Domain::RecruitCandidate>());
  s.Shipments.Add(Ref<Domain::ShipmentState>());
  s.Events.Add(Ref<Domain::GameEvent>());
  s.Equipment.Mut().Items.Add(Ref<Domain::EquipmentItem>());
  s.Logistics.Mut().Depots.Add(Ref<Domain::ForwardDepotStock>());
  s.Legacy.Mut().Trophies.Add(Ref<Domain::Trophy>());
  s.National.Mut().Tours.Add(Ref<Domain::TourEnrollment>());
}

// Gives each troop 108 more characters of name (12 times the nine of " Longname") and puts the
// largest decimal into both stores, so a view that adds or multiplies such amounts meets the edge
// of the type.
void Extremes(Domain::CompanyState& s) {
  std::string tail;
  for (int i = 0; i < 12; ++i) tail += " Longname";
  for (const auto& troop : s.Troops) troop.Mut().Name = troop->Name.Get() + tail;
  for (const char* r : {"food", "gold", "timber", "iron", "medical"}) {
    s.Depot.Set(r, Decimal::MaxValue());
    s.Exchange.Set(r, Decimal::MaxValue());
  }
  // 2147483647 is the largest 32-bit signed integer, so not even one more can be added to it.
  s.Valor = 2147483647;
  s.Kills = 2147483647;
}

// A world whose members are null, of the wrong kind or missing pieces.
constexpr const char* BrokenWorld =
    R"({"elapsedTicks":null,"market":[null,{"id":null},7],"equipmentMarket":[{},"x"],"marketSales":[{"tick":"x"},null],)"
    R"("nations":[null,{"id":"x","collapse":null},{"id":"y","status":"collapsing","collapse":{"destinations":null}}],)"
    R"("nation":{"events":[null,{"funded":null}],"reports":[null,{}]}})";

// A world of the largest numbers and very long names.
std::string ExtremeWorld(const std::string& companyId) {
  const std::string max = "79228162514264337593543950335";
  std::string name = "The Ash Guard";
  for (int i = 0; i < 12; ++i) name += " Longname";
  // The first lot and the gear belong to c21, the second lot and the sale to the company itself,
  // so foreign and own goods both occur. The ticks stand at both ends of the 64-bit range, and
  // 1e300 is a finite double far beyond the 64-bit integers.
  return R"({"elapsedTicks":9223372036854775807,"market":[{"id":"L1","sellerId":"c21","sellerName":")" + name +
         R"(","resource":"timber","amount":)" + max + R"(,"unitPrice":)" + max + R"(,"sold":)" + max +
         R"(},{"id":"L2","sellerId":")" + companyId + R"(","sellerName":"","resource":"food","amount":)" + max +
         R"(,"unitPrice":)" + max + R"(,"sold":)" + max + R"(}],"equipmentMarket":[{"id":"G1","sellerId":"c21",)" +
         R"("sellerName":")" + name + R"(","templateId":"sword","price":)" + max +
         R"(,"quality":2147483647,"durability":1e300}],"marketSales":[{"tick":-9223372036854775808,"kind":"resource",)" +
         R"("item":"timber","amount":)" + max + R"(,"unitPrice":)" + max + R"(,"sellerId":")" + companyId +
         R"("}],"nations":[{"id":"brindlemark","name":")" + name +
         R"(","status":"standing","frontier":2147483647}],"nation":{"name":")" + name +
         R"(","frontier":2147483647,"nextBattleTick":9223372036854775807,"eventsScheduled":2147483647,)" +
         R"("events":[{"number":2147483647,"status":"open","funded":{"palisade":{"timber":)" + max + R"(}}}],)" +
         R"("reports":[{"summary":")" + name + R"("}]}})";
}

TEST_F(GameTest, EveryViewDrawsOddCompaniesWithoutThrowing) {
  ZivurUvuv& g = Make({});
  g.Online = true;
  // The bool shares its name with the function ExtremeWorld. It hides the function inside the
  // struct; in the test body the plain name still means the function.
  struct Shape {
    const char* Name;
    void (*Change)(Domain::CompanyState&);
    bool ExtremeWorld;
  };
  const Shape shapes[] = {
      {"null records", NullRecords, false},
      {"null entries", NullEntries, false},
      {"extremes", Extremes, true},
  };
  for (const Shape& shape : shapes) {
    // A fresh state for each shape, because the changes of the one before cannot be undone.
    g.State = Fixtures::MakeCompanyState(64, 1);
    const std::vector<std::string> ids = Fixtures::PrepareDossierTroops(g.State.Mut());
    // Both Prepare steps read through the records and list entries they work on, so they have to
    // run before the shape makes those null.
    Fixtures::PrepareDepots(g.State.Mut());
    shape.Change(g.State.Mut());
    // The world is built after the change, which leaves the Id as it was. The own lots in the
    // extreme world need that Id to match the company.
    g.World = JsonElement::Parse(shape.ExtremeWorld ? ExtremeWorld(g.State->Id.Get()) : BrokenWorld);
    // ids holds troops 1 to 4 in the order shield-bearer, farmer, forge-artisan, field-medic, so
    // ids[3] opens the medic bags on the medic. The depot views use zone 1, which PrepareDepots
    // equips whatever the number of depots.
    const std::vector<Destination> views{
        {.Tab = GameTab::Camp, .Camp = CampView::Facilities, .TroopId = ids[0], .CampOnly = true},
        {.Tab = GameTab::Camp, .Camp = CampView::Operations, .TroopId = ids[1], .CampOnly = true},
        {.Tab = GameTab::Camp, .Camp = CampView::MedicBags, .TroopId = ids[3], .CampOnly = true},
        {.Tab = GameTab::Camp, .Camp = CampView::Depots, .DepotZone = 1, .DepotSection = 0, .CampOnly = true},
        {.Tab = GameTab::Camp, .Camp = CampView::Depots, .DepotZone = 1, .DepotSection = 1, .CampOnly = true},
        {.Tab = GameTab::Camp, .Camp = CampView::Depots, .DepotZone = 1, .DepotSection = 2, .CampOnly = true},
        {.Tab = GameTab::Camp, .Camp = CampView::Depots, .DepotZone = 1, .DepotSection = 3, .CampOnly = true},
        {.Tab = GameTab::Exchange, .Market = MarketView::Browse, .MarketCategory = "timber"},
        {.Tab = GameTab::Exchange, .Market = MarketView::Browse, .MarketCategory = "weapons"},
        {.Tab = GameTab::Exchange, .Market = MarketView::Sell},
        {.Tab = GameTab::Exchange, .Market = MarketView::Mine},
        {.Tab = GameTab::Exchange, .Market = MarketView::Vault},
        {.Tab = GameTab::Campaign, .Front = FrontView::WarRoom},
        {.Tab = GameTab::Campaign, .Front = FrontView::Evacuation},
        {.Tab = GameTab::Campaign, .Front = FrontView::Legacy},
        {.Tab = GameTab::Campaign, .Front = FrontView::Trophies},
        {.Tab = GameTab::Personnel, .TroopId = ids[0]},
        {.Tab = GameTab::Personnel, .TroopId = ids[2]},
        {.Tab = GameTab::Personnel, .TroopId = g.State->Troops[0]->Id().Get()},  // a companion
        {.Tab = GameTab::Work, .TroopId = ids[1]},
        {.Tab = GameTab::Work, .TroopId = ids[2]},
        {.Tab = GameTab::Work, .TroopId = ids[3]},
        {.Tab = GameTab::Gear, .TroopId = ids[0]},
        {.Tab = GameTab::Gear, .TroopId = ids[0], .GearTrade = true},
        {.Tab = GameTab::Recruit},
    };
    for (std::size_t v = 0; v < views.size(); ++v) {
      g.Navigate(views[v]);
      // Two frames: the second draws what the first one's selection repairs chose.
      for (int frame = 0; frame < 2; ++frame) {
        g.Canvas->Begin();
        g.Controls.BeginFrame();
        // The macro catches an exception, so Canvas->End still runs and the next frame starts from
        // a closed one.
        EXPECT_NO_THROW(g.DrawGame()) << shape.Name << ", view " << v << ", frame " << frame;
        g.Canvas->End();
      }
    }
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
