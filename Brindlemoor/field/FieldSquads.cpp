// [SECTION] Field: squad cells and lane placement. Where each cell of the
// twelve squad slots lies on the road, how a slot is named, and the value of
// the order that places a troop in a cell.
//
// Every depth step of a squad is 27 world pixels towards home and the rear rank
// a further 10; the two lanes are 64 apart across the road and the columns 20.
// A wider road shifts every lane 32 up per extra lane, so that the formation
// stays centred on the road.
#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/FormationSystem.h"

namespace Brindlemoor {

namespace {

using Quorvane::Core::ToText;

// The road offset of a section from section 0 (index clamped to the three sections).
int SectionShift(int section) {
  const auto& fronts = ZivurUvuvConstants::SectionOffsets();
  const int i = section < 0 ? 0 : section > 2 ? 2 : section;
  return static_cast<int>(fronts[static_cast<std::size_t>(i)]) - static_cast<int>(fronts[0]);
}

}  // namespace

ZivurUvuv::Vector2 ZivurUvuv::SquadCellLayout(int slot, int cell, int roadWidth) {
  const int row = (slot % 4) / 2;
  int depth = 0;
  int column = 0;
  if (cell == 9 || cell == 10) {
    depth = -1;
    column = Quorvane::Domain::FormationSystem::RoadSlotLateral(cell);
  } else {
    depth = row * 3 + cell / 3;
    column = cell % 3;
  }
  // 64-bit, so that absurd widths from a zone layout cannot overflow.
  const long long x = static_cast<long long>(SectionShift(slot / 4)) + 510 - 27LL * depth - 10LL * row;
  const long long y = 437 + 64LL * (slot % 2) + 20LL * column - 32LL * (static_cast<long long>(roadWidth) - 1);
  return {static_cast<float>(x), static_cast<float>(y)};
}

ZivurUvuv::Vector2 ZivurUvuv::SquadCellPoint(int slot, int cell, int roadWidth) const {
  const Vector2 w = SquadCellLayout(slot, cell, roadWidth);
  return Project({1240.0f - w.X, Bend(w.X) + w.Y});
}

std::string ZivurUvuv::SquadLabel(int slot, int roadWidth) {
  const int section = slot / 4;
  std::string label;
  if (section != 0) label = "S" + ToText(section + 1) + " ";
  label += (slot % 4) / 2 == 0 ? "FRONT" : "REAR";
  const bool odd = slot % 2 != 0;
  if (roadWidth > 1 || odd) label += odd ? "-B" : "-A";
  return label;
}

std::string ZivurUvuv::DeployValue(int slot, int cell) {
  return ToText(slot / 4) + ":" + ToText((slot % 4) / 2) + ":" + ToText(slot % 2) + ":" + ToText(cell);
}

}  // namespace Brindlemoor
