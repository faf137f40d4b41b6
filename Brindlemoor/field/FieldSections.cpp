// [SECTION] Field: the road sections overlay. The company holds its road in
// three sections of 250 world pixels ("1" at the front end, "3" nearest home).
// On the FIELD tab each section on screen is framed by bold corner brackets
// around its squad cells, named, counted, and explained in the hover label;
// the engaged section (the formation's Section, while it holds anyone) is drawn
// in the accent colour.
#include <algorithm>
#include <limits>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/FormationSystem.h"

namespace Brindlemoor {

using FieldPixels::Round;
using FieldPixels::Trunc;
namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;

namespace {

constexpr int SectionLength = 250;
constexpr int CellsPerSquad = 9;
constexpr int SlotsPerSection = 4;
constexpr ZivurUvuv::Color IdleBrackets{238, 234, 224};
constexpr ZivurUvuv::Color BracketShadow{24, 18, 12};

}  // namespace

// Grows with both the road width and the formation's ranks: a width of 2 with 2 ranks gives 7 * 2
// * 2 = 28. State is read without a check, so a caller tests it first, as DrawRoadSections does.
int ZivurUvuv::SectionCapacity(int roadWidth) const { return 7 * roadWidth * State->Formation->Ranks; }

// Walks the whole troop list on each call and needs State to be set. Squad slots map to sections
// by integer division: slots 0-3 are section 0, 4-7 section 1, 8-11 section 2.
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

void ZivurUvuv::DrawRoadSections(int roadWidth) {
  if (!State) return;
  PixelCanvas& c = *Canvas;
  const float z = Camera.Zoom;
  const int pad2 = Round(2 * z);
  const int pad48 = Round(48 * z);
  const int pad8 = Round(8 * z);
  const int pad19 = Round(19 * z);
  // The thickness follows the zoom only between 2 and 4 pixels: zoom 0.5 gives 1.75, rounded to 2,
  // while zoom 2 gives 7, held at 4.
  const int stroke = std::clamp(Round(3.5f * z), 2, 4);
  const int capacity = SectionCapacity(roadWidth);
  const int ranks = State->Formation->Ranks;
  const Point pointer = c.Pointer - c.Offset;
  const bool pointerFree = FieldPointerFree();
  const std::string capacityText = Core::ToText(capacity);

  const auto& fronts = SectionOffsets();
  const auto& names = SectionLabels();
  for (std::size_t i = 0; i < fronts.size(); ++i) {
    const int section = static_cast<int>(i);
    const float e = fronts[i];
    const auto h = static_cast<float>(32 * roadWidth + 6);
    // Infinite starting bounds let the first projected corner replace all four; later corners can
    // only widen the box.
    float lowX = std::numeric_limits<float>::infinity();
    float lowY = lowX;
    float highX = -lowX;
    float highY = -lowX;
    for (const float x : {e - SectionLength, e}) {
      for (const float y : {466 - h, 466 + h}) {
        const Vector2 p = WorldToScreen({x, Bend(x) + y});
        lowX = std::min(lowX, p.X);
        lowY = std::min(lowY, p.Y);
        highX = std::max(highX, p.X);
        highY = std::max(highY, p.Y);
      }
    }
    const int minX = Trunc(lowX);
    const int minY = Trunc(lowY);
    const int maxX = Trunc(highX);
    const int maxY = Trunc(highY);
    // Sections wholly outside the field's view are dropped before their troops are counted, so
    // they cost no scan and cannot set the hover label.
    if (maxX < 0 || minX > 1360 || maxY < 184 || minY > 892) continue;

    const int count = SectionCount(section, roadWidth);
    // Hovering tests the projected stretch of road, not the bracket box computed below, which can
    // be larger or smaller.
    const bool hovered = pointerFree && minX <= pointer.X && pointer.X < maxX && minY <= pointer.Y && pointer.Y < maxY;

    // The box around the cells of the section's squads that exist on this road.
    Rectangle box{minX, minY, maxX - minX, maxY - minY};
    bool any = false;
    Vector2 least{};
    Vector2 greatest{};
    for (int slot = section * SlotsPerSection; slot < (section + 1) * SlotsPerSection; ++slot) {
      // The slot's lowest bit is its lane and the next bit its rank: slot 6 is lane 0, rank 1, so
      // it is skipped when the formation has a single rank.
      if (slot % 2 >= roadWidth || (slot % 4) / 2 >= ranks) continue;
      for (int cell = 0; cell < CellsPerSquad; ++cell) {
        const Vector2 p = SquadCellPoint(slot, cell, roadWidth);
        least = any ? Vector2{std::min(least.X, p.X), std::min(least.Y, p.Y)} : p;
        greatest = any ? Vector2{std::max(greatest.X, p.X), std::max(greatest.Y, p.Y)} : p;
        any = true;
      }
    }
    // Without a usable cell the box keeps the projected road rectangle. Otherwise margins go
    // around the extremes: at zoom 1, cells from x 500 to 600 give box.X 450 and a width of 600 +
    // 19 + 48 - 2 - 450 = 215.
    if (any) {
      const int m = std::max(10, pad19);
      box.X = Trunc(least.X) - pad2 - pad48;
      box.Y = Trunc(least.Y) - pad2 - pad8;
      box.Width = Trunc(greatest.X) + m + pad48 - pad2 - box.X;
      box.Height = Trunc(greatest.Y) + m + pad8 - pad2 - box.Y;
    }

    const bool engaged = section == State->Formation->Section && count >= 1;
    const Color colour = engaged ? Accent : (hovered ? Color::White() : IdleBrackets);
    // A third of the shorter side, capped by the zoom but at least 8: at zoom 1 a 215 by 90 box
    // allows 30 and gets 20.
    const int arm = std::max(8, std::min(std::min(box.Width, box.Height) / 3, Trunc(20 * z)));
    BoldBrackets({box.X + 1, box.Y + 1, box.Width, box.Height}, BracketShadow * 0.45f, arm, stroke);
    BoldBrackets(box, colour, arm, stroke);

    const std::string& name = names[i];
    c.TextWithin(name, box.X, box.Y - 24, engaged ? Accent : Ink, 2, PixelCanvas::Unlimited, true);
    const std::string countText = Core::ToText(count);
    if (count >= 1) {
      c.TextWithin(countText + "/" + capacityText, box.X + 18, box.Y - 17, engaged ? Accent : Dim, 1,
                   PixelCanvas::Unlimited, true);
    }
    if (hovered) {
      std::string text = "SECTION " + name;
      if (engaged) {
        text += " / ENGAGED / " + countText + " OF " + capacityText;
      } else if (count == 0) {
        text += " / EMPTY / SELECT A TROOP, THEN A CELL HERE";
      } else {
        text += " / IN DEPTH / " + countText + " OF " + capacityText + " WAIT UNTIL THE SECTIONS AHEAD BREAK";
      }
      // There is a single label per frame, so if the pointer lies in two overlapping sections the
      // later one in the loop replaces the earlier.
      FieldView->FieldHover = FieldHoverLabel{std::move(text), minX + 6, maxY + 6, engaged ? Ink : Dim};
    }
  }
}

}  // namespace Brindlemoor
