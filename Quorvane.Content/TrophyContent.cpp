/*
 * Holds the trophy benefits as literal rows and turns them into a table keyed by Id. The table is
 * built on the first request and the same object is returned afterwards.
 */
#include "Quorvane.Content/TrophyContent.h"

#include <vector>

#include "Quorvane.Content/KeyedTable.h"

namespace Quorvane::Content {

namespace {

// Rows are filled by position, so their order must follow the members of TrophyBenefit. Power is a
// positive fraction even where the effect is a reduction: guard's 0.01 is the "-1%" of its
// summary, so edit both together.
Core::OrderedMap<std::string, TrophyBenefit> Build() {
  // Id, Name, Power, Templates, Summary.
  return KeyedTable(
      std::vector<TrophyBenefit>{
          {"guard", "Battle honours", 0.01,
           Core::List<std::string>{"sword", "pike", "bow", "shield", "leather-armor", "charm"},
           "-1% DAMAGE TAKEN BY COMPANY TROOPS."},
          {"industry", "Worksite relic", 0.01,
           Core::List<std::string>{"farm-tool", "logging-axe", "pickaxe", "builders-tools", "compounding-kit",
                                   "carrying-frame"},
           "+1% FOOD, TIMBER AND IRON WORKSITE OUTPUT."},
          {"mending", "Healer's keepsake", 0.05, Core::List<std::string>{"medic-kit", "nursing-kit"},
           "+5% NATURAL REST HEALING."},
          {"mentorship", "Master's tools", 0.03, Core::List<std::string>{"smith-tools"},
           "JOB TRAINING AND COURSES TAKE 3% LESS TIME."},
      },
      &TrophyBenefit::Id);
}

}  // namespace

const Core::OrderedMap<std::string, TrophyBenefit>& TrophyContent::Benefits() {
  static const Core::OrderedMap<std::string, TrophyBenefit> benefits = Build();
  return benefits;
}

}  // namespace Quorvane::Content
