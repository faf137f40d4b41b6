/*
 * Builds the return report and its list of present dangers from a company state. Build subtracts
 * acknowledged event totals from current ones per category, attaches a few recent events to each
 * group, then calls Dangers. Dangers passes one DangerList through six checks that append finished
 * sentences, and sorts it at the end by severity. Ticks run at ten per second, and times left in
 * the sentences go through Duration.
 */
#include "Quorvane.Domain/ReportSystem.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EconomyForecast.h"
#include "Quorvane.Domain/EventSubject.h"
#include "Quorvane.Domain/FinalStandSystem.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/SupplySystem.h"
#include "Quorvane.Domain/TerritorySystem.h"

namespace Quorvane::Domain {

namespace {

using Core::Decimal;
using Core::Text;

std::string D(std::int64_t ticks) { return ReportSystem::Duration(ticks); }

// Alive and not away on a tour; a TourUntilTick of 0 means no tour.
bool AtHand(const TroopState& troop) { return troop.Health > 0 && troop.TourUntilTick == 0; }
// A negative cell means the troop has no place on the lane.
bool Deployed(const TroopState& troop) { return AtHand(troop) && troop.Cell >= 0; }

// Collects dangers in the order the checks find them. That order survives the final sort within
// each severity, so the order of calls in Dangers decides what the player reads first.
class DangerList {
 public:
  void Critical(std::string_view category, std::string text, Text subject = {}) {
    items_.emplace_back("Critical", Text(category), Text(std::move(text)), std::move(subject));
  }
  void Warning(std::string_view category, std::string text, Text subject = {}) {
    items_.emplace_back("Warning", Text(category), Text(std::move(text)), std::move(subject));
  }
  Core::List<ReportDanger> Ordered() {
    // The sort must be stable, since the comparison only puts Critical ahead of the rest. Warning
    // A, Critical B, Warning C, Critical D becomes B, D, A, C.
    std::stable_sort(items_.begin(), items_.end(), [](const ReportDanger& a, const ReportDanger& b) {
      return a.Severity == "Critical" && !(b.Severity == "Critical");
    });
    // Moves the collected items out, so call this once, after the last check.
    return Core::List<ReportDanger>::From(std::move(items_));
  }

 private:
  std::vector<ReportDanger> items_;
};

void NationDangers(const CompanyState& company, std::int64_t now, std::optional<std::int64_t> deadline,
                   DangerList& out) {
  const EvacuationState& evacuation = *company.Evacuation;
  // Silent without a deadline, from the deadline tick itself onward, and once the deadline has
  // been settled.
  if (!deadline || !(now < *deadline) || evacuation.DeadlineSettled) return;
  const std::string left = D(*deadline - now);
  // Committing to evacuation lowers the danger from Critical to Warning, because what remains is
  // getting people and goods out in time.
  if (evacuation.Committed) {
    out.Warning("National", "Evacuation deadline in " + left +
                                ": personnel, cargo and exchange holdings still in the fallen nation are lost then.");
  } else {
    out.Critical("National", "Your nation has fallen. Commit to evacuation; the deadline is in " + left + ".");
  }
}

void PhaseDangers(const CompanyState& company, std::int64_t now, DangerList& out) {
  if (company.Phase == "Defeated") out.Critical("Loss", "Home has fallen. Found a successor company to continue.");
  if (company.Phase == "FinalStand") {
    out.Critical(
        "Combat",
        "FINAL STAND in progress: " + Core::ToText(company.FinalStand->Breakthrough.Count()) +
            " breakthrough enemies remain; " +
            Core::ToText(static_cast<std::int32_t>(FinalStandSystem::Line(company).size())) + " on the home line, " +
            Core::ToText(static_cast<std::int32_t>(FinalStandSystem::Reserves(company).size())) + " in reserve.",
        EventSubject::Zone(0));
  }
  if (company.Phase == "Recovering") {
    out.Warning(
        "Combat",
        "Recovering after a final stand; home waves resume in " + D(company.FinalStand->RecoveryUntilTick - now) + ".",
        EventSubject::Zone(0));
  }
}

void LaneDangers(const CompanyState& company, std::int64_t now, DangerList& out) {
  std::int32_t alive = 0;
  std::int32_t inContact = 0;
  float nearest = 0;
  for (const auto& enemy : company.Enemies) {
    if (!enemy || !(enemy->Health > 0)) continue;
    // The smallest position, NaN winning as in LINQ's Min.
    const float position = enemy->Position;
    // The first living enemy sets the value whatever its position, so the initial 0 never counts
    // as a distance. Positions 70, 45 and 50 give 45; once a NaN is taken it stays.
    if (alive == 0 || (!std::isnan(nearest) && (position < nearest || std::isnan(position)))) nearest = position;
    ++alive;
    // Position 32 itself counts as contact, and a NaN position does not.
    if (position <= 32) ++inContact;
  }
  bool held = false;
  for (const auto& troop : company.Troops) {
    // One deployed troop that blocks is enough to hold the lane; troops that are deployed but do
    // not block leave it unheld.
    if (troop && Deployed(*troop) && CompanionSystem::Blocks(*troop)) {
      held = true;
      break;
    }
  }
  const std::string zone = EventSubject::Zone(company.Zone);
  // An unheld lane replaces the contact warning rather than adding to it. In phases other than
  // these two, an unheld lane can still give the contact warning.
  if (alive > 0 && !held && (company.Phase == "Defending" || company.Phase == "Setup")) {
    out.Critical("Combat",
                 Core::ToText(alive) + " enemies on the lane and no troops deployed to hold it; the nearest is " +
                     Core::Format(nearest, "0") + "% of the road from home.",
                 zone);
  } else if (inContact > 0) {
    out.Warning("Combat",
                Core::ToText(inContact) + " enemies in contact with the line in zone " + Core::ToText(company.Zone) +
                    "; " + Core::ToText(alive) + " on the lane.",
                zone);
  }
  const std::int32_t next = company.Wave + 1;  // wraps as the server's unchecked int does
  // Every fourth wave is a final assault: at wave 3 the next is 4 and the warning shows, at wave 4
  // the next is 5 and it does not.
  if (company.Phase == "Defending" && next > 0 && next % 4 == 0) {
    out.Warning("Combat", "The next arrival is a final assault, in " + D(company.NextWaveTick - now) + ".", zone);
  }
}

void TerritoryDangers(const CompanyState& company, std::int64_t now, DangerList& out) {
  for (const auto& lost : company.Territory->LostZones) {
    if (!lost || !TerritorySystem::RecaptureOpen(*lost, now)) continue;
    out.Warning("Territory",
                "Zone " + Core::ToText(lost->Zone) + " overrun; its recapture window beyond the frontier closes in " +
                    D(lost->RecaptureUntilTick - now) + ".",
                EventSubject::Zone(lost->Zone));
  }
  for (const auto& site : SiteSystem::Repairable(company)) {
    // A project on the same zone and site silences the warning, as the repair is already in hand.
    bool underRepair = false;
    for (const auto& project : company.Construction->Projects) {
      if (project && project->Zone == site->Zone && project->Site == site->Site) {
        underRepair = true;
        break;
      }
    }
    if (underRepair) continue;
    out.Warning("Territory",
                SiteSystem::Name(site->FacilityId.Get()) + " at the zone " + Core::ToText(site->Zone) +
                    " forward camp is damaged and out of use until a builder repairs it.",
                EventSubject::Zone(site->Zone));
  }
}

// A NaN sorts before every number, as C#'s double comparer orders it.
bool Fewer(double a, double b) {
  if (std::isnan(a)) return !std::isnan(b);
  return a < b;
}

void SupplyDangers(const CompanyState& company, std::int64_t now, DangerList& out) {
  // No supply dangers are raised in these two phases, neither for the depot nor for troop debt.
  if (company.Phase == "Preparation" || company.Phase == "Defeated") return;
  struct Pair {
    std::string_view resource;
    std::string_view label;
  };
  for (const Pair& pair : {Pair{"food", "food"}, Pair{"gold", "wage gold"}}) {
    const Decimal upkeep = EconomyForecast::UpkeepPerHour(company, pair.resource, now);
    // Skipping resources without upkeep also keeps the division below from dividing by zero.
    if (upkeep <= Decimal()) continue;
    const Decimal held = company.Depot.GetOr(std::string(pair.resource));
    // An empty depot is Critical and ends the check for this resource, so it never also gets the
    // warning about remaining cover.
    if (held <= Decimal()) {
      out.Critical("Supply",
                   "Home " + std::string(pair.label) + " is depleted; upkeep is unpaid and supply debt is growing.");
      continue;
    }
    Decimal minutes;
    try {
      minutes = held / upkeep * Decimal(60);
    } catch (const Core::OverflowError&) {
      continue;  // cover beyond the decimal range is no danger
    }
    // Exactly 60 minutes of cover gives no warning. With 15 held and an upkeep of 30 per hour,
    // cover is 30 minutes, or 18000 ticks at 600 per minute, shown as "30m 00s".
    if (minutes < Decimal(60)) {
      const std::int64_t ticks = Decimal::Truncate(minutes * Decimal(600)).ToInt64();
      out.Warning("Supply", "Home " + std::string(pair.label) + " covers about " + D(ticks) + " of upkeep (" +
                                Core::Format(upkeep, "0.#") + "/h), assuming no production or deliveries.");
    }
  }

  std::int32_t debtors = 0;
  const TroopState* worst = nullptr;
  double worstLeft = 0;
  for (const auto& troop : company.Troops) {
    // Troops that are dead or on tour are left out of both the count and the desertion estimate.
    if (!troop || !AtHand(*troop) || !(troop->FoodDebtSeconds > 0 || troop->WageDebtSeconds > 0)) continue;
    ++debtors;
    const double stagger = SupplySystem::Stagger(company, *troop);
    // Seconds until the first debt limit is reached: 43200 for food and 86400 for wages, each
    // scaled by the troop's stagger. With a stagger of 1, a food debt of 40000 and a wage debt of
    // 80000 leave 3200 and 6400, so 3200 counts.
    const double left = Core::CsMin(stagger * 43200 - troop->FoodDebtSeconds, stagger * 86400 - troop->WageDebtSeconds);
    // On a tie the troop earlier in the list is kept.
    if (worst == nullptr || Fewer(left, worstLeft)) {
      worst = troop.Get();
      worstLeft = left;
    }
  }
  if (worst == nullptr) return;
  // A troop already past its limit shows "0m 00s" instead of a negative time.
  const double left = Core::CsMax(worstLeft, 0.0);
  out.Warning("Supply",
              Core::ToText(debtors) + " troops carry supply debt; " + worst->Name.Get() + " would desert in about " +
                  D(Core::SaturateCast<std::int64_t>(left * 10)) + " if left wholly unsupplied.",
              EventSubject::Troop(worst->Id()));
}

void GearDangers(const CompanyState& company, DangerList& out) {
  const auto& templates = Content::EquipmentContent::Templates();
  for (const auto& troop : company.Troops) {
    if (!troop || !Deployed(*troop)) continue;
    std::string names;
    bool broken = false;
    for (const auto& item : company.Equipment->Items) {
      // Keeps only items worn by this troop that no longer function; items at other locations are
      // passed over.
      if (!item || !(item->Location() == "Troop") || !(item->TroopId() == troop->Id()) || item->Functional()) continue;
      // The flag is still false for the first broken item, so the separator goes only between
      // names.
      if (broken) names += ", ";
      broken = true;
      const auto* tmpl = templates.TryGet(item->TemplateId.Get());
      // An item whose template is unknown is listed by its template id, so the sentence still
      // names it.
      names += tmpl != nullptr ? tmpl->Name : item->TemplateId.Get();
    }
    if (!broken) continue;
    out.Warning("Gear", troop->Name.Get() + " is deployed with broken " + names + ".",
                EventSubject::Troop(troop->Id()));
  }
}

}  // namespace

// Fractions are cut off, not rounded: 35999 ticks is 3599 seconds and gives "59m 59s". From 36000
// ticks on, seconds are dropped and hours are not split into days, so 39000 ticks gives 1 hour and
// 65 - 60 = 5 minutes.
std::string ReportSystem::Duration(std::int64_t ticks) {
  const std::int64_t seconds = ticks > 0 ? ticks / 10 : 0;
  if (seconds >= 3600) {
    const std::int64_t hours = ticks / 36000;
    return Core::ToText(hours) + "h " + Core::FormatInteger(ticks / 600 - hours * 60, "00") + "m";
  }
  return Core::ToText(seconds / 60) + "m " + Core::FormatInteger(seconds % 60, "00") + "s";
}

Core::List<ReportDanger> ReportSystem::Dangers(const CompanyState& company, std::int64_t now,
                                               std::optional<std::int64_t> deadline) {
  DangerList out;
  NationDangers(company, now, deadline, out);
  PhaseDangers(company, now, out);
  LaneDangers(company, now, out);
  TerritoryDangers(company, now, out);
  SupplyDangers(company, now, out);
  GearDangers(company, out);
  return out.Ordered();
}

ReturnReport ReportSystem::Build(const CompanyState& company, std::int64_t now, std::optional<std::int64_t> deadline) {
  const ReportState& report = *company.Report;
  const auto& known = EventCategory::All();
  std::vector<std::string> categories(known.begin(), known.end());
  std::vector<std::string> others;
  // Totals may hold categories outside the fixed list; they are gathered here so that their events
  // still reach the report.
  for (const auto& [key, count] : report.Totals) {
    if (std::find(known.begin(), known.end(), key) == known.end()) others.push_back(key);
  }
  std::sort(others.begin(), others.end());  // byte order is ordinal order
  categories.insert(categories.end(), others.begin(), others.end());

  auto groups = Core::List<ReportGroup>::New();
  std::int64_t unacknowledged = 0;
  for (const std::string& category : categories) {
    // A total of 12 with 9 acknowledged gives 3 new events.
    const std::int64_t count = report.Totals.GetOr(category) - report.AcknowledgedTotals.GetOr(category);
    if (count <= 0) continue;
    // Lines for "Info" come from the company's event list and those of other categories from the
    // highlights, so an "Info" event kept only in the highlights would not be shown.
    const auto& source = category == "Info" ? company.Events : report.Highlights;
    auto lines = Core::List<Core::Ref<GameEvent>>::New();
    const auto& items = source.Items();
    // Walks from the back to take the newest entries first and stops at six lines. The count comes
    // from the totals instead, so a group can report more events than it lists, or have no lines
    // at all.
    for (auto it = items.rbegin(); it != items.rend() && lines.Count() < 6; ++it) {
      const auto& event = *it;
      // The sequence check keeps out events that were already acknowledged but are still in the
      // list.
      if (event && event->Category == category && event->Sequence > report.AcknowledgedSequence) lines.Add(event);
    }
    groups.Add(ReportGroup(category, count, lines));
    unacknowledged += count;
  }
  // Kills are a difference from the number stored at the last acknowledgement, and an acknowledged
  // sequence above 0 marks that there has been one.
  return ReturnReport(report.LastSequence, report.LastAcknowledgedTick, report.AcknowledgedSequence > 0,
                      company.Kills - report.KillsAtAcknowledge, unacknowledged, Dangers(company, now, deadline),
                      groups);
}

}  // namespace Quorvane::Domain
