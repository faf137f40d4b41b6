// [SECTION] Field: lane units and the summons' road slots. Companions and
// summons stand on the lane beside the persons; a conjurer's summons never take
// a squad cell but the two road slots (cells 9 and 10) ahead of the front row
// of each front squad, one squad per road column of the engaged section.
#include <algorithm>
#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Quorvane.Domain/CompanionSystem.h"

namespace Brindlemoor {

using FieldPixels::Trunc;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanionSystem;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;

namespace {

// The squads have two lanes: a wider road adds no summon slots of its own.
constexpr int Lanes = 2;

}  // namespace

void ZivurUvuv::LaneUnit(const Ref<TroopState>& troop, Vector2 foot) {
  if (troop->Kind == "Person") {
    Soldier(troop, foot);
    return;
  }
  const bool summon = troop->Kind == "Summon";
  const int size = troop->JobId == "war-boar" ? 30 : summon ? 40 : 26;
  const std::optional<Color> tint = summon ? std::optional<Color>(SummonTint * 0.9f) : std::nullopt;
  const int x = Trunc(foot.X);
  const int y = Trunc(foot.Y);
  if (!UnitSprite(TroopArt(troop), foot, size, true, tint)) {
    Canvas->Fill(x - 8, y - 18, 16, 14, summon ? Violet : CompanionMarker);
  }
  if (!summon && CompanionSystem::Blocks(*troop)) {
    const float tall = static_cast<float>(size) * Camera.Zoom;
    Brackets(x - 14, Trunc(foot.Y - tall) - 3, 28, Trunc(tall) + 6, Accent, 4);
  }
}

void ZivurUvuv::DrawSummonRoadSlots(const Ref<CompanyState>& state, int roadWidth, int boxSize, int inset, int arm,
                                    DepthList& drawList, OverlayList& overlay) {
  const float z = Camera.Zoom;
  const Point pointer = Canvas->Pointer - Canvas->Offset;
  const bool pointerFree = FieldPointerFree();
  const int columns = std::min(roadWidth, Lanes);
  for (int column = 0; column < columns; ++column) {
    const int squad = state->Formation->Section * 4 + column;
    for (int cell = 9; cell <= 10; ++cell) {
      const Vector2 p = SquadCellPoint(squad, cell, roadWidth);
      if (!OnField(p)) continue;
      Ref<TroopState> summon;
      for (const auto& t : state->Troops) {
        if (t->Health > 0 && t->Kind == "Summon" && t->Squad == squad && t->Cell == cell) {
          summon = t;
          break;
        }
      }
      const Rectangle box{Trunc(p.X) - inset, Trunc(p.Y) - inset, boxSize, boxSize};
      const bool hovered = pointerFree && box.Contains(pointer);
      Color colour = Violet * 0.3f;
      if (summon && summon->Id() == SelectedId) {
        colour = Ink;
      } else if (summon || hovered) {
        colour = Violet * 0.8f;
      }
      Brackets(box.X, box.Y, box.Width, box.Height, colour, arm);
      if (summon) {
        const Vector2 foot{p.X + 10.0f * z, p.Y + 22.0f * z};
        drawList.emplace_back([this, summon, foot] { LaneUnit(summon, foot); }, foot.Y);
        if (summon->MaxHealth > summon->Health) {
          const double fraction = summon->Health / summon->MaxHealth;
          const int width = std::max(12, Trunc(22.0f * z));
          overlay.emplace_back([this, foot, fraction, width] { HealthPip(foot, fraction, width); });
        }
        if (pointerFree && Canvas->Hit(box)) SelectedId = summon->Id();
      }
      if (hovered) {
        Tip(box, summon ? std::string(summon->Name.Get()) + ": " + CompanionSystem::Status(*summon, ShownTick) +
                              ". Enemies held at the line strike it first; it never holds the road."
                        : std::string("Summon road slot: a Conjurer's summon appears here, ahead of the front row."));
      }
    }
  }
}

}  // namespace Brindlemoor
