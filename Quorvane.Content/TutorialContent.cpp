/*
 * Supplies the data of the onboarding guide: the starter jobs, their suggested cells and the
 * ordered steps. One table is filled by its constructor on first use, and the four accessors
 * return references into it.
 */
#include "Quorvane.Content/TutorialContent.h"

namespace Quorvane::Content {

namespace {

struct Tables {
  std::vector<std::string> starterSoldiers;
  std::vector<std::string> starterWorkers;
  Core::OrderedMap<std::string, std::int32_t> starterCells;
  std::vector<std::pair<std::string, std::string>> steps;

  Tables() {
    starterSoldiers = {"shield-bearer", "pikeman", "archer", "field-medic"};
    starterWorkers = {"builder", "farmer", "lumberjack", "miner", "supply-runner", "forge-artisan"};
    // These keys repeat the four jobs of starterSoldiers by hand. Nothing derives one from the
    // other, so a soldier job added above needs a cell here too; worker jobs have none.
    starterCells.Set("shield-bearer", 0);
    starterCells.Set("pikeman", 3);
    starterCells.Set("archer", 6);
    starterCells.Set("field-medic", 7);
    // Order is meaningful: moving a pair changes which unfinished step counts as current.
    steps = {
        {"found", "Found your company"},           {"train-soldiers", "Train your soldiers"},
        {"train-workers", "Train your workers"},   {"build", "Build a food plot"},
        {"load-medic", "Fill the medic's pouch"},  {"deploy", "Deploy the squad"},
        {"assign-workers", "Put workers to work"}, {"start-defense", "Start defense"},
        {"hold-waves", "Hold the road"},           {"final-assault", "Break the final assault"},
        {"advance", "Advance beyond zone 0"},
    };
  }
};

const Tables& Data() {
  // Const after construction, so callers can share the references without copying the lists.
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<std::string>& TutorialContent::StarterSoldiers() { return Data().starterSoldiers; }
const std::vector<std::string>& TutorialContent::StarterWorkers() { return Data().starterWorkers; }
const Core::OrderedMap<std::string, std::int32_t>& TutorialContent::StarterCells() { return Data().starterCells; }
const std::vector<std::pair<std::string, std::string>>& TutorialContent::Steps() { return Data().steps; }

}  // namespace Quorvane::Content
