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
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/FormationSystem.h"

namespace Brindlemoor {

namespace {

using Quorvane::Core::ToText;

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
  const long long x = static_cast<long long>(SectionOffset(slot / 4)) + 510 - 27LL * depth - 10LL * row;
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

// Enemies are drawn relative to the engaged section, so the fight moves with
// it: position 0 lies 160 world pixels behind the section's front row, the
// spawn (100) 620 further towards the front end. An enemy keeps its lane.
ZivurUvuv::Vector2 ZivurUvuv::EnemyPoint(const Quorvane::Domain::EnemyState& enemy, float position) const {
  const int section = State ? State->Formation->Section : 0;
  const float x = static_cast<float>(SectionOffset(section) + 350) + position * 6.2f;
  const std::uint32_t lane = StableHash(enemy.Id) % 3u;
  const float y = static_cast<float>(lane * 24u + 438u);
  return Project({1240.0f - x, Bend(x) + y});
}

void ZivurUvuv::Soldier(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, Vector2 foot) {
  if (AnimatedSoldier(troop, foot)) return;
  if (UnitSprite(TroopArt(troop), foot, 56, true, std::nullopt)) return;
  // Without art: a small figure that does not scale with the zoom.
  const int x0 = Quorvane::Core::SaturateCast<int>(static_cast<double>(foot.X - 6.0f));
  const int y0 = Quorvane::Core::SaturateCast<int>(static_cast<double>(foot.Y - 20.0f));
  Color job{116, 157, 169};
  if (troop->JobId == "archer") {
    job = Color(143, 173, 114);
  } else if (Quorvane::Content::AbilityContent::InDiscipline(troop->JobId, "Field medicine")) {
    job = Color(191, 202, 179);
  }
  PixelCanvas& c = *Canvas;
  c.Fill(x0, y0, 12, 14, job);
  c.Fill(x0 + 2, y0 - 6, 8, 8, Color(199, 169, 129));
  c.Fill(x0 + 1, y0 + 14, 4, 5, Color(29, 33, 37));
  c.Fill(x0 + 8, y0 + 14, 4, 5, Color(29, 33, 37));
}

}  // namespace Brindlemoor
