/*
 * Turns a company's state and the current tick into a TutorialGuide: the ticked step list, the
 * step to do next, and one instruction with a pointer to the control to use. TutorialSystem::Build
 * drives it and returns early once a zone above 0 is held. Otherwise it makes a Guide, which
 * filters the troops once, and asks its predicates which steps are done. The first open step picks
 * a step builder for the texts, unless Detour finds an emergency phase and supplies its own.
 * Progress is worked out afresh from the state on each call, so no record of finished steps is
 * kept here.
 */
#include "Quorvane.Domain/TutorialSystem.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Content/TutorialContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/NationalSystem.h"
#include "Quorvane.Domain/ReportSystem.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/ValorSystem.h"

namespace Quorvane::Domain {

namespace {

using Core::Decimal;
using Core::Text;
using People = std::vector<const TroopState*>;

// Null when the job table lacks the id, so callers must check the result before using it.
const Content::JobDefinition* Job(const Text& jobId) { return Content::GameContent::Jobs().TryGet(jobId.Get()); }

// Ids come from the server: a job or facility the tables lack is shown by its id.
std::string JobName(const Text& jobId) {
  const auto* job = Job(jobId);
  return job != nullptr ? job->Name : jobId.Get();
}
std::string FacilityName(const Text& facilityId) { return SiteSystem::Name(facilityId.Get()); }

bool IsMedic(const Text& jobId) { return Content::AbilityContent::IsCombatMedic(jobId); }
// Tells only that the troop has left the recruit job. Someone with a job may still be on a course
// for another one, so code that needs a free person tests InTraining as well.
bool Trained(const TroopState& t) { return !(t.JobId == "recruit"); }
bool InTraining(const TroopState& t) { return !t.TrainingJobId.IsNull(); }
// A negative Cell means off the road; road cells start at 0.
bool AtHome(const TroopState& t) { return t.Cell < 0; }
bool OnRoad(const TroopState& t) { return t.Cell >= 0; }
bool Idle(const TroopState& t) { return t.Assignment == "idle"; }

TutorialAction Act(std::string_view place, Text troopId = {}, Text control = {}, Text value = {}) {
  return TutorialAction{Text(place), std::move(troopId), std::move(control), std::move(value)};
}

// What a step builder yields: the instruction, the progress line and the action.
struct Texts {
  std::string Instruction;
  Text Progress;
  std::optional<TutorialAction> Action;
};

// Working view for one Build call. It holds the company by reference and raw troop pointers, so it
// must not outlive the company or be used after Troops has changed.
struct Guide {
  const CompanyState& company;
  std::int64_t now;
  People people;
  bool preparation;

  Guide(const CompanyState& c, std::int64_t n) : company(c), now(n), preparation(c.Phase == "Preparation") {
    // Only living people who have not deserted and are not on a tour get in, so the dead and the
    // absent neither hold a step open nor get suggested. The list keeps the order of
    // company.Troops, which decides the pick wherever a method below takes the first match.
    for (const auto& troop : company.Troops) {
      if (troop && troop->Health > 0 && troop->Kind == "Person" && !troop->Deserted && troop->TourUntilTick == 0)
        people.push_back(troop.Get());
    }
  }

  std::string Until(std::int64_t tick) const {
    // A tick already passed counts as zero time left, so no negative duration reaches the text.
    const std::int64_t left = tick - now;
    return ReportSystem::Duration(left > 0 ? left : 0);
  }

  // Holds a functional main-hand item, the tool or weapon its job works with.
  bool Tooled(const TroopState& t) const { return NationalSystem::MainHand(company, t) != nullptr; }

  // A soldier free to be deployed now: has a job, is at home and idle, and is on no course of
  // either sort. Tools and a medic's doses are not looked at here; Suggest adds those tests.
  static bool Ready(const TroopState& t) {
    return t.Career == "Military" && Trained(t) && !InTraining(t) && AtHome(t) && Idle(t) &&
           t.Progression->Course.IsNull();
  }

  // Time until the earliest end among the running courses whose target job passes the test. None
  // means that no such course is running, which callers use to choose another text. At tick 200,
  // courses ending at 500 and 300 give the duration for 100 ticks.
  template <typename Test>
  std::optional<std::string> TrainingWait(Test test) const {
    std::optional<std::int64_t> soonest;
    for (const TroopState* t : people) {
      if (!InTraining(*t) || !test(t->TrainingJobId)) continue;
      if (!soonest || t->TrainingUntilTick < *soonest) soonest = t->TrainingUntilTick;
    }
    if (!soonest) return std::nullopt;
    return Until(*soonest);
  }

  // Counts people on the road in whatever squad they are, while Suggest looks at squad 0 alone
  // when it fills cells.
  std::int32_t RoadCount() const {
    return static_cast<std::int32_t>(std::count_if(people.begin(), people.end(), [](auto t) { return OnRoad(*t); }));
  }

  // Starting a course is enough, so the step closes before the course ends. With no eligible
  // starter left in that career the answer is true, and the step cannot block the guide.
  bool StartersTrained(std::string_view career) const {
    return std::all_of(people.begin(), people.end(), [&](const TroopState* t) {
      return !(t->Career == career) || !t->IntroEligible || Trained(*t) || InTraining(*t);
    });
  }

  bool MedicReady() const {
    const bool anyMedic = std::any_of(people.begin(), people.end(), [](const TroopState* t) {
      return IsMedic(t->JobId) || IsMedic(t->TrainingJobId);
    });
    // With no medic trained or in training, the step passes once the military starters all have a
    // job or a course, since none of them is left to become one. Until then it stays open.
    if (!anyMedic) return StartersTrained("Military");
    // One medic with doses is enough. A recruit still on the medic course does not pass, because
    // the current job is tested here and not the course.
    return std::any_of(people.begin(), people.end(),
                       [](const TroopState* t) { return IsMedic(t->JobId) && t->CarriedMedical > Decimal(); });
  }

  // Four on the road pass and none on the road fails. One to three pass only when nobody else is
  // ready or on a military course, so a company short of soldiers is not stuck. Three on the road
  // with a fourth in training therefore fails, but passes if there is no fourth.
  bool SquadReady() const {
    const std::int32_t onRoad = RoadCount();
    if (onRoad >= 4) return true;
    if (onRoad == 0) return false;
    return std::none_of(people.begin(), people.end(),
                        [](const TroopState* t) { return Ready(*t) || (t->Career == "Military" && InTraining(*t)); });
  }

  // A queued project is enough; it need not be finished. Without one, a facility other than the
  // depot and the training area must stand.
  bool Built() const {
    if (!company.Construction->Projects.empty()) return true;
    return std::any_of(company.Facilities.begin(), company.Facilities.end(),
                       [](const Text& id) { return !(id == "depot") && !(id == "training-area"); });
  }

  // One economic worker on one of the WorkAssignments closes the step.
  bool WorkersAssigned() const {
    const auto& work = TutorialSystem::WorkAssignments();
    return std::any_of(people.begin(), people.end(), [&](const TroopState* t) {
      return t->Career == "Economic" && std::find(work.begin(), work.end(), t->Assignment.Get()) != work.end();
    });
  }

  // --- the next soldier for the front squad ---

  static std::int32_t PreferredRank(const Content::JobDefinition& job) {
    if (IsMedic(Text(job.Id))) return 2;
    return Core::SaturateCast<std::int32_t>(Core::CsClamp(job.Range - 1, 0.0, 2.0));
  }

  // Picks one soldier and one free cell of the front squad. Candidates are ordered by preferred
  // row, and the first who has a free cell within reach is returned. None means that an enemy is
  // too near, the squad is full enough or nobody fits.
  std::optional<TutorialAction> Suggest() const {
    for (const auto& enemy : company.Enemies) {
      // One living enemy at position 32 or lower stops all suggestions, in line with the hint's
      // wording that deploying waits until no enemy is in contact.
      if (enemy && enemy->Health > 0 && enemy->Position <= 32) return std::nullopt;
    }
    std::vector<const TroopState*> front;
    for (const TroopState* t : people)
      if (OnRoad(*t) && t->Squad == 0) front.push_back(t);
    // Suggestions stop at seven soldiers, although the squad has nine cells, 0 to 8.
    if (front.size() >= 7) return std::nullopt;

    struct Candidate {
      const TroopState* troop;
      const Content::JobDefinition* job;
      std::int32_t rank;
    };
    std::vector<Candidate> candidates;
    for (const TroopState* t : people) {
      const auto* job = Job(t->JobId);
      // A job missing from the table has no range to place the soldier by, so that soldier is
      // passed over.
      if (job == nullptr || !Ready(*t) || !Tooled(*t)) continue;
      // Pouches are loaded at home, so during preparation a medic without doses is held back until
      // the loading is done. After preparation an empty pouch no longer rules a medic out.
      if (preparation && IsMedic(t->JobId) && t->CarriedMedical <= Decimal()) continue;
      candidates.push_back({t, job, PreferredRank(*job)});
    }
    // Front-row soldiers come first. The sort must be stable: equal rows keep the troop order, so
    // the same state gives the same suggestion.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });

    const auto& starterCells = Content::TutorialContent::StarterCells();
    for (const Candidate& c : candidates) {
      // Reach sets how many rows, counted from the front, the soldier may use. Medics may use all
      // three, whatever range the table gives them.
      const std::int32_t reach = IsMedic(c.troop->JobId) ? 3 : Core::SaturateCast<std::int32_t>(c.job->Range);
      // At least the front row stays open to a job with a range below 1.
      const std::int32_t rows = std::max(1, reach);
      std::vector<std::int32_t> allowed;
      // Cells are numbered row by row, so cell / 3 is the row: 0 to 2 are the front, 3 to 5 the
      // middle and 6 to 8 the back. A reach of 2 allows the free cells among 0 to 5.
      for (std::int32_t cell = 0; cell <= 8; ++cell) {
        const bool taken =
            std::any_of(front.begin(), front.end(), [&](const TroopState* m) { return m->Cell == cell; });
        if (!taken && cell / 3 < rows) allowed.push_back(cell);
      }
      // This soldier has no usable cell, but one with a longer reach may still have.
      if (allowed.empty()) continue;
      std::int32_t chosen = -1;
      // The job's starter cell wins if it is free and within reach; the search by row below is the
      // fallback.
      if (const std::int32_t* starter = starterCells.TryGet(c.job->Id)) {
        if (std::find(allowed.begin(), allowed.end(), *starter) != allowed.end()) chosen = *starter;
      }
      if (chosen < 0) {
        std::int32_t best = 0;
        for (const std::int32_t cell : allowed) {  // ascending, so ties keep the lowest cell
          // Distance is counted in rows. With a preferred row of 1 and cells 1, 2 and 4 free, the
          // distances are 1, 1 and 0, so cell 4 is taken; with only 1 and 2 free, it is cell 1.
          const std::int32_t distance = std::abs(cell / 3 - c.rank);
          if (chosen < 0 || distance < best) {
            chosen = cell;
            best = distance;
          }
        }
      }
      return Act("defense", c.troop->Id(), "cell", Core::ToText(chosen));
    }
    return std::nullopt;
  }

  const TroopState* PersonWithId(const Text& id) const {
    for (const TroopState* t : people)
      if (t->Id() == id) return t;
    return nullptr;
  }

  // Gives a hint only when fewer than four are on the road and Suggest finds someone. Progress is
  // left empty for ReinforceOr to fill in.
  std::optional<Texts> Reinforce() const {
    if (RoadCount() >= 4) return std::nullopt;
    auto suggestion = Suggest();
    if (!suggestion) return std::nullopt;
    const TroopState* troop = PersonWithId(suggestion->TroopId);
    const std::string name = troop != nullptr ? troop->Name.Get() : std::string();
    return Texts{"Your line is short. Reserves never deploy automatically: while no enemy is in contact, select " +
                     name + " and click the highlighted cell.",
                 {},
                 suggestion};
  }

  // --- step builders ---

  Texts Train(std::string_view career, const std::vector<std::string>& jobs, std::string base) const {
    // Only the eligible starters of this career count towards the progress line and can be
    // suggested; later recruits are left out.
    std::vector<const TroopState*> starters;
    for (const TroopState* t : people)
      if (t->Career == career && t->IntroEligible) starters.push_back(t);
    // Finished courses count as well as running ones, the same test as in StartersTrained, so the
    // line reads full when the step closes.
    const auto count = std::count_if(starters.begin(), starters.end(),
                                     [](const TroopState* t) { return Trained(*t) || InTraining(*t); });
    Texts out{std::move(base), Text(Core::ToText(count) + "/" + Core::ToText(starters.size()) + " in training"), {}};

    const TroopState* candidate = nullptr;
    // The first starter who is still a recruit and on no course is the one to point at.
    for (const TroopState* t : starters) {
      if (t->JobId == "recruit" && !InTraining(*t)) {
        candidate = t;
        break;
      }
    }
    // With nobody to train or no job to offer, the text goes out without a suggestion or a
    // pointer.
    if (candidate == nullptr || jobs.empty()) return out;
    const std::string* suggested = nullptr;
    std::ptrdiff_t fewest = 0;
    // Suggests the job with the fewest holders, counting people on its course and those who are
    // not starters. The strict comparison lets the earlier job win a tie: with 1, 0 and 0 holders
    // the second is suggested. Following the advice thus spreads the starters over the list.
    for (const std::string& job : jobs) {
      const auto holders = std::count_if(people.begin(), people.end(), [&](const TroopState* t) {
        return t->JobId == job || t->TrainingJobId == job;
      });
      if (suggested == nullptr || holders < fewest) {
        suggested = &job;
        fewest = holders;
      }
    }
    out.Instruction += " Suggested: " + candidate->Name.Get() + " as " + JobName(Text(*suggested)) + ".";
    out.Action = Act("personnel", candidate->Id(), Text(*suggested));
    return out;
  }

  // Tries three cases in order: a builder who can start now, a builder still on the course, and no
  // usable builder at all, where the pointer goes to the personnel screen instead.
  Texts BuildStep() const {
    const Text plot = "food-plot";
    const auto* facility = Content::GameContent::Facilities().TryGet(plot.Get());
    // If the facility table lacks the plot, this stand-by entry uses the id as the name, so the
    // step still has a text.
    const Content::FacilityDefinition fallback{plot.Get(), plot.Get(), {}, {}, {}};
    const Content::FacilityDefinition& f = facility != nullptr ? *facility : fallback;
    const std::string cost = "It costs " + f.Timber.ToString() + " timber, " + f.Iron.ToString() + " iron and " +
                             f.Gold.ToString() + " gold, paid up front from the depot.";
    for (const TroopState* t : people) {
      // The builder must be at home, idle, off any course and hold a working tool.
      if (t->JobId == "builder" && !InTraining(*t) && Idle(*t) && AtHome(*t) && Tooled(*t)) {
        return {"Open Camp, keep Facilities selected, select " + t->Name.Get() + " in the roster and queue the " +
                    f.Name + ". " + cost + " Construction runs during preparation.",
                {},
                Act("camp-facilities", t->Id(), plot)};
      }
    }
    if (auto wait = TrainingWait([](const Text& job) { return job == "builder"; })) {
      return {
          "Your builder is still in training. Courses run on world time, even with the client closed. When it "
          "finishes, build the " +
              f.Name + " in Camp. " + cost,
          Text("Builder ready in " + *wait), Act("camp-facilities")};
    }
    return {
        "Train an economic recruit as a Builder under Company / Profile; only a builder with functional tools can "
        "raise the " +
            f.Name + ". Hired recruits take a paid course once defense starts.",
        {},
        Act("personnel")};
  }

  // Looks first for a medic who can load now, then for one to call home, and last falls back to
  // the waiting text.
  Texts Medic() const {
    const Decimal stock = company.Depot.GetOr("medical");
    for (const TroopState* t : people) {
      if (!IsMedic(t->JobId) || InTraining(*t) || !AtHome(*t) || !Idle(*t) || !Tooled(*t)) continue;
      // Fills the pouch up to 20 doses, or as far as the depot's stock goes. With 5 carried and 8
      // in stock the amount is the smaller of 15 and 8, so 8.
      const Decimal amount = Decimal::Min(Decimal(20) - t->CarriedMedical, stock);
      Texts out{"A field medic heals only from their own pouch. Open Camp, choose Medic bags, select " + t->Name.Get() +
                    ", raise the quantity to " + Core::Format(amount, "0.##") +
                    " and choose Load. Do this before deploying: pouches load at home, off the road.",
                Text(Core::Format(stock, "0.##") + " doses in the depot"),
                {}};
      // With nothing to load, for example when the depot has no doses, there is no quantity to
      // point at and the action stays empty.
      if (amount > Decimal()) out.Action = Act("camp-bags", t->Id(), "load", Text(amount.ToString()));
      return out;
    }
    for (const TroopState* t : people) {
      // The pouch is not tested here because this step is open only while MedicReady fails, and
      // with a medic present that means no medic carries doses. The text relies on this when it
      // calls the pouch empty.
      if (IsMedic(t->JobId) && OnRoad(*t)) {
        return {t->Name.Get() +
                    " is on the road with an empty pouch. Select the medic and choose Send home in Orders (or press "
                    "Delete), then load the pouch in Camp, Medic bags.",
                {},
                Act("orders", t->Id(), "move-off-lane")};
      }
    }
    // None when no medic course is running, for instance when a medic at home has no working tool;
    // the progress line is then left out.
    auto wait = TrainingWait([](const Text& job) { return IsMedic(job); });
    return {
        "Your field medic is still in training. Meanwhile, look over the field: the wheel zooms and the arrow keys "
        "pan. Home is at the lower right; the corruption comes from the upper left.",
        wait ? Text("Medic ready in " + *wait) : Text(), Act("defense")};
  }

  // Names a soldier and a cell if Suggest has one, otherwise reports the wait for soldiers in
  // training, and otherwise gives the general instruction.
  Texts Deploy() const {
    const std::string progress = Core::ToText(RoadCount()) + "/" + Core::ToText(4) + " on the road";
    if (auto suggestion = Suggest()) {
      const TroopState* troop = PersonWithId(suggestion->TroopId);
      const std::string name = troop != nullptr ? troop->Name.Get() : std::string();
      const std::string job = troop != nullptr ? JobName(troop->JobId) : std::string();
      return {"On Field, open Roster, select " + name + " (" + job +
                  ") and click the highlighted cell of the front squad, on the road or in the Squad plan. Its front "
                  "row faces the corruption; reach decides how far back a soldier can still strike.",
              Text(progress), suggestion};
    }
    if (std::any_of(people.begin(), people.end(),
                    [](const TroopState* t) { return t->Career == "Military" && InTraining(*t); })) {
      // The wait goes by the career of the job being learnt, not by the soldier's own career as in
      // the test above. It can therefore come back empty, and the progress line then shows the
      // road count alone.
      auto wait = TrainingWait([](const Text& job) {
        const auto* definition = Job(job);
        return definition != nullptr && definition->Career == "Military";
      });
      return {"Your soldiers are still in training. Courses run on world time; deploy each one as it finishes.",
              Text(wait ? progress + " / next ready in " + *wait : progress), Act("defense")};
    }
    // Reached when nobody is in military training and Suggest gave nothing, for example because an
    // enemy is near or the soldiers at home lack tools.
    return {
        "On Field, open Roster, select a trained soldier waiting at home and click a free cell of the front squad. "
        "A field medic needs doses in the pouch first.",
        Text(progress), Act("defense")};
  }

  // Points to the first worker who can start at a standing worksite. Failing that, it reports the
  // first construction project, then the wait for workers in training, and last asks for a
  // worksite to be built.
  Texts Assign() const {
    const auto& worksites = TutorialSystem::Worksites();
    const auto& facilities = company.Facilities;
    for (const TroopState* t : people) {
      if (!(t->Career == "Economic") || InTraining(*t) || !Idle(*t) || !AtHome(*t)) continue;
      // The entry pairs the assignment to choose with the facility it needs. Jobs without an
      // entry, such as the builder, are passed over.
      const auto* site = worksites.TryGet(t->JobId.Get());
      if (site == nullptr) continue;
      // The worksite must be among the company's facilities; a project still under construction
      // does not count.
      if (std::find(facilities.begin(), facilities.end(), Text(site->second)) == facilities.end()) continue;
      if (!Tooled(*t)) continue;
      return {"Open Camp, choose Operations, select " + t->Name.Get() + " (" + JobName(t->JobId) + ") and choose " +
                  site->first +
                  ". Production starts with defense and only counts once it reaches the depot. Assign other workers as "
                  "their worksites are built.",
              {},
              Act("camp-operations", t->Id(), Text(site->first))};
    }
    const auto& projects = company.Construction->Projects;
    if (!projects.empty()) {
      const ConstructionProject& project = *projects[0];
      const auto& phases = Content::ConstructionContent::Phases();
      const std::int32_t last = phases.empty() ? 0 : static_cast<std::int32_t>(phases.size()) - 1;
      // The index is kept within the phase list so that the name lookup stays in bounds: with
      // three phases an index of 3 is read as 2. An empty list gives an empty name instead of a
      // lookup.
      const std::int32_t index = Core::CsClamp(project.PhaseIndex, 0, last);
      const std::string phase = phases.empty() ? std::string() : phases[static_cast<std::size_t>(index)].Name;
      // Share of the current phase alone, not of the whole project, held between 0 and 1. A share
      // of 0.25 is shown as 25%.
      const double share = Core::CsClamp(
          project.CompletedPhaseTicks / Content::ConstructionContent::WorkTicks(project.PhaseIndex, project.Repair),
          0.0, 1.0);
      return {"The " + FacilityName(project.FacilityId) +
                  " is under construction; a facility works only once all three phases finish. Then assign its "
                  "worker in Camp, Operations.",
              Text(phase + " " + Core::Format(share * 100, "0") + "%"), Act("camp-facilities")};
    }
    // Waits only for jobs that have a worksite; a builder's course does not count here.
    if (auto wait = TrainingWait([&](const Text& job) { return worksites.Contains(job.Get()); })) {
      return {
          "Your workers are still in training. Once a worker and their worksite are both ready, assign them in "
          "Camp, Operations.",
          Text("Next worker ready in " + *wait), Act("camp-operations")};
    }
    return {
        "Build a worksite that matches a trained worker (a food plot for farmers) in Camp, Facilities, then assign "
        "the worker in Operations.",
        {},
        Act("camp-facilities")};
  }

  // The reinforcement hint when the line is short, else the instruction given
  // with the field as its place; either way with the progress line.
  Texts ReinforceOr(std::string instruction, Text progress) const {
    // A hint replaces the whole instruction and brings its own pointer to a soldier and cell, so
    // only the caller's progress line is carried over.
    if (auto hint = Reinforce()) {
      hint->Progress = std::move(progress);
      return *hint;
    }
    return {std::move(instruction), std::move(progress), Act("defense")};
  }

  Texts Hold() const {
    // The total of 4 goes with Build, which closes this step once Wave is above 3.
    const Text progress("Wave " + Core::ToText(company.Wave) + "/" + Core::ToText(4) + " / next in " +
                        Until(company.NextWaveTick));
    return ReinforceOr(
        "Your squad fights on its own: attacks, healing and casualty replacement come from the server. Waves can "
        "overlap. Watch health, and between waves deploy any idle trained soldier. Every fourth wave is a warned "
        "final assault.",
        progress);
  }

  // Counts the living enemies that belong to a pending final assault on zone 0. While there are
  // none, the progress line shows the countdown to the next wave instead.
  Texts FinalAssault() const {
    std::int32_t remaining = 0;
    for (const auto& enemy : company.Enemies) {
      if (!enemy || !(enemy->Health > 0) || !enemy->IsFinalAssault || enemy->FinalAssaultId.IsNull()) continue;
      for (const auto& pending : company.PendingFinalAssaults) {
        // The enemy's flag alone is not enough: its assault id must match a pending entry for zone
        // 0, so enemies from an assault on another zone are left out.
        if (pending && pending->Zone == 0 && pending->Id == enemy->FinalAssaultId) {
          ++remaining;
          // Stops at the first match so that an enemy is counted once.
          break;
        }
      }
    }
    const Text progress(remaining > 0 ? Core::ToText(remaining) + " final-assault enemies remain"
                                      : "Final assault in " + Until(company.NextWaveTick));
    return ReinforceOr(
        "The final assault brings tougher, elite-led enemies. Defeating every one of them clears zone 0 and pays a "
        "gold bounty; ordinary waves keep coming meanwhile. There is no fallback from home, so keep the squad "
        "filled between waves.",
        progress);
  }

  // Advancing needs an empty road, so the Advance button is pointed at only when no living enemy
  // is left; otherwise the text gives the number still to beat.
  Texts AdvanceStep() const {
    const auto alive =
        std::count_if(company.Enemies.begin(), company.Enemies.end(), [](const auto& e) { return e && e->Health > 0; });
    if (alive == 0) {
      return {
          "The road is clear. Open Orders and choose Advance to capture zone 1. A captured zone gives ten minutes "
          "of setup before its waves begin, and Start defense can end setup early. Waves grow fast: four soldiers "
          "will not survive zones 1 and 2 for long, so hire cheap recruits and train them, and keep the few who "
          "survive; experience makes them tougher.",
          {},
          Act("orders", {}, "advance")};
    }
    return {
        "Zone 0 is cleared and its qualification persists. Defeat the enemies still on the road; advancing needs an "
        "empty lane.",
        Text(Core::ToText(alive) + " enemies on the road"), Act("defense")};
  }

  // Texts for the phases that outrank the current step. None in any other phase, and Build then
  // uses the step's own texts.
  std::optional<Texts> Detour() const {
    if (company.Phase == "Defeated") {
      return Texts{
          "Your home has fallen. Open Orders and choose Found successor: a fallback company keeps your legacy, "
          "valor and exchange holdings and starts preparation again.",
          {},
          Act("orders", {}, "restart")};
    }
    if (company.Phase == "FinalStand") {
      return Texts{
          "Enemies broke through to your home. Everyone able to fight holds a home line automatically; "
          "defeating the whole breakthrough lets defense resume. No order is needed.",
          Text(Core::ToText(company.FinalStand->Breakthrough.Count()) + " breakthrough enemies"), Act("defense")};
    }
    if (company.Phase == "Recovering") {
      return Texts{
          "The final stand held. Home waves pause while the company recovers; redeploy survivors so the road "
          "is held when they return.",
          Text("Waves resume in " + Until(company.FinalStand->RecoveryUntilTick)), Act("defense")};
    }
    return std::nullopt;
  }

  // Picks the step builder by id. The ids must match those in the tutorial content and in Build's
  // done table; a renamed step would fall through to the advance text.
  Texts StepTexts(const std::string& step) const {
    if (step == "train-soldiers") {
      return Train("Military", Content::TutorialContent::StarterSoldiers(),
                   "Open Company, select a soldier recruit and choose a job. A shield bearer holds the front, a "
                   "pikeman strikes from the second rank, an archer from the third, and a field medic heals. The "
                   "introductory course is free and takes five minutes.");
    }
    if (step == "train-workers") {
      return Train("Economic", Content::TutorialContent::StarterWorkers(),
                   "Now train the six workers the same way. The builder raises facilities, farmers feed the company, "
                   "lumberjacks and miners bring timber and iron, a supply runner carries cargo and a forge artisan "
                   "makes gear.");
    }
    if (step == "build") return BuildStep();
    if (step == "load-medic") return Medic();
    if (step == "deploy") return Deploy();
    if (step == "assign-workers") return Assign();
    if (step == "start-defense") {
      return {
          "Preparation is complete. Open Orders on the field and choose Start defense. The first wave arrives at "
          "once and another every two and a half minutes; food and wage upkeep begin, and your company keeps "
          "fighting while the client is closed.",
          {},
          Act("orders", {}, "start-defense")};
    }
    if (step == "hold-waves") return Hold();
    if (step == "final-assault") return FinalAssault();
    // Serves "advance" and any id without a branch above. "found" does not get here, because Build
    // marks it done from the start.
    return AdvanceStep();
  }
};

}  // namespace

// The assignments that count as work in WorkersAssigned. "repair" is listed here but has no entry
// in Worksites, so Assign does not suggest it.
const std::vector<std::string>& TutorialSystem::WorkAssignments() {
  static const std::vector<std::string> assignments{"food", "timber", "iron", "medical", "recovery", "repair"};
  return assignments;
}

// Maps a job to its assignment and the facility it needs: a farmer takes "food" and needs a
// "food-plot".
const Core::OrderedMap<std::string, std::pair<std::string, std::string>>& TutorialSystem::Worksites() {
  // The table is filled once, on the first call, and then shared, so the entry pointers that
  // Assign takes from it stay valid.
  static const auto worksites = [] {
    Core::OrderedMap<std::string, std::pair<std::string, std::string>> table;
    table.Set("farmer", {"food", "food-plot"});
    table.Set("lumberjack", {"timber", "timber-worksite"});
    table.Set("miner", {"iron", "iron-worksite"});
    table.Set("medical-supplier", {"medical", "medical-workshop"});
    table.Set("medical-attendant", {"recovery", "recovery-tent"});
    return table;
  }();
  return worksites;
}

TutorialGuide TutorialSystem::Build(const CompanyState& company, std::int64_t now) {
  const auto& steps = Content::TutorialContent::Steps();
  TutorialGuide guide;
  guide.Steps = Core::List<TutorialStep>::New();

  // Holding a zone above 0 ends the guide for good, whatever the single steps would say. All are
  // ticked, Current is -1 and no action is set.
  if (ValorSystem::HighestZone(company) > 0) {
    for (const auto& [id, title] : steps) guide.Steps.Add(TutorialStep{id, title, true});
    guide.Current = -1;
    guide.Instruction =
        "Zone 0 is cleared and your company holds the road beyond it. The guide is complete; the return report and "
        "the field now carry you.";
    guide.Complete = true;
    return guide;
  }

  const Guide g(company, now);
  Core::OrderedMap<std::string, bool> done;
  // Default flags. "found" is done from the start. Once preparation is over, the setup steps count
  // as done even if they were skipped, while the three late steps stay open. "start-defense" gets
  // no further test: it is open during preparation and done after it.
  for (const auto& [id, title] : steps) {
    const bool late = id == "hold-waves" || id == "final-assault" || id == "advance";
    done.Set(id, id == "found" || (!g.preparation && !late));
  }
  // Setup steps are measured only during preparation. Later losses, such as a fallen squad, must
  // not reopen them.
  if (g.preparation) {
    done.Set("train-soldiers", g.StartersTrained("Military"));
    done.Set("train-workers", g.StartersTrained("Economic"));
    done.Set("build", g.Built());
    done.Set("load-medic", g.MedicReady());
    done.Set("deploy", g.SquadReady());
    done.Set("assign-workers", g.WorkersAssigned());
  }
  const bool zoneCleared = company.ClearedZones.Contains(0);
  done.Set("final-assault", zoneCleared);
  // Done when zone 0 is cleared, or when its defense has got past the third wave: at wave 3 the
  // step is open, at wave 4 it is done.
  done.Set("hold-waves", zoneCleared || (!g.preparation && company.Zone == 0 && company.Wave > 3));
  // This step is finished by taking a zone, which the early return above handles, so down here it
  // is still open.
  done.Set("advance", false);

  guide.Current = -1;
  for (const auto& [id, title] : steps) {
    const bool isDone = done.GetOr(id, false);
    // The count before the entry is added is that entry's index. Only the first open step sets it;
    // later steps can already be ticked, since steps may be done out of order.
    if (!isDone && guide.Current < 0) guide.Current = static_cast<std::int32_t>(guide.Steps.Count());
    guide.Steps.Add(TutorialStep{id, title, isDone});
  }

  // Current can index the content list because guide.Steps was filled in the same order. With no
  // open step the advance text is used.
  const std::string current = guide.Current >= 0 ? steps[static_cast<std::size_t>(guide.Current)].first : "advance";
  Texts texts;
  // An emergency replaces the three texts and sets the flag, but leaves Current and the ticks
  // alone, so the guide returns to the same list when the phase passes.
  if (auto detour = g.Detour()) {
    texts = std::move(*detour);
    guide.Detour = true;
  } else {
    texts = g.StepTexts(current);
  }
  guide.Instruction = texts.Instruction;
  guide.Progress = texts.Progress;
  guide.Action = texts.Action;
  guide.Complete = false;
  return guide;
}

}  // namespace Quorvane::Domain
