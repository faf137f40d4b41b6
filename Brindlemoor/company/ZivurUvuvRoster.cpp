// [SECTION] Company: the roster panel at the left of the game area, its
// filters and sort orders, the one-line status of a troop, and Select, which
// other screens use to bring a troop into view.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/CompanionSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using TroopRef = Core::Ref<TroopState>;

namespace {

// A rectangle drawn under the canvas offset, in canvas coordinates.
ZivurUvuv::Rectangle Shifted(const ZivurUvuv::Rectangle& r, ZivurUvuv::Point offset) {
  return {r.X + offset.X, r.Y + offset.Y, r.Width, r.Height};
}

// Most ids in the troop state use an empty text for "none", so this test stands for "has a job
// set" in the filters, ranks and status lines.
bool IsSet(const Core::Text& text) { return !text.IsNullOrEmpty(); }

// C#'s double.CompareTo: not-a-number sorts before every number, so a troop
// with an absurd health never breaks the sort's ordering.
int CompareDouble(double a, double b) {
  if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
  if (std::isnan(b)) return 1;
  // Neither value is a not-a-number here, so the two comparisons decide fully and the result is a
  // consistent order, which std::stable_sort requires.
  return a < b ? -1 : (a > b ? 1 : 0);
}

// string.Compare in the invariant culture, for display names: letters
// compared without case first, lower case before upper case on a tie.
int CultureCompare(const std::string& a, const std::string& b) {
  const int folded = Core::OrdinalCompare(Core::InvariantLower(a), Core::InvariantLower(b));
  if (folded != 0) return folded;
  // The arguments are swapped on purpose: 'm' has a higher code than 'M', so comparing b with a
  // puts "medic" before "Medic". Zero comes back just for identical strings.
  return Core::OrdinalCompare(b, a);
}

// Orders the troops by a key computed once per troop; stable, so equal keys
// keep the roster order.
template <typename Key, typename Compare>
void SortBy(std::vector<TroopRef>& troops, Key key, Compare compare) {
  using K = decltype(key(*troops.front()));
  // Pairs each key with its troop, so that a costly key such as an upper-cased name is not rebuilt
  // at each comparison. The call inside decltype is not evaluated; it merely names the key's type.
  std::vector<std::pair<K, TroopRef>> keyed;
  keyed.reserve(troops.size());
  // std::move is a cast here, and the ref is emptied when the pair is built, after key(*t) has
  // run. From this loop until the last one the vector holds moved-from refs, so key and compare
  // must not look at it.
  for (TroopRef& t : troops) keyed.emplace_back(key(*t), std::move(t));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
  for (std::size_t i = 0; i < keyed.size(); ++i) troops[i] = std::move(keyed[i].second);
}

// Finds a troop by id, not by reference, and gives -1 when the list does not hold it.
int IndexOf(const std::vector<TroopRef>& list, const Core::Text& id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->Id() == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// --- Filters, sorts and status --------------------------------------------------

bool ZivurUvuv::RosterMatches(const TroopState& troop, std::string_view filter) {
  // A filter id that matches none of the tests below, such as the "ALL" that Select falls back to,
  // lets every troop through.
  const bool person = troop.Kind == "Person";
  // Troops that are not persons count as army whatever their career says, and for that reason WORK
  // and IDLE both ask for a person.
  if (filter == "ARMY") return !person || troop.Career == "Military";
  if (filter == "WORK") return person && troop.Career == "Economic";
  if (filter == "IDLE") {
    // The "idle" assignment alone is not enough: someone in training, on a course, on a road cell,
    // on tour or withdrawing is busy even if the assignment still says idle. A new kind of
    // occupation needs a test here, and in StatusRank and TroopStatus too.
    return troop.Health > 0 && !troop.Deserted && person && !IsSet(troop.TrainingJobId) &&
           troop.Progression->Course.IsNull() && troop.Cell < 0 && troop.TourUntilTick == 0 &&
           troop.Withdrawal.IsNull() && troop.Assignment == "idle";
  }
  // The test on MaxHealth keeps out a troop without a usable maximum, and the fallen are left out
  // because their health is not above zero.
  if (filter == "HURT") return troop.Health > 0 && troop.MaxHealth > 0 && troop.Health < troop.MaxHealth;
  return true;
}

// Gives the place of a troop in the STATUS sort, lowest first: 0 and 1 are people waiting for a
// job or for work, 7 the deserted and fallen. The first matching test wins, so their order
// matters: an idle person with a pending promotion gets 2, not 1, and a recruit already in
// training passes the first job test and can reach 3.
int ZivurUvuv::StatusRank(const TroopState& troop) {
  // Written as a negation so that a health of not-a-number also counts as fallen; "Health <= 0"
  // would let it through as living.
  if (troop.Deserted || !(troop.Health > 0)) return 7;
  if (troop.Kind != "Person") return 5;
  if (troop.JobId == "recruit" && !IsSet(troop.TrainingJobId)) return 0;
  if (IsSet(troop.Progression->PendingPromotionJobId)) return 2;
  if (IsSet(troop.TrainingJobId) || !troop.Progression->Course.IsNull()) return 3;
  if (troop.TourUntilTick > 0 || !troop.Withdrawal.IsNull()) return 6;
  if (troop.Cell >= 0) return 5;
  if (troop.Assignment == "idle") return 1;
  return 4;
}

std::vector<TroopRef> ZivurUvuv::RosterList() { return RosterList(State); }

// Filters first, then sorts what is left. The result is a separate list of refs, so sorting leaves
// state->Troops in its own order, and a RosterSort that matches no branch below shows the troops
// in that order.
std::vector<TroopRef> ZivurUvuv::RosterList(const Core::Ref<CompanyState>& state) {
  std::vector<TroopRef> list;
  for (const TroopRef& troop : state->Troops) {
    if (RosterMatches(*troop, RosterFilter)) list.push_back(troop);
  }
  if (list.size() < 2) return list;
  if (RosterSort == "NAME") {
    // Names that differ just in case, such as "Ann" and "ANN", get the same key and so keep their
    // roster order.
    SortBy(
        list, [](const TroopState& t) { return Core::InvariantUpper(t.Name.Get()); },
        [](const std::string& a, const std::string& b) { return Core::OrdinalCompare(a, b); });
  } else if (RosterSort == "JOB") {
    SortBy(
        list,
        [](const TroopState& t) {
          // The flag puts persons before other troops, since false sorts first. A troop in
          // training is listed under the job it is learning, which is also the job its card
          // prints.
          return std::pair<bool, std::string>(t.Kind != "Person",
                                              JobName(IsSet(t.TrainingJobId) ? t.TrainingJobId : t.JobId));
        },
        [](const std::pair<bool, std::string>& a, const std::pair<bool, std::string>& b) {
          if (a.first != b.first) return a.first ? 1 : -1;
          return CultureCompare(a.second, b.second);
        });
  } else if (RosterSort == "STATUS") {
    // Subtracting is enough to compare here because ranks lie between 0 and 7 and cannot overflow.
    SortBy(
        list, [](const TroopState& t) { return StatusRank(t); }, [](int a, int b) { return a - b; });
  } else if (RosterSort == "HEALTH") {
    SortBy(
        list,
        [](const TroopState& t) {
          // The flag sends the fallen to the end, ahead of any look at the fraction. Sorting by
          // share rather than points puts 30 of 120 (0.25) before 20 of 40 (0.5). Without a
          // positive maximum the troop counts as full, which also avoids a division by zero.
          return std::pair<bool, double>(!(t.Health > 0), t.MaxHealth > 0 ? t.Health / t.MaxHealth : 1.0);
        },
        [](const std::pair<bool, double>& a, const std::pair<bool, double>& b) {
          if (a.first != b.first) return a.first ? 1 : -1;
          return CompareDouble(a.second, b.second);
        });
  }
  return list;
}

// Returns at the first condition that holds, so the order of the lines is the priority of the
// messages. A person on a road cell whose assignment is still "idle" reads ON ROAD, because the
// cell is tested before the assignment.
TroopStatusLine ZivurUvuv::TroopStatus(const TroopState& troop) {
  if (troop.Kind != "Person") return {Quorvane::Domain::CompanionSystem::Status(troop, ShownTick), Dim};
  if (troop.Deserted) return {"DESERTED", Danger};
  if (!(troop.Health > 0)) return {"FALLEN", Danger};
  if (IsSet(troop.TrainingJobId)) return {"TRAINING " + Remaining(troop.TrainingUntilTick), Accent};
  if (troop.AssessmentUntilTick > 0) return {"ASSESSING " + Remaining(troop.AssessmentUntilTick), Accent};
  const auto& progression = *troop.Progression;
  if (!progression.Course.IsNull()) return {"COURSE " + Remaining(progression.Course->CompletesTick), Accent};
  if (IsSet(progression.PendingPromotionJobId)) return {"CONFIRM PROMOTION", Accent};
  if (troop.TourUntilTick > 0) return {"NATIONAL TOUR", Good};
  if (!troop.Withdrawal.IsNull()) return {"WITHDRAWING", Accent};
  if (!troop.March.IsNull()) return {"MARCHING: ARRIVES " + Remaining(troop.March->ArriveTick), Accent};
  // SquadLabel needs the road width to decide on the -A or -B ending. Squad 5 on a road two wide
  // gives section 5 / 4 = 1, shown as S2, then FRONT and -B: "ON ROAD: S2 FRONT-B".
  if (troop.Cell >= 0) return {"ON ROAD: " + SquadLabel(troop.Squad, ZoneLayout(State->Zone)->RoadWidth), Good};
  if (troop.JobId == "recruit") return {"NEEDS A JOB", Accent};
  const auto& logistics = *State->Logistics;
  if (troop.Assignment == "depot-post") {
    // The lookup gives a pointer that is null when the troop has no entry, and the line then shows
    // zone 0.
    const std::int32_t* zone = logistics.Posts.TryGet(troop.Id().Get());
    return {"POSTED (ZONE " + Core::ToText(zone != nullptr ? *zone : 0) + ")", Good};
  }
  if (troop.Assignment == "caravan-transit") {
    // The zone comes from the trip whose runner is this troop; when no trip names it, the plain
    // text below is used.
    for (const auto& trip : logistics.Caravans) {
      if (trip->RunnerId == troop.Id()) return {"CARAVAN: ZONE " + Core::ToText(trip->Zone), Good};
    }
    return {"CARAVAN", Good};
  }
  if (troop.Assignment == "caravan-refuge") return {"REFUGE", Accent};
  if (troop.Assignment == "support") return {"ROADSIDE SUPPORT", Good};
  if (troop.Assignment == "idle") return {"IDLE", Dim};
  // Other assignments are printed as their own upper-cased id, so a new one shows up here without
  // a code change.
  return {"WORKING: " + Core::InvariantUpper(troop.Assignment.Get()), Good};
}

// --- Selecting ------------------------------------------------------------------

void ZivurUvuv::Select(const TroopRef& troop) {
  SelectedId = troop->Id().Get();
  // A filter that hides the troop is dropped before the list is built. Doing it afterwards would
  // look for the troop in a list that leaves it out.
  if (!RosterMatches(*troop, RosterFilter)) RosterFilter = "ALL";
  const auto list = RosterList(State);
  const int count = static_cast<int>(list.size());
  const int index = IndexOf(list, troop->Id());
  // A troop already on screen leaves the scroll alone, so the panel does not jump when a visible
  // row is selected.
  if (index >= RosterScroll && index < RosterScroll + RosterRows) return;
  // Puts the troop in the fifth row, with four above it: in a long enough list, index 20 gives
  // scroll 16. The inner max keeps the upper bound from falling below 0, which std::clamp does not
  // allow. An index of -1 ends at scroll 0.
  RosterScroll = std::clamp(index - 4, 0, std::max(0, count - RosterRows));
}

// --- Drawing --------------------------------------------------------------------

void ZivurUvuv::DrawRoster(const Core::Ref<CompanyState>& state) {
  // Drawing and clicks are handled in one pass. The sort button and the filter tabs come before
  // RosterList, so a click on them already changes the rows drawn in this same call.
  PixelCanvas& c = *Canvas;
  c.Panel(RosterPanel.X, RosterPanel.Y, RosterPanel.Width, RosterPanel.Height, false);
  c.Text("ROSTER", 42, 232, Accent, 2);
  Controls.Record("roster.header", Shifted(Rectangle{28, 214, 298, 40}, c.Offset));

  const int candidates = static_cast<int>(state->Candidates.Count());
  const std::string recruit = candidates == 0 ? std::string("RECRUIT") : "RECRUIT " + Core::ToText(candidates);
  if (c.Button(recruit, 104, 222, 80, 26, true, Tab == GameTab::Recruit)) {
    Navigate(Destination{.Tab = GameTab::Recruit});
  }
  Tip({104, 222, 80, 26}, "Open recruitment: " + Core::ToText(candidates) + " candidate" +
                              (candidates == 1 ? "" : "s") + " waiting to be hired.");

  // The label is built before the click is handled, so the new order's name appears at the next
  // draw.
  if (c.Button("SORT: " + RosterSort, 188, 222, 126, 26, true)) {
    const auto& sorts = RosterColumns();
    const auto at = std::find(sorts.begin(), sorts.end(), RosterSort);
    // Steps to the next order and wraps at the end; an unknown order restarts at the first. The
    // end test must come first, because at + 1 may not be formed from the end iterator.
    RosterSort = at == sorts.end() || at + 1 == sorts.end() ? sorts.front() : *(at + 1);
  }
  Tip({188, 222, 126, 26},
      std::string("Click to change the order: roster, name, job, status (decisions first) or health (lowest first)."));

  const auto& filters = RosterFilters();
  // The tabs are laid out before the canvas offset is added, so the pointer has the offset taken
  // off to be compared with them.
  const Point pointer = c.Pointer - c.Offset;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    const Rectangle tab{40 + 55 * static_cast<int>(i), 254, 52, 24};
    const bool selected = filters[i].Id == RosterFilter;
    const Color fill = selected                                 ? Accent * 0.35f
                       : c.Interactive && tab.Contains(pointer) ? Ink * 0.12f
                                                                : Color(10, 12, 14) * 0.9f;
    c.Fill(tab.X, tab.Y, tab.Width, tab.Height, fill);
    c.Border(tab.X, tab.Y, tab.Width, tab.Height, selected ? Accent : Ink * 0.3f);
    const Color ink = selected ? Ink : Dim;
    c.Text(filters[i].Label, tab.X + (52 - c.TextWidth(filters[i].Label, 1, ink)) / 2, 262, ink, 1);
    int passing = 0;
    // Counts over the whole company, not over the filtered list, so each tab's tip tells what that
    // filter would show.
    for (const TroopRef& troop : state->Troops) passing += RosterMatches(*troop, filters[i].Id) ? 1 : 0;
    Tip(tab, filters[i].Explanation + ": " + Core::ToText(passing));
    Controls.Record("roster.filter." + Core::InvariantLower(filters[i].Id), Shifted(tab, c.Offset));
    if (c.Hit(tab)) {
      RosterFilter = filters[i].Id;
      // An old scroll position means nothing in another filter's list, so the new one starts at
      // its top.
      RosterScroll = 0;
    }
  }

  const auto list = RosterList(state);
  const int count = static_cast<int>(list.size());
  // The list can be shorter than at the last draw, after a filter change or a loss. Without this
  // clamp the rows could begin past its end.
  RosterScroll = std::clamp(RosterScroll, 0, std::max(0, count - RosterRows));
  // Rows are 49 pixels apart for cards 43 high, leaving a gap of 6.
  for (int k = 0; k < RosterRows && RosterScroll + k < count; ++k) RosterCard(list[RosterScroll + k], 286 + 49 * k);
  if (count == 0) c.Text("NO ONE MATCHES THIS FILTER", 54, 302, Dim, 1);

  c.Text("KILLS " + Core::ToText(state->Kills) + "  LOSSES " + Core::ToText(state->Losses) + "  VALOR " +
             Core::ToText(state->Valor),
         42, 766, Dim, 1);
  const std::string range = count > RosterRows ? Core::ToText(RosterScroll + 1) + "-" +
                                                     Core::ToText(std::min(count, RosterScroll + RosterRows)) + " OF " +
                                                     Core::ToText(count)
                                               : Core::ToText(count) + " SHOWN";
  c.Text(range, 314 - c.TextWidth(range, 1, Dim), 766, Dim, 1);
}

void ZivurUvuv::RosterCard(const TroopRef& troop, int y) {
  PixelCanvas& c = *Canvas;
  const TroopState& t = *troop;
  // The card is itself a button without a label, drawn first so that portrait and texts lie on top
  // of it.
  if (c.Button("", 40, y, 274, 43, true, t.Id() == SelectedId)) SelectedId = t.Id().Get();
  Controls.Record("roster.row." + t.Id().Get(), Shifted(Rectangle{40, y, 274, 43}, c.Offset));

  if (c.Art) {
    if (const auto* portrait = c.Art->Sprite(TroopArt(troop), 36)) {
      const std::optional<Color> tint =
          t.Health > 0 ? std::nullopt : std::optional<Color>(Color(128, 128, 128, 255) * 0.6f);
      c.Sprite(portrait, Vector2{292.0f, static_cast<float>(y + 40)}, 1.0f, tint, true);
    }
  }
  const TroopStatusLine status = TroopStatus(t);
  // The status ends at x 268 and takes at most 130 pixels. A full-width one starts at 138 and
  // leaves the name 138 - 6 - 54 = 78 pixels; a status 60 wide starts at 208 and the name gets its
  // limit of 140.
  const int statusX = 268 - std::min(c.TextWidth(status.Text, 1, status.Colour), 130);
  // The name is cut before the status begins, so that a long name and a long
  // status never print over each other.
  c.TextWithin(t.Name.Get(), 54, y + 5, Ink, 2, std::min(140, statusX - 6 - 54));
  c.TextWithin(status.Text, statusX, y + 9, status.Colour, 1, 130);
  if (t.Kind == "Person") {
    c.TextWithin(JobName(IsSet(t.TrainingJobId) ? t.TrainingJobId : t.JobId), 54, y + 26, Dim, 1, 206);
  }
  if (t.Health > 0 && t.MaxHealth > 0 && t.Health < t.MaxHealth) {
    // The bar is 200 pixels long at full health, so 45 of 100 gives 90 pixels in Accent, between
    // the limits 0.3 and 0.6.
    const double f = std::clamp(t.Health / t.MaxHealth, 0.0, 1.0);
    c.Fill(54, y + 38, 200, 2, Color(30, 34, 36));
    c.Fill(54, y + 38, static_cast<int>(200 * f), 2, f > 0.6 ? Good : (f > 0.3 ? Accent : Danger));
  }
}

}  // namespace Brindlemoor
