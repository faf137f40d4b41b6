#pragma once
// The DEPOTS view's fixture: the CAMP tab on DEPOTS for a company at zone 2,
// defending, with builders of depot sites, projects, stock records, supply
// runners with a carrying frame and items at home or at a depot.
#include <string>

#include "CampTestSupport.h"
#include "Quorvane.Domain/ConstructionState.h"
#include "Quorvane.Domain/FacilitySite.h"
#include "Quorvane.Domain/LogisticsState.h"

namespace Brindlemoor::Testing {

using Quorvane::Domain::CaravanTrip;
using Quorvane::Domain::ConstructionProject;
using Quorvane::Domain::FacilitySite;
using Quorvane::Domain::ForwardDepotStock;
using Quorvane::Domain::StockOrder;

class DepotTest : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    camp().DepotsOpen = true;
    state().Zone = 2;
    game->ShownTick = 1000;
  }
  DepotsPanel& panel() { return camp().Depots; }

  Ref<FacilitySite> Site(std::int32_t zone, bool damaged = false, std::int32_t plot = 0) {
    auto site = Ref<FacilitySite>::New();
    site.Mut().FacilityId = "forward-depot";
    site.Mut().Zone = zone;
    site.Mut().Site = plot;
    site.Mut().Damaged = damaged;
    state().Sites.Add(site);
    return site;
  }
  Ref<ConstructionProject> Project(std::int32_t zone, std::int32_t plot = 0) {
    auto p = Ref<ConstructionProject>::New();
    p.Mut().FacilityId = "forward-depot";
    p.Mut().Zone = zone;
    p.Mut().Site = plot;
    state().Construction.Mut().Projects.Add(p);
    return p;
  }
  Ref<ForwardDepotStock> Stock(std::int32_t zone, std::initializer_list<std::pair<const std::string, Decimal>> goods) {
    auto d = Ref<ForwardDepotStock>::New();
    d.Mut().Zone = zone;
    for (const auto& [key, amount] : goods) d.Mut().Stock.Set(key, amount);
    state().Logistics.Mut().Depots.Add(d);
    return d;
  }
  // An idle supply runner at home with a functional carrying frame.
  Ref<TroopState> Runner(const std::string& id) {
    auto t = AddTroop(state(), id, [](TroopState& x) {
      x.JobId = "supply-runner";
      x.Assignment = "idle";
      x.Cell = -1;
    });
    Wear(state(), id, "carrying-frame");
    return t;
  }
  void Post(const std::string& runnerId, std::int32_t zone, const std::string& assignment = "depot-post") {
    state().Logistics.Mut().Posts.Set(runnerId, zone);
    for (const auto& t : state().Troops) {
      if (t->Id() == runnerId) t.Mut().Assignment = assignment;
    }
  }
  // A company item at that location (a ForwardDepot item stands at zone).
  Ref<EquipmentItem> Item(const std::string& id, const std::string& templateId, const std::string& location,
                          std::int32_t zone = 0) {
    auto item = Ref<EquipmentItem>::New();
    item.Mut().Id = id;
    item.Mut().TemplateId = templateId;
    item.Mut().OwnerId = state().Id;
    item.Mut().SetLocation(location);
    item.Mut().DepotZone = zone;
    state().Equipment.Mut().Items.Add(item);
    return item;
  }
  Ref<CaravanTrip> Caravan(const std::string& runnerId, const std::string& kind, std::int32_t zone) {
    auto t = Ref<CaravanTrip>::New();
    t.Mut().RunnerId = runnerId;
    t.Mut().Kind = kind;
    t.Mut().Zone = zone;
    state().Logistics.Mut().Caravans.Add(t);
    return t;
  }
  // A click on the control in a fresh frame, then one more frame.
  Probe Press(const std::string& id) { return TryCamp("camp.depots." + id); }
  // A control's order: its type, target and value joined by " | ".
  static std::string Order(const Probe& p) {
    if (!p.Sent) return "(none)";
    return p.Sent->Type.Get() + " | " + p.Sent->TargetId.Get() + " | " + p.Sent->Value.Get();
  }
};

}  // namespace Brindlemoor::Testing
