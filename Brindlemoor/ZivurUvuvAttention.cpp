// [SECTION] Attention: the NEEDS ATTENTION panel over the field. The company
// runs unattended, so this list says what wants the player now. It is rebuilt
// from the company state at every call (the FIELD tab counts its urgent
// entries, the field draws it) and never stored.
//
// The entries, in this order (U: urgent, counted on the FIELD tab):
//    1 final stand under way            Danger  U   FIELD + orders
//    2 a squad outside road or ranks    Danger  U   FIELD + roster
//    3 unfed or unpaid people           Danger  U   select; PERSONNEL
//    4 field medics with low pouches    Danger  U   select; CAMP MEDIC BAGS
//    5 home food, then gold, below 25   Danger  U   CAMP OPERATIONS
//    6 unread report events             Accent  U   the return report
//    7 recruits without a job           Accent  U   select; PERSONNEL
//    8 promotions to confirm            Accent  U   select; ABILITIES PROGRESSION
//    9 soldiers off the road            Accent      select; FIELD + roster
//   10 idle workers                     Accent      select; WORK
//   11 construction waiting for goods   Danger  U   CAMP FACILITIES
//   12 construction paused otherwise    Accent      CAMP FACILITIES
//   13 a forward depot out of a good    Accent  U   CAMP DEPOTS on its zone
//   14 enemies past route access        Danger  U   CAMP DEPOTS on the front
//   15 damaged buildings to repair      Accent      FIELD on the site's zone
//   16 the recruit pool is full         Accent      RECRUIT
//   17 the zone is held                 Good        FIELD + orders
//   18 the squad is placed              Good        FIELD + orders
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/LogisticsContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/ConstructionSystem.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/TerritorySystem.h"
#include "Quorvane.Domain/TransportSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using Core::Ref;
using Domain::TroopState;

namespace {

using Troops = std::vector<Ref<TroopState>>;

std::string Count(std::size_t n) { return Core::ToText(static_cast<std::int64_t>(n)); }

bool Living(const TroopState& t) { return t.Kind == "Person" && t.Alive() && !t.Deserted; }

// Free for a new task: not a recruit, not training or studying, not on tour,
// off the lane and not withdrawing.
bool Ready(const TroopState& t) {
  return !(t.JobId == "recruit") && t.TrainingJobId.IsNull() && t.Progression->Course.IsNull() &&
         t.TourUntilTick == 0 && t.Cell < 0 && t.Withdrawal.IsNull();
}

template <typename Pred>
Troops LivingWhere(const Domain::CompanyState& state, Pred pred) {
  Troops out;
  for (const auto& troop : state.Troops) {
    if (troop && Living(*troop) && pred(*troop)) out.push_back(troop);
  }
  return out;
}

// One troop: its own sentence; more: the count's.
std::string OneOrMany(const Troops& set, const std::string& one, const std::string& many) {
  return set.size() == 1 ? set.front()->Name.Get() + one : Count(set.size()) + many;
}

}  // namespace

std::vector<ZivurUvuv::AttentionItem> ZivurUvuv::Attention(const Ref<Domain::CompanyState>& company) {
  std::vector<AttentionItem> items;
  if (!company) return items;
  const Domain::CompanyState& state = *company;
  const auto add = [&](std::string text, Color tint, bool urgent, std::function<void()> go) {
    items.push_back({std::move(text), tint, urgent, std::move(go)});
  };
  const auto selectThen = [this](Ref<TroopState> troop, std::function<void()> then) {
    return [this, troop, then] {
      Select(troop);
      then();
    };
  };
  const auto field = [this](bool orders, bool roster) {
    return [this, orders, roster] {
      Destination to{.Tab = GameTab::Defense};
      if (orders) to.Orders = true;
      if (roster) to.Roster = true;
      Navigate(to);
    };
  };
  const auto tab = [this](GameTab id) { return [this, id] { Navigate(Destination{.Tab = id}); }; };
  // The camp on one of its views, as the camp's own tab opens it (a depot
  // view on its zone).
  const auto camp = [this](CampView view, std::int32_t depotZone) {
    return [this, view, depotZone] {
      Destination to{.Tab = GameTab::Camp};
      to.Camp = view;
      if (view == CampView::Depots) to.DepotZone = depotZone;
      Navigate(to);
    };
  };

  // 1, 2: the final stand; a squad that no longer fits the road or the ranks.
  if (state.FinalStand->Active) add("Final stand under way", Danger, true, field(true, false));
  const std::int32_t roadWidth = ZoneLayout(state.Zone)->RoadWidth;
  const std::int32_t ranks = state.Formation->Ranks;
  const bool misfit = std::any_of(state.Troops.begin(), state.Troops.end(), [&](const Ref<TroopState>& t) {
    return t && t->Alive() && t->Cell >= 0 && (t->Squad % 2 >= roadWidth || (t->Squad % 4) / 2 >= ranks);
  });
  if (misfit) add("A squad no longer fits the road", Danger, true, field(false, true));

  // 3, 4: hunger and pay; medics on the lane with low pouches.
  const Troops indebted =
      LivingWhere(state, [](const TroopState& t) { return t.FoodDebtSeconds > 0 || t.WageDebtSeconds > 0; });
  if (!indebted.empty())
    add(Count(indebted.size()) + " unfed or unpaid", Danger, true,
        selectThen(indebted.front(), tab(GameTab::Personnel)));
  const Troops medics = LivingWhere(state, [](const TroopState& t) {
    return t.Cell >= 0 && Quorvane::Content::AbilityContent::InDiscipline(t.JobId, "Field medicine") &&
           t.CarriedMedical <= Decimal(5);
  });
  if (!medics.empty()) {
    add(OneOrMany(medics, "'s pouch is low", " medic pouches low"), Danger, true,
        selectThen(medics.front(), camp(CampView::MedicBags, -1)));
  }

  // 5: home food and gold, once the company is past its preparation.
  if (!(state.Phase == "Preparation")) {
    for (const char* resource : {"food", "gold"}) {
      const Decimal* held = state.Depot.TryGet(resource);
      const Decimal amount = held != nullptr ? *held : Decimal();
      if (amount < Decimal(25)) {
        add("Home " + std::string(resource) + " low: " + Core::Format(amount, "0.##"), Danger, true,
            camp(CampView::Operations, -1));
      }
    }
  }

  // 6: unread report events.
  std::int64_t unread = 0;
  for (const auto& [category, count] : state.Report->Totals) {
    const std::int64_t* seen = state.Report->AcknowledgedTotals.TryGet(category);
    unread += count - (seen != nullptr ? *seen : 0);
  }
  if (unread > 0) {
    add(Core::ToText(unread) + " unread report event" + (unread == 1 ? "" : "s"), Accent, true,
        [this] { ReportView->ReportOpen = true; });
  }

  // 7, 8: recruits without a job; promotions to confirm.
  const Troops jobless =
      LivingWhere(state, [](const TroopState& t) { return t.JobId == "recruit" && t.TrainingJobId.IsNull(); });
  if (!jobless.empty()) {
    add(OneOrMany(jobless, " needs a job", " recruits need a job"), Accent, true,
        selectThen(jobless.front(), tab(GameTab::Personnel)));
  }
  const Troops promoted =
      LivingWhere(state, [](const TroopState& t) { return !t.Progression->PendingPromotionJobId.IsNull(); });
  if (!promoted.empty()) {
    add(Count(promoted.size()) + " promotion" + (promoted.size() == 1 ? "" : "s") + " to confirm", Accent, true,
        selectThen(promoted.front(), [this] {
          Destination to{.Tab = GameTab::Abilities};
          to.Progression = true;
          Navigate(to);
        }));
  }

  // 9, 10: soldiers off the road; idle workers.
  if (!(state.Phase == "Defeated")) {
    const Troops soldiers = LivingWhere(state, [](const TroopState& t) { return t.Career == "Military" && Ready(t); });
    if (!soldiers.empty()) {
      add(OneOrMany(soldiers, " is off the road", " soldiers off the road"), Accent, false,
          selectThen(soldiers.front(), field(false, true)));
    }
  }
  const Troops idle = LivingWhere(state, [](const TroopState& t) {
    return t.Career == "Economic" && Ready(t) && t.Assignment == "idle" && !(t.JobId == "builder") &&
           !(t.JobId == "supply-runner");
  });
  if (!idle.empty())
    add(OneOrMany(idle, " is idle", " workers idle"), Accent, false, selectThen(idle.front(), tab(GameTab::Work)));

  // 11, 12: paused construction, for want of materials or otherwise.
  std::size_t waiting = 0;
  std::size_t paused = 0;
  for (const auto& project : state.Construction->Projects) {
    if (!project) continue;
    const Core::Text reason = Domain::ConstructionSystem::PauseReason(ShownTick, state, *project);
    if (reason.IsNull()) continue;
    if (Core::StartsWith(reason.Get(), "Waiting for materials")) {
      ++waiting;
    } else {
      ++paused;
    }
  }
  if (waiting > 0) {
    add(waiting == 1 ? std::string("Construction waiting for materials")
                     : Count(waiting) + " constructions waiting for materials",
        Danger, true, camp(CampView::Facilities, -1));
  }
  if (paused > 0) add(Count(paused) + " construction paused", Accent, false, camp(CampView::Facilities, -1));

  // 13: standing stock orders whose working depot has run out of a good.
  for (const auto& order : state.Logistics->Orders) {
    if (!order || !order->Enabled || !Domain::LogisticsSystem::Operational(state, order->Zone)) continue;
    for (const char* resource : {"medical", "food", "gold", "timber", "iron"}) {
      if (order->Target(resource) > Decimal() &&
          Domain::LogisticsSystem::Held(state, order->Zone, resource) <= Decimal()) {
        add("Zone " + Core::ToText(order->Zone) + " depot out of " + resource, Accent, true,
            camp(CampView::Depots, order->Zone));
        break;
      }
    }
  }

  // 14: enemies past route access while the front depot holds goods.
  const std::int32_t front = Domain::TerritorySystem::FrontZone(state);
  if (front > 0 && Domain::TransportSystem::Breached(state)) {
    const auto stock = Domain::LogisticsSystem::Stock(state, front);
    if (stock && Quorvane::Content::LogisticsContent::Weight(stock->Stock) > Decimal()) {
      add("Enemies past route access: zone " + Core::ToText(front) + " depot stock at risk", Danger, true,
          camp(CampView::Depots, front));
    }
  }

  // 15: damaged buildings that no project repairs yet.
  std::vector<Ref<Domain::FacilitySite>> damaged;
  for (const auto& site : Domain::SiteSystem::Repairable(state)) {
    const auto& projects = state.Construction->Projects;
    const bool targeted = std::any_of(projects.begin(), projects.end(), [&](const auto& p) {
      return p && p->Zone == site->Zone && p->Site == site->Site;
    });
    if (!targeted) damaged.push_back(site);
  }
  if (!damaged.empty()) {
    const Domain::FacilitySite& first = *damaged.front();
    const std::string text = damaged.size() == 1
                                 ? "Damaged " + Core::InvariantLower(Domain::SiteSystem::Name(first.FacilityId.Get())) +
                                       " in zone " + Core::ToText(first.Zone)
                                 : Count(damaged.size()) + " damaged buildings to repair";
    const std::int32_t zone = first.Zone;
    const std::int32_t own = state.Zone;
    add(text, Accent, false, [this, zone, own] {
      Destination to{.Tab = GameTab::Defense};
      if (zone == own) {
        to.OwnZone = true;
      } else {
        to.ViewZone = zone;
      }
      Navigate(to);
    });
  }

  // 16: a full recruit pool the company can afford to hire from.
  if (state.Candidates.Count() > 3 && !(state.Phase == "Defeated")) {
    const Decimal* held = state.Depot.TryGet("gold");
    const Decimal gold = held != nullptr ? *held : Decimal();
    bool first = true;
    Decimal cheapest;
    for (const auto& candidate : state.Candidates) {
      const Decimal cost = candidate ? candidate->Cost : Decimal(8);
      if (first || cost < cheapest) cheapest = cost;
      first = false;
    }
    if (!first && gold >= cheapest) add("Recruit pool is full", Accent, false, tab(GameTab::Recruit));
  }

  // 17, 18: good news.
  if (state.Qualified) add("Zone held: you may advance", Good, false, field(true, false));
  if (state.Phase == "Preparation" &&
      std::any_of(state.Troops.begin(), state.Troops.end(),
                  [](const Ref<TroopState>& t) { return t && t->Alive() && t->Cell >= 0; })) {
    add("Squad placed: start defense", Good, false, field(true, false));
  }
  return items;
}

int ZivurUvuv::DrawAttention(const Ref<Domain::CompanyState>& state, int right, int top, int rows) {
  PixelCanvas& c = *Canvas;
  const std::vector<AttentionItem> items = Attention(state);
  const int count = static_cast<int>(items.size());
  const int shown = AttentionCollapsed ? 0 : std::min(std::clamp(rows, 0, 6), count);
  const bool more = count > shown && !AttentionCollapsed;
  const int height = count == 0 ? 38 : 40 + 28 * shown + (more ? 20 : 0);
  const int a = right;
  const int b = top;

  c.Panel(a - 300, b, 300, height, true);
  FieldPanelRects.push_back({a - 300, b, 300, height});
  c.Text(count == 0 ? "NOTHING NEEDS YOU" : "NEEDS ATTENTION", a - 286, b + 14, Accent, 1);
  if (count > 0) {
    const bool danger =
        std::any_of(items.begin(), items.end(), [](const AttentionItem& i) { return i.Tint == Danger; });
    const Color tint = danger ? Danger : Ink;
    const std::string number = Core::ToText(static_cast<std::int64_t>(count));
    c.Text(number, a - 60 - c.TextWidth(number, 1, tint), b + 14, tint, 1);
    if (c.Button(AttentionCollapsed ? "+" : "-", a - 40, b + 7, 28, 24)) AttentionCollapsed = !AttentionCollapsed;
  }

  const AttentionItem* clicked = nullptr;
  const Point pointer = c.Pointer - c.Offset;
  for (int i = 0; i < shown; ++i) {
    const AttentionItem& item = items[static_cast<std::size_t>(i)];
    const int y = b + 36 + 28 * i;
    const Rectangle row{a - 292, y, 284, 26};
    const bool hover = c.Interactive && row.Contains(pointer);
    if (hover) c.Fill(row.X, row.Y, row.Width, row.Height, Accent * 0.14f);
    c.Fill(a - 288, y + 10, 6, 6, item.Tint);
    c.TextWithin(item.Text, a - 274, y + 8, item.Tint == Good && !hover ? Good : Ink, 1, 244);
    c.Text(">", a - 22, y + 8, Dim, 1);
    if (c.Hit(row)) clicked = &item;
  }
  if (more)
    c.Text("+" + Core::ToText(static_cast<std::int64_t>(count - shown)) + " MORE", a - 274, b + 40 + 28 * shown, Dim,
           1);
  if (clicked != nullptr && clicked->Go) clicked->Go();
  return b + height;
}

}  // namespace Brindlemoor
