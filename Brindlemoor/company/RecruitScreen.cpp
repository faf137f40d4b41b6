// The RECRUIT view: head chips, the explanation line and the four slots.
#include "Brindlemoor/company/RecruitScreen.h"

#include <algorithm>
#include <vector>

#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/AptitudeContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using Core::Format;
using Core::ToText;
using C = ZivurUvuvConstants;

namespace {

// The frames start at y 346 and end at 786, but the texts, picture and button in the slots use
// their own fixed y values, so a change here moves the frames alone.
constexpr int SlotTop = 346;
// Slots are drawn every 244 units, which leaves a gap of 12 between frames of this width.
constexpr int SlotWidth = 232;
constexpr int SlotHeight = 440;

}  // namespace

RecruitScreen::Upkeep RecruitScreen::CompanyUpkeep(const Domain::CompanyState& state) {
  Upkeep upkeep;
  const auto& jobs = Content::GameContent::Jobs();
  for (const auto& troop : state.Troops) {
    // Writing the test as !(Health > 0) also leaves out a health that is not a number. Companions,
    // being no persons, never enter the count.
    if (troop->Kind != "Person" || !(troop->Health > 0) || troop->Deserted) continue;
    ++upkeep.People;
    // A troop in training is charged at the rate of the job it is learning, not the one it still
    // holds.
    const Core::Text& jobId = troop->TrainingJobId.IsNullOrEmpty() ? troop->JobId : troop->TrainingJobId;
    // A person whose job id is not in the table still counts in People but adds no food or gold.
    if (const auto* job = jobs.TryGet(jobId.Get())) {
      upkeep.Food += job->FoodPerHour;
      upkeep.Gold += job->GoldPerHour;
    }
  }
  return upkeep;
}

bool RecruitScreen::Magical(std::string_view jobId) {
  // The answer takes three lookups: job to curriculum, curriculum to discipline group, group to
  // the magical list. A job that drops out at either of the first two counts as not magical.
  const auto* curriculum = Content::AbilityContent::Curricula().TryGet(std::string(jobId));
  if (curriculum == nullptr) return false;
  const std::string* group = Content::AptitudeContent::DisciplineGroups().TryGet(curriculum->Discipline);
  if (group == nullptr) return false;
  const auto& magical = Content::AptitudeContent::Magical();
  return std::find(magical.begin(), magical.end(), *group) != magical.end();
}

std::string RecruitScreen::TrainableText(std::string_view career) {
  std::string names;
  bool magic = false;
  for (const auto& [id, job] : Content::GameContent::Jobs()) {
    if (job.Career != career) continue;
    const auto* curriculum = Content::AbilityContent::Curricula().TryGet(id);
    if (curriculum == nullptr || curriculum->Rank != 1) continue;
    // Magical jobs are left out of the names and only switch on the closing clause, since a
    // candidate's talent is not known before assessment.
    if (Magical(id)) {
      magic = true;
      continue;
    }
    if (!names.empty()) names += ", ";
    names += job.Name;
  }
  return "Can train as " + names + (magic ? ", or a magical job if assessment finds the talent." : ".");
}

std::optional<std::string> RecruitScreen::HireReason(const Decimal& gold, const Decimal& cost) {
  // Gold equal to the cost is enough. With 4 gold and a cost of 5 the text ends in "4 of 5."; with
  // 5 and 5 there is no reason.
  if (!(gold < cost)) return std::nullopt;
  return "Not enough gold in the home depot: " + Format(gold, "0.##") + " of " + Format(cost, "0.##") + ".";
}

void RecruitScreen::Draw(ScreenContext& ctx) {
  if (ctx.State().IsNull()) return;
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  c.Text("RECRUITMENT", 353, 234, C::Accent, 3);
  ctx.Control("recruit.back", {1130, 223, 190, 34});
  if (c.Button("BACK TO COMPANY", 1130, 223, 190, 34)) {
    Destination back;
    back.Tab = ctx.CompanyTab();
    ctx.Navigate(back);
  }

  // A depot without a gold entry counts as zero, so a candidate with a positive cost is then
  // refused.
  const Decimal gold = state.Depot.GetOr("gold", Decimal());
  const int waiting = static_cast<int>(state.Candidates.Count());
  int x = 353;
  // x grows by what Chip returns plus 8, so the chips to the right shift along when a text such as
  // the gold figure gets longer.
  x += ctx.Chip("DEPOT GOLD " + Format(gold, "0"), x, 276, C::Accent,
                std::string("Hiring is paid from gold delivered to the home depot.")) +
       8;
  // The label follows PoolSize, but the tip spells out "four", so the two must be changed
  // together.
  x += ctx.Chip("POOL " + ToText(waiting) + " OF " + ToText(PoolSize), x, 276, C::Ink,
                std::string("Candidates wait here until hired. The pool holds four.")) +
       8;
  if (waiting < PoolSize) {
    x += ctx.Chip("NEXT CANDIDATE " + ctx.Remaining(state.NextCandidateTick), x, 276, C::Ink,
                  std::string("A new candidate arrives on this world-time schedule while a slot is open.")) +
         8;
  } else {
    x += ctx.Chip("POOL FULL", x, 276, C::Dim,
                  std::string("New candidates arrive only while a slot is open. Hire someone to make room.")) +
         8;
  }
  const Upkeep upkeep = CompanyUpkeep(state);
  ctx.Chip("UPKEEP " + Amount(upkeep.Food) + " FOOD + " + Amount(upkeep.Gold) + " GOLD PER HOUR", x, 276, C::Ink,
           "Base job rates for all " + ToText(upkeep.People) +
               " people. Every hire adds to this; recruits without a job, shortages, work and companions change "
               "actual use.");
  // The 6 and 3 gold and both times of 15 min are literals in this line and do not follow a price
  // changed elsewhere.
  c.TextWithin("Hires can train right away (" + Amount(Decimal(6)) +
                   " gold, 15 min) or first take an optional assessment (" + Amount(Decimal(3)) +
                   " gold, 15 min) that reveals aptitude and any magic.",
               353, 318, C::Dim, 1, 900);

  // The loop runs over the slots, not the candidates, so exactly four frames appear and a
  // candidate past the fourth would not be drawn. Slot 2 starts at 353 + 488 = 841.
  for (int i = 0; i < PoolSize; ++i) {
    const int slotX = 353 + 244 * i;
    if (i < waiting) {
      DrawCard(ctx, *state.Candidates[static_cast<std::size_t>(i)], slotX, gold);
      continue;
    }
    c.Border(slotX, SlotTop, SlotWidth, SlotHeight, C::Ink * 0.2f);
    const auto centred = [&](const std::string& text, int y) {
      c.Text(text, slotX + (SlotWidth - c.TextWidth(text, 1, C::Dim)) / 2, y, C::Dim, 1);
    };
    centred("OPEN SLOT", 546);
    // Only the first open slot carries the countdown. With two candidates waiting, slot 2 shows
    // the next arrival and slot 3 shows "Waiting".
    centred(i == waiting ? "Next arrival " + ctx.Remaining(state.NextCandidateTick) : std::string("Waiting"), 570);
  }
}

void RecruitScreen::DrawCard(ScreenContext& ctx, const Domain::RecruitCandidate& candidate, int x,
                             const Decimal& gold) {
  auto& c = ctx.Canvas();
  c.Panel(x, SlotTop, SlotWidth, SlotHeight, true);
  // The picture is optional: without an art source or the sprite, the card still gets its texts
  // and button.
  if (c.Art) {
    if (const auto* sprite = c.Art->Sprite("troops/recruit.png", 150)) {
      c.Sprite(sprite, {static_cast<float>(x + 116), 508.0f}, 1.0f, std::nullopt, true);
    }
  }
  c.TextWithin(candidate.Name.Get(), x + 16, 524, C::Ink, 2, 200);
  // Every career other than "Military" is labelled as a worker.
  c.Text(candidate.Career == "Military" ? "SOLDIER RECRUIT" : "WORKER RECRUIT", x + 16, 554, C::Accent, 1);
  if (candidate.Unusual) {
    c.Text("UNUSUAL OFFER", x + 216 - c.TextWidth("UNUSUAL OFFER", 1, C::Accent), 554, C::Accent, 1);
  }
  c.Text("Trait: " + candidate.Trait.Get(), x + 16, 580, C::Ink, 1);
  c.Text("Potential: " + candidate.Potential.Get(), x + 16, 602, C::Ink, 1);
  ctx.Tip({x + 16, 598, 200, 22},
          std::string("A broad estimate of career aptitude. Assessment after hiring gives exact "
                      "grades. Magical talent never shows here."));
  const std::vector<std::string> lines = ctx.WrapWidth(TrainableText(candidate.Career.Get()), 200, 1);
  // Five lines are the most that fit: the fifth stands at 630 + 76 = 706, just above the cost at
  // 712.
  for (std::size_t k = 0; k < lines.size() && k < 5; ++k) {
    c.Text(lines[k], x + 16, 630 + 19 * static_cast<int>(k), C::Dim, 1);
  }
  // This one result colours the cost, enables HIRE and is handed to the button as its explanation,
  // so the three cannot disagree.
  const std::optional<std::string> reason = HireReason(gold, candidate.Cost);
  c.Text("COST " + Format(candidate.Cost, "0.##") + " GOLD", x + 16, 712, reason ? C::Danger : C::Ink, 1);
  ctx.Control("recruit.hire." + candidate.Id.Get(), {x + 12, 734, 208, 36});
  if (ctx.Btn("HIRE", x + 12, 734, 208, !reason, false, false, reason, !reason)) {
    // The card only issues the command with the candidate's id; it changes neither the pool nor
    // the gold itself.
    ctx.Command("hire", candidate.Id);
  }
}

}  // namespace Brindlemoor
