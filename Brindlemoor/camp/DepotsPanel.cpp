// The DEPOTS view's frame: depot tabs, header, chip, stock line, section tabs,
// the bottom row (construction, repair or runner post) and the shared functions.
#include "Brindlemoor/camp/DepotsPanel.h"

#include <algorithm>
#include <limits>

#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/ConstructionCosts.h"
#include "Brindlemoor/camp/DepotWidgets.h"
#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/ConstructionSystem.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"
#include "Quorvane.Domain/OrderTypes.h"
#include "Quorvane.Domain/TerritorySystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using namespace DepotWidgets;
using Core::Decimal;
using Domain::LogisticsSystem;
using Domain::OrderValues;

// --- Shared functions ---------------------------------------------------------

std::string DepotsPanel::ResourceLabel(std::string_view key) {
  // The comparison is exact, so a key in another letter case misses the table and comes back
  // upper-cased instead of with its label.
  for (const auto& r : C::DepotResources()) {
    if (r.Id == key) return r.Label;
  }
  return Core::InvariantUpper(key);
}

// Both lists pass through the same filter, so a depot that has a site and also a repair project
// yields its zone once. With a front zone of 0 nothing passes and the result is empty, which sends
// Draw to DrawEmpty.
std::vector<std::int32_t> DepotsPanel::DepotZones(const Domain::CompanyState& state) {
  const std::int32_t front = Domain::TerritorySystem::FrontZone(state);
  std::vector<std::int32_t> zones;
  const auto take = [&](std::int32_t z) {
    // The duplicate test is a linear search, and the list stays unsorted until both loops have
    // run.
    if (z > 0 && z <= front && std::find(zones.begin(), zones.end(), z) == zones.end()) zones.push_back(z);
  };
  for (const auto& site : state.Sites) {
    if (site && site->FacilityId == LogisticsSystem::DepotFacility) take(site->Zone);
  }
  for (const auto& project : state.Construction->Projects) {
    if (project && project->FacilityId == LogisticsSystem::DepotFacility) take(project->Zone);
  }
  std::sort(zones.begin(), zones.end());
  return zones;
}

// The troop's own fields are tested first, then the shipments, then the domain systems, and the
// first failed test ends the work. Draw uses the result both for the count of ready runners and
// for choosing the one that its buttons send.
bool DepotsPanel::RunnerReady(const Domain::CompanyState& state, std::int64_t shownTick,
                              const Domain::TroopState& troop) {
  // An ability ready exactly at the shown tick passes, because only a later tick refuses.
  // TourUntilTick must be exactly 0, so a tour end that already lies in the past still refuses the
  // troop.
  if (!(troop.Health > 0) || troop.JobId != "supply-runner" || troop.Cell >= 0 || troop.Assignment != "idle" ||
      troop.TourUntilTick != 0 || !troop.TrainingJobId.IsNull() || troop.Progression->Course ||
      troop.Abilities->ActionReadyTick > shownTick)
    return false;
  const Core::Text& id = troop.Id();
  // A troop named as runner by a listed shipment is taken, whatever state that shipment is in.
  for (const auto& shipment : state.Shipments) {
    if (shipment && shipment->RunnerId == id) return false;
  }
  return !Domain::EquipmentSystem::IsBusy(*state.Equipment, id) && !Domain::MedicalLogisticsSystem::IsBusy(state, id) &&
         !LogisticsSystem::IsBusy(state, id) && LogisticsSystem::HasFrame(state, id);
}

// Entries at or below 0 are skipped before the comma is placed, so a leading zero entry leaves no
// stray separator: food 0, gold 3.5 and iron 2 give "3.5 GOLD, 2 IRON".
std::string DepotsPanel::Goods(const Core::Map<std::string, Decimal>& stock) {
  std::string out;
  for (const auto& [key, value] : stock) {
    if (!(value > Decimal())) continue;
    if (!out.empty()) out += ", ";
    out += Amount(value) + " " + Core::InvariantUpper(key);
  }
  return out.empty() ? "EMPTY" : out;
}

std::string DepotsPanel::ItemLabel(const Domain::EquipmentItem& item) {
  const auto* tmpl = Quorvane::Content::EquipmentContent::Templates().TryGet(item.TemplateId.Get());
  // An item whose template is not in the catalogue is still listed, under its template id.
  const std::string name = tmpl ? tmpl->Name : item.TemplateId.Get();
  return Core::InvariantUpper(name) + " / " + Amount(Domain::EquipmentSystem::ItemWeight(item)) + " WT / " +
         Core::Format(item.Durability, "0") + "%";
}

std::string DepotsPanel::Until(const ScreenContext& ctx, std::int64_t tick) {
  // The largest 64-bit value marks a tick that never comes, so it has to be caught before a
  // countdown is worked out from it.
  return tick == std::numeric_limits<std::int64_t>::max() ? "--:--" : ctx.Remaining(tick);
}

Decimal DepotsPanel::UnitWeight(std::string_view key) {
  // With 0 as the fallback, an unknown key adds nothing to a weight sum.
  return Quorvane::Content::GameContent::ResourceWeights().GetOr(std::string(key), Decimal());
}

// --- The frame --------------------------------------------------------------------

namespace {

// Returns the first depot site of the zone, damaged or not, and an empty reference when there is
// none. Callers test the reference before reading it.
Core::Ref<Domain::FacilitySite> DepotSite(const Domain::CompanyState& state, std::int32_t zone) {
  for (const auto& site : state.Sites) {
    if (site && site->FacilityId == LogisticsSystem::DepotFacility && site->Zone == zone) return site;
  }
  return {};
}

// Matches repairs as well as new construction; the project's Repair flag tells them apart.
Core::Ref<Domain::ConstructionProject> DepotProject(const Domain::CompanyState& state, std::int32_t zone) {
  for (const auto& p : state.Construction->Projects) {
    if (p && p->FacilityId == LogisticsSystem::DepotFacility && p->Zone == zone) return p;
  }
  return {};
}

// Looks through the sites until a damaged one matches instead of stopping at the zone's first
// depot, as DepotSite does.
bool DamagedDepotIn(const Domain::CompanyState& state, std::int32_t zone) {
  for (const auto& site : state.Sites) {
    if (site && site->FacilityId == LogisticsSystem::DepotFacility && site->Zone == zone && site->Damaged) return true;
  }
  return false;
}

// The project's progress over all phases, a whole percent cut toward zero; a
// share that is not a number counts 0.
std::int64_t ProjectPercent(const Domain::ConstructionProject& p) {
  // The phase count is turned into a double so that the division in the last step keeps its
  // fraction until the final cut.
  const auto phases = static_cast<double>(Quorvane::Content::ConstructionContent::Phases().size());
  double f = p.CompletedPhaseTicks / Quorvane::Content::ConstructionContent::WorkTicks(p.PhaseIndex, p.Repair);
  // Not-a-number is tested before clamping because comparisons with 0 and 1 cannot catch it. The
  // clamp keeps a phase with surplus ticks from counting as more than one phase.
  f = std::isnan(f) ? 0 : Core::CsClamp(f, 0, 1);
  // Finished phases count 1 each and the current one counts its share. With 4 phases, index 1 and
  // half the work done, (1 + 0.5) * 100 / 4 is 37.5, shown as 37.
  return Core::SaturateCast<std::int64_t>((p.PhaseIndex + f) * 100 / phases);
}

// This text is the target of the assign, pause and cancel commands and also part of the cancel
// confirmation key, so they must all build it here.
std::string ProjectKey(const Domain::ConstructionProject& p) { return OrderValues::ZonePlot(p.Zone, p.Site); }

// An id that matches no troop gives an empty reference, so callers need a fallback text or branch.
Core::Ref<Domain::TroopState> TroopById(const Domain::CompanyState& state, const Core::Text& id) {
  for (const auto& troop : state.Troops) {
    if (troop && troop->Id() == id) return troop;
  }
  return {};
}

}  // namespace

// Settles the shown depot first, then draws its header, reloads the order drafts if the depot
// changed, and draws one section, one bottom row and the caravans. Both reference parameters are
// written back when a tab is clicked or the chosen zone is no longer listed.
void DepotsPanel::Draw(ScreenContext& ctx, std::int32_t& depotZone, std::int32_t& depotSection) {
  const Domain::CompanyState& state = *ctx.State();
  const std::vector<std::int32_t> zones = DepotZones(state);
  Core::Ref<Domain::TroopState> runner;
  int ready = 0;
  for (const auto& troop : state.Troops) {
    if (!troop || !RunnerReady(state, ctx.ShownTick(), *troop)) continue;
    ++ready;
    // Taking the lowest id in ordinal order makes the choice independent of the order of the troop
    // list, so the name on the post button does not jump when that list is rearranged.
    if (!runner || Core::OrdinalCompare(troop->Id().Get(), runner->Id().Get()) < 0) runner = troop;
  }

  Line(ctx, "FORWARD SUPPLY DEPOTS / STOCK HAULED FORWARD BY SUPPLY RUNNER CARAVANS", 353, 281, C::Accent);
  Line(ctx,
       "400 WEIGHT PER DEPOT (FOOD 1, TIMBER 2, IRON 3, GOLD AND MEDICAL 0.01, GEAR BY ITEM) / " + Int(ready) +
           " READY RUNNER" + Plural(ready) + " AT HOME / LOST WITH ITS ZONE",
       353, 303, C::Dim, 930);
  // Leaving here keeps depotZone and the drafts untouched, so the earlier choice is still there if
  // its depot is listed again.
  if (zones.empty()) {
    DrawEmpty(ctx);
    return;
  }
  // A preset or vanished zone falls back to the lowest listed one, since the list is ascending: a
  // choice of 4 with zones 1 and 3 becomes 1. The list must not be empty at this point.
  if (std::find(zones.begin(), zones.end(), depotZone) == zones.end()) depotZone = zones.front();
  auto& c = ctx.Canvas();
  // Six tabs fill the row: the sixth starts at 353 + 162 * 5 = 1163 and ends at 1317, just inside
  // the right edge at 1328 used by the chip and the bottom row.
  for (std::size_t i = 0; i < zones.size() && i < 6; ++i) {
    const std::int32_t z = zones[i];
    const int x = 353 + 162 * static_cast<int>(i);
    ctx.Control("camp.depots.zone." + Int(z), {x, 322, 154, 30});
    if (c.Tab("ZONE " + Int(z) + (DamagedDepotIn(state, z) ? " DAMAGED" : ""), x, 322, 154, 30, z == depotZone))
      depotZone = z;
  }

  // Copied after the tab loop, so a click takes effect in the same frame for everything drawn
  // below.
  const std::int32_t zone = depotZone;
  const std::string zoneText = Int(zone);
  const bool travelPhase = state.Phase == "Setup" || state.Phase == "Defending";
  const bool operational = LogisticsSystem::Operational(state, zone);
  const auto site = DepotSite(state, zone);
  const auto project = DepotProject(state, zone);
  const auto stock = LogisticsSystem::Stock(state, zone);
  const ItemList stored = LogisticsSystem::DepotItems(state, zone);
  const Decimal weight = LogisticsSystem::DepotWeight(state, zone);

  // The stored site index counts from 0 and is shown from 1. The 1LL makes the addition 64-bit.
  Line(ctx, "ZONE " + zoneText + " FORWARD SUPPLY DEPOT" + (site ? " / SITE " + Int(site->Site + 1LL) : ""), 353, 366,
       C::Ink, kUnlimited, 2);
  std::string chip;
  Quorvane::Engine::Color chipColor = C::Good;
  std::optional<std::string> chipTip;
  // The order of the cases matters: a damaged depot under repair has both a project and a damaged
  // site, and must show its repair progress instead of the call to repair it.
  if (project) {
    chip = std::string(project->Repair ? "REPAIRING" : "UNDER CONSTRUCTION") + " " + Int(ProjectPercent(*project)) +
           "%" +
           (Domain::ConstructionSystem::PauseReason(ctx.ShownTick(), state, *project).IsNull() ? "" : " / PAUSED");
    chipColor = C::Accent;
    chipTip = "Stock orders can be saved now; caravans and posts start once the depot is operational.";
  } else if (site && site->Damaged) {
    chip = "DAMAGED: REPAIR FROM THE FIELD";
    chipColor = C::Danger;
    chipTip = "Out of use until repaired: no caravans, recall or posted runner. Click the ruin on Field to repair.";
  } else if (operational && LogisticsSystem::DangerNear(state, zone)) {
    // Danger is asked about only for an operational depot, after the project and damage cases have
    // been ruled out.
    chip = "OPERATIONAL / DANGER NEAR";
    chipColor = C::Danger;
    chipTip =
        "A lane enemy is at or behind road position 16 of this front zone (the depot stands at 8), or a final stand "
        "is under way. Automatic recall acts on this.";
  } else {
    chip = "OPERATIONAL";
  }
  // The chip is right-aligned: its width is the text plus 18, so a text 90 wide starts at 1328 -
  // 108 = 1220.
  ctx.Chip(chip, 1328 - (c.TextWidth(chip, 1) + 18), 364, chipColor, chipTip);

  const int items = static_cast<int>(stored.size());
  Line(ctx, "STOCK WEIGHT " + Amount(weight) + "/400" + (items > 0 ? " / " + Int(items) + " ITEM" + Plural(items) : ""),
       353, 398, C::Dim, 200);
  // The bar takes a share of the 400 capacity, so a weight of 100 fills 0.25 of it.
  c.Bar(560, 397, 300, 12, weight.ToDouble() / 400, "progress");

  const auto& sections = C::DepotSections();
  // depotSection is a position in this list, and the switch below depends on the same order: 1
  // gear, 2 transfer, 3 rules. Reordering the sections means changing both.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const int x = 880 + 112 * static_cast<int>(i);
    const std::string id = "camp.depots.section." + Core::InvariantLower(sections[i]);
    ctx.Control(id, {x, 388, 106, 28});
    if (c.Tab(sections[i], x, 388, 106, 28, depotSection == static_cast<std::int32_t>(i)))
      depotSection = static_cast<std::int32_t>(i);
    ctx.Tip({x, 388, 106, 28}, C::DepotSectionHelp().GetOr(sections[i], ""));
  }

  Core::Ref<Domain::StockOrder> saved;
  // The first order for the zone wins. It stays empty when none was saved, which the drafts and
  // the order section have to allow for.
  for (const auto& order : state.Logistics->Orders) {
    if (order && order->Zone == zone) {
      saved = order;
      break;
    }
  }
  // Reloading only on a change of depot keeps the player's unsent edits across frames and new
  // company states. DraftZone starts at -1, which no listed zone equals, so the first depot shown
  // loads its drafts.
  if (DraftZone != zone) {
    DraftZone = zone;
    // Without a saved order the drafts start disabled, with zero amounts and the road route, so
    // nothing carries over from the depot shown before.
    DraftEnabled = saved && saved->Enabled;
    DraftFood = saved ? saved->Food : Decimal();
    DraftGold = saved ? saved->Gold : Decimal();
    DraftMedical = saved ? saved->Medical : Decimal();
    DraftTimber = saved ? saved->Timber : Decimal();
    DraftIron = saved ? saved->Iron : Decimal();
    DraftOffRoad = saved && saved->Route == "off-road";
    // Gear picks and their page are dropped too, so items picked for one depot are not sent to
    // another by mistake.
    GearPicks.Clear();
    GearPage = 0;
  }
  // The route draft may just have been reloaded.
  const std::string sectionRoute = OrderValues::RecallRoute(DraftOffRoad);

  // The default case draws the order section for 0 and also for any preset number outside the
  // list.
  switch (depotSection) {
    case 1:
      DrawDepotGear(ctx, zone, stored, operational, travelPhase, runner, sectionRoute);
      break;
    case 2:
      DrawDepotTransfer(ctx, zone, zones, stock, stored, operational, travelPhase, sectionRoute);
      break;
    case 3:
      DrawDepotRules(ctx);
      break;
    default:
      DrawDepotOrder(ctx, zone, zoneText, stock, saved);
      break;
  }

  // The three bottom rows share the same strip of the screen, so exactly one is drawn. The project
  // comes first for the same reason as in the chip: a ruin under repair needs the builder's
  // buttons.
  if (project) {
    DrawConstructionRow(ctx, *project);
  } else if (site && site->Damaged) {
    Line(ctx, "STOCK HERE IS OUT OF REACH UNTIL THE DEPOT IS REPAIRED.", 353, 672, C::Danger);
    if (Plain(ctx, "camp.depots.open-field", "OPEN FIELD", 1050, 660, 278, 36)) {
      Destination to;
      to.Tab = GameTab::Defense;
      // Passing the zone along opens the field view at this depot's zone, where the ruin is.
      to.ViewZone = zone;
      ctx.Navigate(to);
    }
  } else {
    DrawRunnerRow(ctx, zone, zoneText, operational, travelPhase, weight, runner);
  }
  DrawCaravans(ctx, 716);
}

// Draw comes here when DepotZones lists nothing, and the caravans are still drawn, higher up than
// in the normal view.
void DepotsPanel::DrawEmpty(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  // During a final stand (front zone 0) or after a defeat no depot is listed,
  // though the company may still own some: say so rather than "none yet".
  bool owned = false;
  // Unlike DepotZones, this has no upper limit at the front zone. With the front at 0 and a depot
  // in zone 2, the list is empty but owned is true.
  for (const auto& site : state.Sites)
    owned = owned || (site && site->Zone > 0 && site->FacilityId == LogisticsSystem::DepotFacility);
  for (const auto& p : state.Construction->Projects)
    owned = owned || (p && p->Zone > 0 && p->FacilityId == LogisticsSystem::DepotFacility);
  // Defeat is tested before the final stand, so a company to which both apply is not told that its
  // depots come back.
  if (owned && state.Phase == "Defeated") {
    Line(ctx, "FORWARD DEPOTS OUT OF USE: THE COMPANY IS DEFEATED", 353, 350, C::Ink, 975, 2);
    Line(ctx, "No caravans, recalls, runner posts or transfers run for a defeated company.", 353, 384, C::Dim, 975);
  } else if (owned && state.FinalStand->Active) {
    Line(ctx, "FORWARD DEPOTS CUT OFF BY THE FINAL STAND", 353, 350, C::Ink, 975, 2);
    Line(ctx,
         "The company's forward supply depots stand beyond the final stand's line: no caravans, recalls, posts or "
         "transfers\nuntil it ends. Depots in zones that are still held come back here then.",
         353, 384, C::Dim, 975);
  } else {
    Line(ctx, "NO FORWARD SUPPLY DEPOT YET", 353, 350, C::Ink, kUnlimited, 2);
    Line(ctx,
         "A forward supply depot is built on a forward zone plot from the Field build menu: on Field, click an empty "
         "plot\nin a held forward zone (the front, or a rear zone through the zone stepper) and choose Forward supply "
         "depot.\nOne per zone; home already has the company depot.",
         353, 384, C::Dim);
    if (state.Zone > 0) {
      Line(ctx, "Stock orders, recall and runner posts appear here once one is built or under construction.", 353, 450,
           C::Dim);
    } else {
      Line(ctx, "Hold zone 1 first: forward plots open once the company advances.", 353, 450, C::Accent);
    }
  }
  if (Plain(ctx, "camp.depots.open-field", "OPEN FIELD", 353, 478, 200, 36, true, false, true)) {
    Destination to;
    to.Tab = GameTab::Defense;
    ctx.Navigate(to);
  }
  DrawCaravans(ctx, 560);
}

void DepotsPanel::DrawConstructionRow(ScreenContext& ctx, const Domain::ConstructionProject& project) {
  const Domain::CompanyState& state = *ctx.State();
  const bool defeated = state.Phase == "Defeated";
  // The troop the player has selected takes precedence as builder; if it is missing or
  // unavailable, the first available troop in the list is used.
  Core::Ref<Domain::TroopState> candidate = ctx.Selected();
  if (!candidate || BuilderUnavailable(state, candidate)) {
    candidate = {};
    for (const auto& troop : state.Troops) {
      if (troop && !BuilderUnavailable(state, troop)) {
        candidate = troop;
        break;
      }
    }
  }
  const auto builder = TroopById(state, project.BuilderId);
  if (builder) {
    Line(ctx, "BUILDER: " + builder->Name.Get(), 353, 672, C::Good, 300);
  } else {
    Line(ctx, "NO BUILDER ASSIGNED", 353, 672, C::Accent, 300);
  }
  const std::string key = ProjectKey(project);
  std::optional<std::string> reason;
  // The first reason that applies becomes the tooltip, so the broadest one, defeat, comes first.
  if (defeated) {
    reason = "The company is defeated.";
  } else if (!project.BuilderId.IsNullOrEmpty()) {
    reason = "A builder is already assigned.";
  } else if (!candidate) {
    reason = "No idle builder with functional builder's tools.";
  }
  // Reading candidate relies on the reasons above: an empty candidate always sets one, and a
  // button with a reason is drawn as not allowed.
  if (Act(ctx, "camp.depots.resume", "RESUME", 680, 660, 150, reason))
    ctx.Command("assign-construction", key, candidate->Id());
  // A defeated company is told so, not that nobody is working.
  std::optional<std::string> pause;
  if (defeated) {
    pause = "The company is defeated.";
  } else if (project.BuilderId.IsNullOrEmpty()) {
    pause = "No builder is working on it.";
  }
  if (Act(ctx, "camp.depots.pause", "PAUSE", 840, 660, 150, pause)) ctx.Command("pause-construction", key);
  // The project key is part of the confirmation key, so confirming is tied to this one project and
  // does not carry over to another depot's cancel button.
  const std::string confirmKey = "cancel-depot:" + key;
  std::optional<std::string> cancel;
  if (defeated) cancel = "The company is defeated.";
  // Confirmed is asked only after the button reports a click, so drawing the row alone never
  // reaches it. The two flags after the reason mean not selected and dangerous.
  if (Act(ctx, "camp.depots.cancel", ctx.ConfirmLabel(confirmKey, "CANCEL: LOSE INPUTS"), 1050, 660, 278, cancel, false,
          true) &&
      ctx.Confirmed(confirmKey))
    ctx.Command("cancel-construction", key);
}

void DepotsPanel::DrawRunnerRow(ScreenContext& ctx, std::int32_t zone, const std::string& zoneText, bool operational,
                                bool travelPhase, const Decimal& storedWeight,
                                const Core::Ref<Domain::TroopState>& runner) {
  const Domain::CompanyState& state = *ctx.State();
  const Domain::LogisticsState& logistics = *state.Logistics;
  bool recalling = false;
  Core::Ref<Domain::CaravanTrip> walking;
  // One pass gathers both facts about this zone: whether a recall is still under way, and the
  // first trip of a runner walking to the post. A recall that has been delivered no longer blocks
  // a new one, even while its trip is still listed.
  for (const auto& trip : logistics.Caravans) {
    if (!trip || trip->Zone != zone) continue;
    if (trip->Kind == "recall" && !trip->Delivered) recalling = true;
    if (trip->Kind == "post" && !walking) walking = trip;
  }
  std::optional<std::string> reason;
  // The reasons run from the general to the particular: phase, depot, stock, a recall under way,
  // then the lack of a runner.
  if (!travelPhase) {
    reason = "Caravans travel during setup or defense.";
  } else if (!operational) {
    reason = "The depot is not operational.";
  } else if (!(storedWeight > Decimal())) {
    reason = "The depot holds no stock.";
  } else if (recalling) {
    reason = "A recall caravan is already on its way.";
  } else if (!runner) {
    reason = "No idle Supply runner with a functional carrying frame at home.";
  }
  // The route comes from the current draft, so an off-road choice applies here even before the
  // stock order is saved.
  if (Act(ctx, "camp.depots.recall", "RECALL STOCK", 353, 660, 200, reason))
    ctx.Command("recall-stock", zoneText, OrderValues::RecallRoute(DraftOffRoad));

  Core::Ref<Domain::TroopState> posted;
  // Posts is keyed by runner id with the zone as its value, so finding the runner of a zone takes
  // a search. The first match is used.
  for (const auto& [runnerId, postZone] : logistics.Posts) {
    if (postZone == zone) {
      posted = TroopById(state, Core::Text(runnerId));
      break;
    }
  }
  std::string text = "NO RUNNER POSTED: MEDIC REFILLS COME FROM HOME";
  // A posted runner takes precedence over one still walking here. Any assignment other than
  // "depot-post" is shown as being away on a trip.
  if (posted) {
    text = "POSTED: " + posted->Name.Get() +
           (posted->Assignment == "depot-post" ? " / REFILLS MEDICS, CARRIES TRANSFERS" : " / AWAY ON A TRIP");
  } else if (walking) {
    // If the walker's id matches no troop, the line still shows the arrival countdown with a plain
    // word for the name.
    const auto walker = TroopById(state, walking->RunnerId);
    text = (walker ? walker->Name.Get() : std::string("RUNNER")) + " WALKING TO POST / " +
           Until(ctx, walking->ArrivalTick);
  }
  Line(ctx, text, 570, 672, posted || walking ? C::Good : C::Dim, 470);

  // The same place at the right holds one of two buttons: bring the posted runner home, or post a
  // new one.
  if (posted) {
    std::optional<std::string> home;
    if (!travelPhase) {
      home = "Runners travel during setup or defense.";
    } else if (posted->Assignment != "depot-post") {
      home = "Wait for the runner to finish its current trip.";
    }
    // An empty zone in the order value means no post, which is how the same command type brings
    // the runner home.
    if (Act(ctx, "camp.depots.bring-home", "BRING HOME", 1050, 660, 278, home))
      ctx.Command("post-runner", posted->Id(), OrderValues::RunnerPost(std::nullopt, DraftOffRoad));
  } else {
    std::optional<std::string> post;
    if (!travelPhase) {
      post = "Runners travel during setup or defense.";
    } else if (!operational) {
      post = "The depot is not operational.";
    } else if (walking) {
      post = "A runner is already walking to this post.";
    } else if (!runner) {
      post = "No idle Supply runner with a functional carrying frame at home.";
    }
    // The name is read only when no reason is set. Since a missing runner always sets one, the
    // runner test above must stay, both for this label and for the command below.
    const std::string label = post ? std::string("POST RUNNER") : "POST " + Core::InvariantUpper(runner->Name.Get());
    if (Act(ctx, "camp.depots.post", label, 1050, 660, 278, post))
      ctx.Command("post-runner", runner->Id(), OrderValues::RunnerPost(zone, DraftOffRoad));
  }
}

}  // namespace Brindlemoor
