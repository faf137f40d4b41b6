// The roster panel at the left of the game area, its filters and sort orders,
// the one-line status of a troop, and Reveal, which brings a troop that other
// screens select into view.
#include "Brindlemoor/company/RosterScreen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/CompanionSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using TroopRef = Core::Ref<TroopState>;
using C = ZivurUvuvConstants;
using Color = Quorvane::Engine::Color;
using Rectangle = Quorvane::Engine::Rectangle;
using Vector2 = Quorvane::Engine::Vector2;

namespace {

bool IsSet(const Core::Text& text) { return !text.IsNullOrEmpty(); }

// C#'s double.CompareTo: not-a-number sorts before every number, so a troop
// with an absurd health never breaks the sort's ordering.
int CompareDouble(double a, double b) {
  // Two not-a-number values must compare equal, otherwise each would sort before the other and
  // std::stable_sort would lose the consistent order it requires.
  if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
  if (std::isnan(b)) return 1;
  return a < b ? -1 : (a > b ? 1 : 0);
}

// string.Compare in the invariant culture, for display names: letters
// compared without case first, lower case before upper case on a tie.
int CultureCompare(const std::string& a, const std::string& b) {
  const int folded = Core::OrdinalCompare(Core::InvariantLower(a), Core::InvariantLower(b));
  if (folded != 0) return folded;
  // The arguments are swapped on purpose: ordinal order puts capitals first, so comparing b with a
  // places "anna" before "Anna".
  return Core::OrdinalCompare(b, a);
}

// Orders the troops by a key computed once per troop; stable, so equal keys
// keep the roster order.
template <typename Key, typename Compare>
void SortBy(std::vector<TroopRef>& troops, Key key, Compare compare) {
  using K = decltype(key(*troops.front()));
  std::vector<std::pair<K, TroopRef>> keyed;
  keyed.reserve(troops.size());
  // std::move is only a cast here; the reference is moved inside emplace_back, after key(*t) has
  // been worked out, so the key never reads an emptied reference.
  for (TroopRef& t : troops) keyed.emplace_back(key(*t), std::move(t));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
  // The references in troops were moved out above, so every position has to be filled again from
  // the sorted pairs.
  for (std::size_t i = 0; i < keyed.size(); ++i) troops[i] = std::move(keyed[i].second);
}

int IndexOf(const std::vector<TroopRef>& list, const Core::Text& id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->Id() == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// --- Filters, sorts and status --------------------------------------------------

bool RosterMatches(const TroopState& troop, std::string_view filter) {
  const bool person = troop.Kind == "Person";
  // Companions belong to ARMY whatever their career, and to neither WORK nor IDLE.
  if (filter == "ARMY") return !person || troop.Career == "Military";
  if (filter == "WORK") return person && troop.Career == "Economic";
  if (filter == "IDLE") {
    // The assignment alone is not enough: a person who is training, on a course, on the road, on
    // tour or withdrawing is kept out even if the assignment still reads "idle".
    return troop.Health > 0 && !troop.Deserted && person && !IsSet(troop.TrainingJobId) &&
           troop.Progression->Course.IsNull() && troop.Cell < 0 && troop.TourUntilTick == 0 &&
           troop.Withdrawal.IsNull() && troop.Assignment == "idle";
  }
  // Companions can pass this filter too. The fallen do not, although their health is below the
  // maximum.
  if (filter == "HURT") return troop.Health > 0 && troop.MaxHealth > 0 && troop.Health < troop.MaxHealth;
  return true;
}

int StatusRank(const TroopState& troop) {
  // The first matching test decides, so their order sets the rank. Gone troops come first here,
  // which puts a deserted or fallen companion at 7 instead of 5.
  if (troop.Deserted || !(troop.Health > 0)) return 7;
  if (troop.Kind != "Person") return 5;
  if (troop.JobId == "recruit" && !IsSet(troop.TrainingJobId)) return 0;
  // This precedes the training test, whereas TroopStatus tests training first. A troop with both a
  // pending promotion and a training job therefore sorts at 2 while its row reads TRAINING.
  if (IsSet(troop.Progression->PendingPromotionJobId)) return 2;
  if (IsSet(troop.TrainingJobId) || !troop.Progression->Course.IsNull()) return 3;
  if (troop.TourUntilTick > 0 || !troop.Withdrawal.IsNull()) return 6;
  if (troop.Cell >= 0) return 5;
  if (troop.Assignment == "idle") return 1;
  return 4;
}

std::vector<TroopRef> RosterScreen::RosterList(const Core::Ref<CompanyState>& state) const {
  std::vector<TroopRef> list;
  for (const TroopRef& troop : state->Troops) {
    if (RosterMatches(*troop, RosterFilter)) list.push_back(troop);
  }
  // With fewer than two troops there is nothing to order, so every sort below can count on a
  // non-empty list.
  if (list.size() < 2) return list;
  // The "ROSTER" order has no branch of its own: it matches none of these and leaves the troops in
  // the order of the state.
  if (RosterSort == "NAME") {
    SortBy(
        list, [](const TroopState& t) { return Core::InvariantUpper(t.Name.Get()); },
        [](const std::string& a, const std::string& b) { return Core::OrdinalCompare(a, b); });
  } else if (RosterSort == "JOB") {
    SortBy(
        list,
        [](const TroopState& t) {
          // The flag puts persons before companions, and the name used is that of the job in
          // training when there is one, the same name the row displays.
          return std::pair<bool, std::string>(t.Kind != "Person",
                                              JobName(IsSet(t.TrainingJobId) ? t.TrainingJobId : t.JobId));
        },
        [](const std::pair<bool, std::string>& a, const std::pair<bool, std::string>& b) {
          if (a.first != b.first) return a.first ? 1 : -1;
          return CultureCompare(a.second, b.second);
        });
  } else if (RosterSort == "STATUS") {
    // Ranks lie between 0 and 7, so the plain subtraction cannot overflow.
    SortBy(
        list, [](const TroopState& t) { return StatusRank(t); }, [](int a, int b) { return a - b; });
  } else if (RosterSort == "HEALTH") {
    SortBy(
        list,
        [](const TroopState& t) {
          // The fallen go last, and the living are ordered by their share of health, not by
          // points: 40 of 100 (0.4) comes before 30 of 50 (0.6). A maximum that is not positive
          // counts as full health.
          return std::pair<bool, double>(!(t.Health > 0), t.MaxHealth > 0 ? t.Health / t.MaxHealth : 1.0);
        },
        [](const std::pair<bool, double>& a, const std::pair<bool, double>& b) {
          if (a.first != b.first) return a.first ? 1 : -1;
          return CompareDouble(a.second, b.second);
        });
  }
  return list;
}

TroopStatusLine RosterScreen::TroopStatus(const ScreenContext& ctx, const TroopState& troop) const {
  // Companions leave here, before the tests for deserted and fallen, so their text comes wholly
  // from CompanionSystem. For persons the first matching line below wins, and each later test
  // relies on the earlier ones having failed.
  if (troop.Kind != "Person") return {Quorvane::Domain::CompanionSystem::Status(troop, ctx.ShownTick()), C::Dim};
  if (troop.Deserted) return {"DESERTED", C::Danger};
  if (!(troop.Health > 0)) return {"FALLEN", C::Danger};
  if (IsSet(troop.TrainingJobId)) return {"TRAINING " + ctx.Remaining(troop.TrainingUntilTick), C::Accent};
  if (troop.AssessmentUntilTick > 0) return {"ASSESSING " + ctx.Remaining(troop.AssessmentUntilTick), C::Accent};
  const auto& progression = *troop.Progression;
  if (!progression.Course.IsNull()) return {"COURSE " + ctx.Remaining(progression.Course->CompletesTick), C::Accent};
  if (IsSet(progression.PendingPromotionJobId)) return {"CONFIRM PROMOTION", C::Accent};
  if (troop.TourUntilTick > 0) return {"NATIONAL TOUR", C::Good};
  if (!troop.Withdrawal.IsNull()) return {"WITHDRAWING", C::Accent};
  if (!troop.March.IsNull()) return {"MARCHING: ARRIVES " + ctx.Remaining(troop.March->ArriveTick), C::Accent};
  const Core::Ref<CompanyState>& state = ctx.State();
  if (troop.Cell >= 0) {
    return {"ON ROAD: " + ZivurUvuv::SquadLabel(troop.Squad, ctx.ZoneLayout(state->Zone)->RoadWidth), C::Good};
  }
  if (troop.JobId == "recruit") return {"NEEDS A JOB", C::Accent};
  const auto& logistics = *state->Logistics;
  if (troop.Assignment == "depot-post") {
    // A posted troop without an entry in Posts is shown with zone 0.
    const std::int32_t* zone = logistics.Posts.TryGet(troop.Id().Get());
    return {"POSTED (ZONE " + Core::ToText(zone != nullptr ? *zone : 0) + ")", C::Good};
  }
  if (troop.Assignment == "caravan-transit") {
    // The zone is stored with the trip, so the caravans are searched for the one this troop runs.
    // If none names it, the text falls back to plain "CARAVAN".
    for (const auto& trip : logistics.Caravans) {
      if (trip->RunnerId == troop.Id()) return {"CARAVAN: ZONE " + Core::ToText(trip->Zone), C::Good};
    }
    return {"CARAVAN", C::Good};
  }
  if (troop.Assignment == "caravan-refuge") return {"REFUGE", C::Accent};
  if (troop.Assignment == "support") return {"ROADSIDE SUPPORT", C::Good};
  if (troop.Assignment == "idle") return {"IDLE", C::Dim};
  // Any assignment not handled above is shown by its own id, so "mill" would read "WORKING: MILL".
  return {"WORKING: " + Core::InvariantUpper(troop.Assignment.Get()), C::Good};
}

// --- Selecting and scrolling ------------------------------------------------------

void RosterScreen::Reveal(const Core::Ref<CompanyState>& state, const TroopRef& troop) {
  // The filter has to widen before the list is built, because the index and the scroll limit below
  // are taken from that list.
  if (!RosterMatches(*troop, RosterFilter)) RosterFilter = "ALL";
  const auto list = RosterList(state);
  const int count = static_cast<int>(list.size());
  const int index = IndexOf(list, troop->Id());
  // A troop already among the visible rows leaves the scroll as it is, so the list does not jump.
  if (index >= RosterScroll && index < RosterScroll + RosterRows) return;
  // The troop lands on the fifth of the nine rows where the list allows it. Index 20 of 30 gives
  // scroll 16; index 28 gives 24, cut to 21. The inner max keeps the upper bound from falling
  // below 0, which std::clamp does not permit. A troop missing from the list has index -1 and
  // scrolls to the top.
  RosterScroll = std::clamp(index - 4, 0, std::max(0, count - RosterRows));
}

// Only the right and upper limits are tested; points left of the panel or below it also count as
// over the rows.
bool RosterScreen::OverRows(Point p) { return p.X < C::RosterPanel.X + C::RosterPanel.Width - 1 && p.Y > 260; }

void RosterScreen::Scroll(const Core::Ref<CompanyState>& state, int wheel) {
  const int rows = static_cast<int>(RosterList(state).size());
  // Only the sign of the wheel matters, one row per call. Zero would scroll down, so call this
  // only when the wheel has moved.
  RosterScroll = std::clamp(RosterScroll - (wheel > 0 ? 1 : -1), 0, std::max(0, rows - RosterRows));
}

// --- Drawing --------------------------------------------------------------------

void RosterScreen::Draw(ScreenContext& ctx, const Core::Ref<CompanyState>& state) {
  auto& c = ctx.Canvas();
  const Rectangle& panel = C::RosterPanel;
  c.Panel(panel.X, panel.Y, panel.Width, panel.Height, false);
  c.Text("ROSTER", 42, 232, C::Accent, 2);
  ctx.Control("roster.header", Rectangle{28, 214, 298, 40});

  const int candidates = static_cast<int>(state->Candidates.Count());
  const std::string recruit = candidates == 0 ? std::string("RECRUIT") : "RECRUIT " + Core::ToText(candidates);
  if (c.Button(recruit, 104, 222, 80, 26, true, ctx.Tab() == GameTab::Recruit)) {
    ctx.Navigate(Destination{.Tab = GameTab::Recruit});
  }
  ctx.Tip({104, 222, 80, 26}, "Open recruitment: " + Core::ToText(candidates) + " candidate" +
                                  (candidates == 1 ? "" : "s") + " waiting to be hired.");

  if (c.Button("SORT: " + RosterSort, 188, 222, 126, 26, true)) {
    const auto& sorts = C::RosterColumns();
    const auto at = std::find(sorts.begin(), sorts.end(), RosterSort);
    // Each click takes the next order and wraps from the last to the first; an unknown order also
    // restarts at the first. The rows below are sorted anew in the same draw, while the button's
    // label has already been drawn with the old name.
    RosterSort = at == sorts.end() || at + 1 == sorts.end() ? sorts.front() : *(at + 1);
  }
  ctx.Tip(
      {188, 222, 126, 26},
      std::string("Click to change the order: roster, name, job, status (decisions first) or health (lowest first)."));

  const auto& filters = C::RosterFilters();
  // The chips are laid out in game-area coordinates, so the canvas offset is taken off the pointer
  // before the hover test.
  const Point pointer = c.Pointer - c.Offset;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    // Chips are 52 wide at steps of 55, so the fifth runs from 260 to 312.
    const Rectangle tab{40 + 55 * static_cast<int>(i), 254, 52, 24};
    const bool selected = filters[i].Id == RosterFilter;
    const Color fill = selected                                 ? C::Accent * 0.35f
                       : c.Interactive && tab.Contains(pointer) ? C::Ink * 0.12f
                                                                : Color(10, 12, 14) * 0.9f;
    c.Fill(tab.X, tab.Y, tab.Width, tab.Height, fill);
    c.Border(tab.X, tab.Y, tab.Width, tab.Height, selected ? C::Accent : C::Ink * 0.3f);
    const Color ink = selected ? C::Ink : C::Dim;
    c.Text(filters[i].Label, tab.X + (52 - c.TextWidth(filters[i].Label, 1, ink)) / 2, 262, ink, 1);
    int passing = 0;
    // The count runs over all troops of the state, not the filtered list, so each tip tells how
    // many its own filter would show.
    for (const TroopRef& troop : state->Troops) passing += RosterMatches(*troop, filters[i].Id) ? 1 : 0;
    ctx.Tip(tab, filters[i].Explanation + ": " + Core::ToText(passing));
    ctx.Control("roster.filter." + Core::InvariantLower(filters[i].Id), tab);
    if (c.Hit(tab)) {
      RosterFilter = filters[i].Id;
      // The old scroll position means nothing in the new list, so it starts from the top.
      RosterScroll = 0;
    }
  }

  const auto list = RosterList(state);
  const int count = static_cast<int>(list.size());
  // The list can shrink between draws as troops change or leave, so the stored scroll is brought
  // back into range before it is used as an index.
  RosterScroll = std::clamp(RosterScroll, 0, std::max(0, count - RosterRows));
  for (int k = 0; k < RosterRows && RosterScroll + k < count; ++k) {
    // Rows are 43 high at steps of 49; the ninth starts at 678 and ends at 721.
    RosterCard(ctx, list[RosterScroll + k], 286 + 49 * k);
  }
  if (count == 0) c.Text("NO ONE MATCHES THIS FILTER", 54, 302, C::Dim, 1);

  // With 30 troops and scroll 9 this reads "10-18 OF 30"; with 7 troops it reads "7 SHOWN".
  const std::string range = count > RosterRows ? Core::ToText(RosterScroll + 1) + "-" +
                                                     Core::ToText(std::min(count, RosterScroll + RosterRows)) + " OF " +
                                                     Core::ToText(count)
                                               : Core::ToText(count) + " SHOWN";
  // The text is set to end at 314, the right edge of the rows, and its left end then limits the
  // totals.
  const int rangeLeft = 314 - c.TextWidth(range, 1, C::Dim);
  c.Text(range, rangeLeft, 766, C::Dim, 1);
  // The totals end before the range.
  c.TextWithin("KILLS " + Core::ToText(state->Kills) + "  LOSSES " + Core::ToText(state->Losses) + "  VALOR " +
                   Core::ToText(state->Valor),
               42, 766, C::Dim, 1, rangeLeft - 12 - 42);
}

void RosterScreen::RosterCard(ScreenContext& ctx, const TroopRef& troop, int y) {
  auto& c = ctx.Canvas();
  const TroopState& t = *troop;
  // A click selects the row's troop as it is: the row is in view already.
  if (c.Button("", 40, y, 274, 43, true, t.Id() == ctx.SelectedId())) {
    ctx.Navigate(Destination{.Tab = ctx.Tab(), .TroopId = t.Id().Get(), .KeepRoster = true});
  }
  ctx.Control("roster.row." + t.Id().Get(), Rectangle{40, y, 274, 43});

  if (c.Art) {
    if (const auto* portrait = c.Art->Sprite(ZivurUvuv::TroopArt(troop), 36)) {
      // A fallen troop's portrait is greyed and dimmed; a living one is drawn without a tint.
      const std::optional<Color> tint =
          t.Health > 0 ? std::nullopt : std::optional<Color>(Color(128, 128, 128, 255) * 0.6f);
      c.Sprite(portrait, Vector2{292.0f, static_cast<float>(y + 40)}, 1.0f, tint, true);
    }
  }
  const TroopStatusLine status = TroopStatus(ctx, t);
  // The status ends at 268 and takes at most 130, so it starts no further left than 138. A
  // full-width status leaves the name 138 - 60 = 78 units; one 40 wide starts at 228 and leaves
  // the name its limit of 140.
  const int statusX = 268 - std::min(c.TextWidth(status.Text, 1, status.Colour), 130);
  // The name is cut before the status begins, so that a long name and a long
  // status never print over each other.
  c.TextWithin(t.Name.Get(), 54, y + 5, C::Ink, 2, std::min(140, statusX - 6 - 54));
  c.TextWithin(status.Text, statusX, y + 9, status.Colour, 1, 130);
  if (t.Kind == "Person") {
    c.TextWithin(JobName(IsSet(t.TrainingJobId) ? t.TrainingJobId : t.JobId), 54, y + 26, C::Dim, 1, 206);
  }
  // Only the living and wounded get a bar; full health and the fallen show none.
  if (t.Health > 0 && t.MaxHealth > 0 && t.Health < t.MaxHealth) {
    const double f = std::clamp(t.Health / t.MaxHealth, 0.0, 1.0);
    c.Fill(54, y + 38, 200, 2, Color(30, 34, 36));
    // A share of 0.45 fills 90 of the 200 units in the Accent colour. The limits belong to the
    // lower band: exactly 0.6 is still Accent and exactly 0.3 is Danger.
    c.Fill(54, y + 38, static_cast<int>(200 * f), 2, f > 0.6 ? C::Good : (f > 0.3 ? C::Accent : C::Danger));
  }
}

}  // namespace Brindlemoor
