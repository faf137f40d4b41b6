// [SECTION] Field: the road sections overlay. The company holds its road in
// three sections of 250 world pixels ("1" at the front end, "3" nearest home).
// On the FIELD tab each section on screen is framed by bold corner brackets
// around its squad cells, named, counted, and explained in the hover label;
// the engaged section (the formation's Section, while it holds anyone) is drawn
// in the accent colour.
#include <algorithm>
#include <limits>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/FormationSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;

namespace {

constexpr int SectionLength = 250;
constexpr int CellsPerSquad = 9;
constexpr int SlotsPerSection = 4;

}  // namespace

int ZivurUvuv::SectionOffset(int section) {
  const auto& fronts = SectionOffsets();
  const int last = static_cast<int>(fronts.size()) - 1;
  const int i = std::clamp(section, 0, last);
  return static_cast<int>(fronts[static_cast<std::size_t>(i)] - fronts[0]);
}

int ZivurUvuv::SectionCapacity(int roadWidth) const { return 7 * roadWidth * State->Formation->Ranks; }

int ZivurUvuv::SectionCount(int section, int roadWidth) const {
  int count = 0;
  for (const auto& troop : State->Troops) {
    if (!troop || !(troop->Health > 0) || troop->Cell < 0 || troop->TourUntilTick != 0 || troop->Kind == "Summon") {
      continue;
    }
    if (troop->Squad / SlotsPerSection != section) continue;
    if (Domain::FormationSystem::Fits(*State, *troop, roadWidth)) ++count;
  }
  return count;
}

}  // namespace Brindlemoor
