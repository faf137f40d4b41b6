#pragma once
// Where things stand on the field: the visible band, the ash line of a zone,
// the build sites' feet, the road sections, the squad cells with their names
// and placement values, and the stable hash that spreads enemies over their
// lanes. Pure functions of their arguments and the fixed layout tables; none
// reads the camera or the company state (the projection through the camera is
// the game object's).
//
// Field point (x, y): x the road position (-1000 home end .. 2240 front end), y
// the height on the field, without the road's bend unless a function says so.
// Squad slot s (0..11): section s / 4, rank (s % 4) / 2, lane s % 2. Cells
// 0..8 of a squad are depth k / 3 by column k % 3; 9 and 10 are the two summon
// road slots one step ahead of the front row.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Quorvane.Engine/Geometry.h"

namespace Brindlemoor {

// The canvas point lies in the visible field band (-40 < x < 1400, 184 < y <
// 932, game-area coordinates): the margins let a sprite whose foot is just off
// screen still be drawn.
bool OnField(Quorvane::Engine::Vector2 p);

// Road position from which a zone's ground turns to ash: 1200 in zone 0, 100
// closer to home with every zone, 500 from zone 7 on.
int AshStart(int zone);

// The highlight square of a squad cell's box at a canvas point (the cell
// point less round(2 x zoom), round(max(10, 19 x zoom)) wide), or none off the field.
std::optional<Quorvane::Engine::Rectangle> CellSquare(Quorvane::Engine::Vector2 point, float zoom);

// Foot point of a build site (0..7): its road position and its plane height
// (the bend and the road's centre line added). Throws std::out_of_range for
// another site.
Quorvane::Engine::Vector2 SiteFoot(int site);

// Road offset of a section from section 0 (index clamped to 0 .. 2): 0, -450, -900.
int SectionOffset(int section);

// Field point of a cell (road position, height before the bend). Every depth
// step is 27 world pixels towards home and the rear rank a further 10; the two
// lanes are 64 apart across the road and the columns 20; a wider road shifts
// every lane 32 up per extra lane, so that the formation stays centred on it.
Quorvane::Engine::Vector2 SquadCellLayout(int slot, int cell, int roadWidth);

// "FRONT", "FRONT-A", "FRONT-B", "S2 REAR-A", ...: the section prefix outside
// section 0, and the lane suffix on a wider road or for an odd slot.
std::string SquadLabel(int slot, int roadWidth);

// The "deploy" value of a placement: section:rank:lane:cell in decimal.
std::string DeployValue(int slot, int cell);

// 32-bit FNV-1a over the text's UTF-16 code units: the same in every run.
std::uint32_t StableHash(std::string_view text);

}  // namespace Brindlemoor
