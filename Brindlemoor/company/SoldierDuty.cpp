// The WORK section of a soldier: the duty note with the way to the field, the
// escort binding to a supply runner, the company's danger response for forward
// transport, and the enemy attention block.
//
// Escort button:
//   escorting              -> "END ESCORT", sends "none"
//   not eligible           -> "Needs an idle, trained soldier off the road."
//   no living runner       -> "The company has no supply runner."
//   otherwise              -> "ESCORT <runner>", sends the runner's id
// (eligible: alive, off the lane, idle, not on tour, not a recruit; the runner
// offered is the living supply runner of the smallest id, ordinally).
// Threat leaders are ordered by the enemies they lead, most first, then by id.
#include <algorithm>
#include <map>
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/DossierRules.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Quorvane.Content/TransportContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/AbilityThreat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using DossierRules::NoLimit;

// Finds the current response in the content list and returns the one after it, wrapping at the
// end. The result is what the CHANGE RESPONSE button sends.
std::string WorkSection::NextResponse(std::string_view current) {
  const std::vector<std::string>& responses = Quorvane::Content::TransportContent::Responses();
  // Also keeps the remainder below from dividing by zero.
  if (responses.empty()) return std::string();
  // Stays -1 when the current response is not in the list.
  int i = -1;
  for (std::size_t k = 0; k < responses.size(); ++k) {
    if (responses[k] == current) {
      i = static_cast<int>(k);
      break;
    }
  }
  const int n = static_cast<int>(responses.size());
  // An unknown response is treated like the first entry, so both lead to the second. With three
  // entries, index 0 gives 1, 1 gives 2, and 2 gives 3 % 3 = 0. With a single entry, 1 % 1 returns
  // that same entry.
  return responses[static_cast<std::size_t>((i <= 0 ? 1 : i + 1) % n)];
}

// Reads the state and sends commands without changing anything itself. The blocks sit at fixed
// heights, and the threat block is placed below them at 620.
void WorkSection::DrawSoldierDuty(ScreenContext& ctx, const Domain::TroopState& soldier) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const bool live = state.Phase != "Defeated";

  c.Text("DUTY", 353, 300, C::Accent, 1);
  c.TextWithin("Soldiers take no economic work. They hold the road, escort supply runners or serve on national tours.",
               353, 324, C::Ink, 1, 900);
  // Has no defeat check, unlike the command buttons below: it only navigates.
  if (c.Button("OPEN FIELD", 353, 352, 200, 34)) {
    Destination to = DossierRules::Go(GameTab::Defense);
    to.Roster = true;
    ctx.Navigate(to);
  }
  ctx.Control("company.work.open-field", {353, 352, 200, 34});

  c.Text("ESCORT DUTY", 353, 420, C::Accent, 1);
  ctx.Info(470, 415,
           "A bound soldier walks with the named runner on forward legs and fights interceptors. Only an idle, "
           "trained soldier off the road can be bound.");
  // Null means the soldier is not bound; otherwise it points to the id of the escorted runner.
  const Core::Text* escorted = state.Transport->Escorts.TryGet(soldier.Id().Get());
  const bool escorting = escorted != nullptr;

  const Domain::TroopState* runner = nullptr;
  // Keeping the smallest id makes the offer independent of the order of the troop list. The
  // comparison is by characters, not numbers: "t-10" comes before "t-2".
  for (const auto& t : state.Troops) {
    if (t.IsNull() || !(t->Health > 0) || t->JobId.Get() != "supply-runner") continue;
    if (runner == nullptr || Core::OrdinalCompare(t->Id().Get(), runner->Id().Get()) < 0) runner = t.Get();
  }
  // Consulted only for a new binding. A soldier who already escorts can end the duty whatever
  // these conditions say.
  const bool eligible = soldier.Health > 0 && soldier.Cell < 0 && soldier.Assignment.Get() == "idle" &&
                        soldier.TourUntilTick == 0 && soldier.JobId.Get() != "recruit";

  if (escorting) {
    // The bound runner is looked up by id because it need not be the one offered above. Health is
    // not tested, so a fallen runner is still named; the general wording remains when the id or
    // the name is missing.
    std::string name = "a runner";
    for (const auto& t : state.Troops) {
      if (!t.IsNull() && t->Id() == *escorted) {
        if (!t->Name.IsNullOrEmpty()) name = t->Name.Get();
        break;
      }
    }
    c.TextWithin("Escorting " + name + " on forward legs.", 353, 446, C::Good, 1, 600);
  } else {
    c.TextWithin("Not escorting anyone.", 353, 446, C::Dim, 1, 600);
  }

  // These defaults are the complete escorting case: no reason applies, and only defeat disables
  // the button.
  std::string label = "END ESCORT";
  std::optional<std::string> reason;
  if (!escorting) {
    label = runner != nullptr && !runner->Name.IsNullOrEmpty() ? "ESCORT " + runner->Name.Get()
                                                               : std::string("ESCORT RUNNER");
    // An ineligible soldier is told so first, even when there is no runner either.
    if (!eligible) {
      reason = "Needs an idle, trained soldier off the road.";
    } else if (runner == nullptr) {
      reason = "The company has no supply runner.";
    }
  }
  // Defeat disables the button without giving a reason text.
  if (ctx.Btn(label, 353, 470, 260, live && !reason, false, false, reason)) {
    // Outside an escort, a missing runner always leaves a reason set and the button disabled. The
    // dereference of runner relies on that, so keep a reason for this case.
    ctx.Command("assign-escort", soldier.Id(), escorting ? Core::Text("none") : runner->Id());
  }
  ctx.Control("company.work.escort", {353, 470, 260, 36});

  c.Text("Company danger response: " + ZivurUvuv::Humanize(state.Transport->DefaultResponse.Get()), 353, 530, C::Ink,
         1);
  ctx.Info(620, 525,
           "What forward transport does when exposed to enemies, for every runner. Click the button to cycle the "
           "options.");
  if (ctx.Btn("CHANGE RESPONSE", 353, 552, 260, live)) {
    // The troop argument is empty because the response belongs to the whole company.
    ctx.Command("transport-response", Core::Text(), Core::Text(NextResponse(state.Transport->DefaultResponse.Get())));
  }
  ctx.Control("company.work.response", {353, 552, 260, 36});

  DrawThreat(ctx, soldier, 620);
}

// Collects the living enemies, tallies who leads threat on each, and finds the highest threat this
// troop holds on one of them. The first line then describes the troop, the second the leaders.
// Leader and Peek both get the same tick, so the two lines describe the same moment.
void WorkSection::DrawThreat(ScreenContext& ctx, const Domain::TroopState& troop, int y) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const std::int64_t now = ctx.ShownTick();

  c.Text("ENEMY ATTENTION", 353, y, C::Accent, 1);
  // The figures in this text are literals, not values read from the threat rules.
  ctx.Info(510, y - 5,
           "Damage, blocks, interceptions and healing build threat on an enemy; it halves every " +
               Core::Format(10, "0") +
               " s. An enemy leaves its formation target only for a troop whose threat beats "
               "it by " +
               Core::Format(1.25, "0.##") + "x plus " + Core::Format(10, "0") + ". Taunts always win.");

  std::vector<const Domain::EnemyState*> living;
  for (const auto& e : state.Enemies) {
    if (!e.IsNull() && e->Health > 0) living.push_back(e.Get());
  }
  if (living.empty()) {
    c.Text("No enemies on the road.", 353, y + 24, C::Dim, 1);
    return;
  }

  std::map<std::string, int> counts;
  std::vector<std::string> order;  // first appearance, reordered below
  double highest = 0;
  for (const Domain::EnemyState* e : living) {
    // An enemy without a leader adds to no tally but still counts in the total of enemies.
    const Core::Text leader = Domain::AbilityThreat::Leader(*e, now);
    if (!leader.IsNull()) {
      // The first lookup creates a zero and the increment returns the old value, so an id enters
      // the order once, at its first appearance.
      if (counts[leader.Get()]++ == 0) order.push_back(leader.Get());
    }
    highest = Core::CsMax(highest, Domain::AbilityThreat::Peek(*e, troop.Id(), now));
  }
  // With b leading 3, a leading 1 and c leading 3, the order becomes b, c, a. The id settles ties,
  // so equal counts do not swap places between draws.
  std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
    if (counts[a] != counts[b]) return counts[a] > counts[b];
    return Core::OrdinalCompare(a, b) < 0;
  });
  // Uses find, as indexing would add an entry for a troop that leads nothing.
  const auto own = counts.find(troop.Id().Get());
  const int led = own == counts.end() ? 0 : own->second;

  std::string first;
  // Being off the road takes precedence over any threat found above.
  if (troop.Cell < 0) {
    first = "Off the road: draws no threat.";
  } else if (led > 0) {
    first = "Leads threat on " + Core::Format(led, "0") + " of " +
            Core::Format(static_cast<std::int64_t>(living.size()), "0") + " enemies (highest " +
            Core::Format(highest, "0") + ").";
  } else if (highest > 0) {
    first = "Holds threat on some enemies (highest " + Core::Format(highest, "0") + ") but leads none.";
  } else {
    first = "Has drawn no threat yet.";
  }
  c.TextWithin(first, 353, y + 24, led > 0 ? C::Accent : C::Ink, 1, 900);

  std::string second = "No enemy is tracking threat yet.";
  if (!order.empty()) {
    second = "Threat leaders: ";
    // Names at most four leaders; further ones are dropped without a mark.
    for (std::size_t i = 0; i < order.size() && i < 4; ++i) {
      // Stands in for a leader who is not in the troop list or has no name.
      std::string name = "an ally";
      for (const auto& t : state.Troops) {
        if (!t.IsNull() && t->Id().Get() == order[i]) {
          if (!t->Name.IsNullOrEmpty()) name = t->Name.Get();
          break;
        }
      }
      if (i > 0) second += ", ";
      second += name + " (" + Core::Format(counts[order[i]], "0") + ")";
    }
  }
  c.TextWithin(second, 353, y + 46, C::Dim, 1, 900);
}

}  // namespace Brindlemoor
