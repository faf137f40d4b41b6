// [SECTION] Field: where things stand. The visible band, the ash line, the build
// sites' feet, the road sections and the squad cells, all single precision
// where they are floats, as every client must place the same field.
#include "Brindlemoor/field/FieldLayout.h"

#include <algorithm>

#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/FormationSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Quorvane::Core::ToText;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::Vector2;

bool OnField(Vector2 p) { return -40.0f < p.X && p.X < 1400.0f && 184.0f < p.Y && p.Y < 932.0f; }

// Zone 3 gives 1200 - 300 = 900. Zone 8 would give 400 and is raised to 500, and a negative zone
// stays at 1200.
int AshStart(int zone) {
  const long long start = 1200LL - 100LL * zone;  // no overflow for any zone number
  return static_cast<int>(std::clamp(start, 500LL, 1200LL));
}

std::optional<Rectangle> CellSquare(Vector2 point, float zoom) {
  if (!OnField(point)) return std::nullopt;
  const int n = Core::SaturateCast<int>(Core::RoundHalfEven(2.0 * zoom));
  const int s = Core::SaturateCast<int>(Core::RoundHalfEven(Core::CsMax(10.0, 19.0 * zoom)));
  return Rectangle{Core::SaturateCast<int>(point.X - n), Core::SaturateCast<int>(point.Y - n), s, s};
}

// A negative site turns into a huge index in the cast, so at() throws for it just as for one past
// the end.
Vector2 SiteFoot(int site) {
  const Vector2 offset = ZivurUvuvConstants::SiteFeet().at(static_cast<std::size_t>(site));
  return {offset.X, ZivurUvuvConstants::Bend(offset.X) + (offset.Y + 466.0f)};
}

int SectionOffset(int section) {
  const auto& fronts = ZivurUvuvConstants::SectionOffsets();
  const int last = static_cast<int>(fronts.size()) - 1;
  const int i = std::clamp(section, 0, last);
  return static_cast<int>(fronts[static_cast<std::size_t>(i)] - fronts[0]);
}

// Slot 6, cell 4 on a road 2 wide: section 1, row 1, depth 1 x 3 + 1 = 4, column 1, so x = -450 +
// 510 - 108 - 10 = -58 and y = 437 + 0 + 20 - 32 = 425. A road slot takes depth -1 whatever the
// row, so it lies ahead of the front row only for slots of row 0, the ones the summon drawing
// passes.
Vector2 SquadCellLayout(int slot, int cell, int roadWidth) {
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

// Slot 7 reads "S2 REAR-B" and slot 0 on a road of width 1 plain "FRONT".
std::string SquadLabel(int slot, int roadWidth) {
  const int section = slot / 4;
  std::string label;
  if (section != 0) label = "S" + ToText(section + 1) + " ";
  label += (slot % 4) / 2 == 0 ? "FRONT" : "REAR";
  const bool odd = slot % 2 != 0;
  if (roadWidth > 1 || odd) label += odd ? "-B" : "-A";
  return label;
}

// Slot 7, cell 4 gives "1:1:1:4"; the parts are zero-based, unlike the section number in the
// label.
std::string DeployValue(int slot, int cell) {
  return ToText(slot / 4) + ":" + ToText((slot % 4) / 2) + ":" + ToText(slot % 2) + ":" + ToText(cell);
}

// Each 16-bit unit is mixed whole in one step, not byte by byte.
std::uint32_t StableHash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  const auto mix = [&h](std::uint32_t unit) { h = (h ^ unit) * 16777619u; };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    const char32_t c = Core::DecodeUtf8(text, at, length);
    at += length;
    // Characters beyond the 16-bit range are mixed as their surrogate pair: U+1F600 leaves v =
    // 0xF600 and mixes 0xD83D, then 0xDE00.
    if (c >= 0x10000) {
      const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000u;
      mix(0xD800u + (v >> 10));
      mix(0xDC00u + (v & 0x3FFu));
    } else {
      mix(static_cast<std::uint32_t>(c));
    }
  }
  return h;
}

}  // namespace Brindlemoor
