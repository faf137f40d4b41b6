// [SECTION] Field: the game object's names for the field's free helpers and for
// the ground the field screen keeps. Other screens, the guide and the tests
// reach these through ZivurUvuv; each one forwards to the function of
// field/FieldLayout.h, GroundMasks.h, FieldArt.h, SiteRecords.h or
// FrontlineOrders.h, which use no state of the game object, or to the field
// screen's FieldGround (FieldGround.h) with the art library, the zoom or the
// zone's layout it needs.
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldArt.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/field/FrontlineOrders.h"
#include "Brindlemoor/field/GroundMasks.h"
#include "Brindlemoor/field/SiteRecords.h"

namespace Brindlemoor {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;

// --- Geometry and layout -------------------------------------------------------
bool ZivurUvuv::OnField(Vector2 p) { return Brindlemoor::OnField(p); }
int ZivurUvuv::AshStart(int zone) { return Brindlemoor::AshStart(zone); }
ZivurUvuv::Vector2 ZivurUvuv::SiteFoot(int site) { return Brindlemoor::SiteFoot(site); }
int ZivurUvuv::SectionOffset(int section) { return Brindlemoor::SectionOffset(section); }
ZivurUvuv::Vector2 ZivurUvuv::SquadCellLayout(int slot, int cell, int roadWidth) {
  return Brindlemoor::SquadCellLayout(slot, cell, roadWidth);
}
std::string ZivurUvuv::SquadLabel(int slot, int roadWidth) { return Brindlemoor::SquadLabel(slot, roadWidth); }
std::uint32_t ZivurUvuv::StableHash(std::string_view text) { return Brindlemoor::StableHash(text); }

// --- Ground masks ----------------------------------------------------------------
float ZivurUvuv::Hash(std::int32_t x, std::int32_t y, std::int32_t seed) { return GroundMasks::Hash(x, y, seed); }
float ZivurUvuv::Noise(float x, float y, std::int32_t seed) { return GroundMasks::Noise(x, y, seed); }
ZivurUvuv::Color ZivurUvuv::Coverage(float v) { return GroundMasks::Coverage(v); }
std::pair<int, int> ZivurUvuv::RoadBand(int roadWidth) { return GroundMasks::RoadBand(roadWidth); }
std::vector<std::vector<ZivurUvuv::Color>> ZivurUvuv::BuildRoadMasks(int roadWidth) {
  return GroundMasks::BuildRoadMasks(roadWidth);
}
std::vector<std::vector<ZivurUvuv::Color>> ZivurUvuv::BuildTerrainMasks(int zone, std::int32_t seed) {
  return GroundMasks::BuildTerrainMasks(zone, seed);
}

// --- The ground the field screen keeps ------------------------------------------
Quorvane::Engine::Texture2D* ZivurUvuv::GroundMaterial(const std::string& path) {
  return FieldView->Ground.GroundMaterial(Canvas->Art.get(), Camera.Zoom, path);
}
Quorvane::Engine::Texture2D* ZivurUvuv::RoadMask(int roadWidth, int layer) {
  return FieldView->Ground.RoadMask(Canvas ? Canvas->Art.get() : nullptr, roadWidth, layer);
}
Quorvane::Engine::Texture2D* ZivurUvuv::TerrainMask(int zone, std::int32_t seed, int layer) {
  return FieldView->Ground.TerrainMask(Canvas ? Canvas->Art.get() : nullptr, zone, seed, layer);
}
const std::vector<ZivurUvuv::Scenery>& ZivurUvuv::SceneryFor(int zone, std::int32_t seed, int roadWidth) {
  return FieldView->Ground.SceneryFor(zone, seed, roadWidth, [this, zone] { return ZoneLayout(zone); });
}
const std::vector<ZivurUvuv::Clutter>& ZivurUvuv::ClutterFor(int zone) {
  return FieldView->Ground.ClutterFor(zone, [this, zone] { return ZoneLayout(zone); });
}

// --- Art paths and sites ---------------------------------------------------------
std::string ZivurUvuv::BuildingArt(const std::string& id) { return Brindlemoor::BuildingArt(id); }
std::string ZivurUvuv::TroopArt(const Ref<TroopState>& troop) { return Brindlemoor::TroopArt(troop); }
std::optional<std::string> ZivurUvuv::MirrorFacing(std::string_view facing) {
  return Brindlemoor::MirrorFacing(facing);
}
std::vector<Ref<Quorvane::Domain::FacilitySite>> ZivurUvuv::KnownSites(const CompanyState& state) {
  return Brindlemoor::KnownSites(state);
}
std::optional<std::string> ZivurUvuv::WorkplaceOf(std::string_view assignment) {
  return Brindlemoor::WorkplaceOf(assignment);
}

// --- Orders ----------------------------------------------------------------------
std::optional<std::string> ZivurUvuv::SendHomeBlock(const CompanyState& state, const Ref<TroopState>& troop) {
  return FrontlineOrders::SendHomeBlock(state, troop);
}

}  // namespace Brindlemoor
