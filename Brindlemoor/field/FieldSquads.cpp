// [SECTION] Field: squad cells and lane placement through the camera. Where a
// cell of the twelve squad slots (FieldLayout.h) and an enemy at its road
// position land on the canvas, and how a person without art is drawn.
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

ZivurUvuv::Vector2 ZivurUvuv::SquadCellPoint(int slot, int cell, int roadWidth) const {
  const Vector2 w = SquadCellLayout(slot, cell, roadWidth);
  return Project({1240.0f - w.X, Bend(w.X) + w.Y});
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
