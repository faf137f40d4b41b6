// [SECTION] Field: what stands on the build sites and which art it uses. Eight
// sites a zone (0-3 below the road, 4-7 above it); a site is empty, carries a
// construction project, or a built (possibly damaged) facility.
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldArt.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/SiteSystem.h"

namespace Brindlemoor {

using FieldPixels::Trunc;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::ConstructionProject;
using FacilitySiteRecord = Quorvane::Domain::FacilitySite;
using Quorvane::Domain::TroopState;

// Looks in three places in a fixed order: projects, then site records, then the plain facility
// list. The occupant's flag means "repair" when it comes from a project and "damaged" when it
// comes from a site record. Without a company, two fixed facilities stand in zone 0.
std::optional<SiteOccupant> ZivurUvuv::FacilityOn(int zone, int site) const {
  if (!State) {
    if (zone == 0 && site == 0) return SiteOccupant{"depot", nullptr, false};
    if (zone == 0 && site == 1) return SiteOccupant{"training-area", nullptr, false};
    return std::nullopt;
  }
  // Projects come first so that a site under repair shows its progress even when a site record for
  // the same place also exists.
  for (const auto& project : State->Construction->Projects) {
    if (project && project->Zone == zone && project->Site == site) {
      return SiteOccupant{project->FacilityId.Get(), project, project->Repair};
    }
  }
  // Once there is a single site record, the records alone decide: a site missing from them is
  // empty, and the facility list below is not consulted.
  if (!State->Sites.empty()) {
    for (const auto& s : State->Sites) {
      if (s && s->Zone == zone && s->Site == site) return SiteOccupant{s->FacilityId.Get(), nullptr, s->Damaged};
    }
    return std::nullopt;
  }
  // Here the position in the list is the site number, and it describes zone 0 only. Testing for a
  // negative site first keeps the cast to an unsigned index valid.
  if (zone == 0 && site >= 0 && static_cast<std::size_t>(site) < State->Facilities.Count()) {
    return SiteOccupant{State->Facilities[static_cast<std::size_t>(site)].Get(), nullptr, false};
  }
  return std::nullopt;
}

bool ZivurUvuv::ArtExists(const std::string& path) const {
  return Canvas && Canvas->Art && Canvas->Art->Source && Canvas->Art->Source->Exists(path);
}

// The flag tells the caller whether a damaged image was found; when it is false, DrawSiteOccupant
// tints the ordinary building instead. The ordinary path is returned without checking that it
// exists.
std::pair<std::string, bool> ZivurUvuv::BuildingSprite(const std::string& art, bool damaged) const {
  if (damaged) {
    std::string path = "buildings/damaged/" + art + ".png";
    if (ArtExists(path)) return {std::move(path), true};
  }
  return {"buildings/" + art + ".png", false};
}

// The number is the drawing size handed to WorldSprite with the image. An unlisted facility or
// phase, or an absent image, gives nothing, and the caller then draws the building itself.
std::optional<std::pair<std::string, int>> ZivurUvuv::StageArt(const std::string& id, int phase) const {
  std::optional<std::pair<std::string, int>> stage;
  if (id == "workshop" && phase == 0) stage = {"buildings/construction/workshop-handling.png", 90};
  if (id == "workshop" && phase == 1) stage = {"buildings/construction/workshop-building.png", 122};
  if (id == "recovery-tent" && phase == 0) stage = {"buildings/construction/recovery-tent-handling.png", 60};
  if (id == "recovery-tent" && phase == 1) stage = {"buildings/construction/recovery-tent-building.png", 86};
  if (stage && !ArtExists(stage->first)) return std::nullopt;
  return stage;
}

bool ZivurUvuv::GateBreached() const {
  return State && (State->Phase == "FinalStand" || State->Phase == "Recovering" || State->Phase == "Defeated");
}

// The building, its stage or its ruin with its shadow, then the ruin's caption
// and click, a project's progress caption, or a facility's hover label and click.
void ZivurUvuv::DrawSiteOccupant(int zone, int site, const SiteOccupant& o) {
  PixelCanvas& c = *Canvas;
  const float zoom = Camera.Zoom;
  const int size = BuildingSize(o.FacilityId);
  const Vector2 p = WorldToScreen(SiteFoot(site));
  const float s = static_cast<float>(size);
  c.Shadow({p.X + 6 * zoom, p.Y - 2 * zoom}, s * 1.3f * zoom, s * 0.22f * zoom, 0.35f);

  // A repair project carries its flag here too, so it counts as ruined. In zone 0 a defeat also
  // turns sound buildings into ruins, without changing their records.
  const bool ruined = o.Flag || (zone == 0 && State && State->Phase == "Defeated");
  const bool project = static_cast<bool>(o.Project);
  // A repair keeps the ruin through phases 0 and 1 and shows the building from phase 2 on.
  if (!ruined || (project && o.Project->Repair && o.Project->PhaseIndex >= 2)) {
    const auto stage = project ? StageArt(o.FacilityId, o.Project->PhaseIndex) : std::nullopt;
    if (stage) {
      WorldSprite(stage->first, stage->second, p, std::nullopt, false);
    } else {
      // Only a project whose facility has no image for phase 0 is drawn faintly; one with stage
      // art shows the full building once its stages are past.
      const bool outline = project && !StageArt(o.FacilityId, 0);
      WorldSprite("buildings/" + BuildingArt(o.FacilityId) + ".png", size, p,
                  outline ? std::optional<Color>(Color::White() * 0.4f) : std::nullopt, false);
    }
  } else {
    const auto [path, damagedArt] = BuildingSprite(BuildingArt(o.FacilityId), true);
    WorldSprite(path, size, p, damagedArt ? std::nullopt : std::optional<Color>(RuinTint), false);
  }

  // A project is captioned even when flagged as a repair. A sound building ruined only by defeat
  // matches no branch, so it gets neither caption nor click.
  if (!project && o.Flag) {
    RuinSite(zone, site, p);
  } else if (project) {
    const ConstructionProject& pr = *o.Project;
    const double work = Quorvane::Content::ConstructionContent::WorkTicks(pr.PhaseIndex, pr.Repair);
    const double f = Quorvane::Core::CsClamp(pr.CompletedPhaseTicks / work, 0.0, 1.0);
    const double phases = static_cast<double>(Quorvane::Content::ConstructionContent::Phases().size());
    // Every phase weighs the same whatever its work: with five phases, being halfway through phase
    // 1 gives (1 + 0.5) * 100 / 5 = 30.
    const auto n = Quorvane::Core::SaturateCast<std::int64_t>((pr.PhaseIndex + f) * 100 / phases);
    const std::string caption =
        std::string(pr.Repair ? "REPAIRING" : "BUILDING") + " " + Quorvane::Core::FormatInteger(n, "0") + "%";
    c.TextWithin(caption, Quorvane::Core::SaturateCast<int>(p.X) - 30, Quorvane::Core::SaturateCast<int>(p.Y) + 4,
                 Accent, 1, PixelCanvas::Unlimited, true);
  } else if (!ruined) {
    FacilitySite(zone, o.FacilityId, p, size);
  }
}

// Sites react to the pointer only on the FIELD tab of a company, outside the
// report and where no panel covers the field.
bool ZivurUvuv::SiteInteractive() const {
  return State && Tab == GameTab::Defense && !ReportView->ReportOpen && FieldPointerFree();
}

void ZivurUvuv::RuinSite(int zone, int site, Vector2 p) {
  PixelCanvas& c = *Canvas;
  const int px = Trunc(p.X);
  const int py = Trunc(p.Y);
  c.TextWithin("DAMAGED", px - 26, py + 4, Danger, 1, PixelCanvas::Unlimited, true);
  const int w = Trunc(150.0f * Camera.Zoom);
  const int h = Trunc(110.0f * Camera.Zoom);
  // Centred on the foot point and reaching 16 pixels below it, so the caption is part of the
  // target. At zoom 1 it is 150 wide and 126 high.
  const Rectangle r{px - w / 2, py - h, w, h + 16};
  if (!SiteInteractive() || !r.Contains(c.Pointer - c.Offset)) return;
  const auto occupant = FacilityOn(zone, site);
  const std::string name = Quorvane::Domain::SiteSystem::Name(occupant ? occupant->FacilityId : std::string());
  FieldView->FieldHover = FieldHoverLabel{
      "DAMAGED " + Quorvane::Core::InvariantUpper(name) + ": CLICK TO REPAIR OR CLEAR", r.X, r.Y + r.Height + 6, Ink};
  if (c.Hit(r)) {
    // The menu is anchored at the middle of the target's right edge, beside the ruin.
    PlotMenus->PlotMenu = PlotMenuState{
        zone, site, {static_cast<float>(r.X + r.Width), static_cast<float>(r.Y) + static_cast<float>(r.Height / 2)}};
  }
}

void ZivurUvuv::FacilitySite(int zone, const std::string& id, Vector2 p, int size) {
  PixelCanvas& c = *Canvas;
  const float s = static_cast<float>(size);
  const int w = Trunc(s * 1.1f * Camera.Zoom);
  const int h = Trunc(s * Camera.Zoom);
  const Rectangle r{Trunc(p.X) - w / 2, Trunc(p.Y) - h, w, h + 12};
  if (!SiteInteractive() || !r.Contains(c.Pointer - c.Offset)) return;
  // This wording announces where the click leads, so it must stay in step with the destination
  // chosen by the same ids below.
  const char* kind = id == "forward-depot" ? "DEPOT ORDERS" : id == "training-area" ? "TRAINING" : "CAMP OPERATIONS";
  std::string name = Quorvane::Domain::SiteSystem::Name(id);
  std::replace(name.begin(), name.end(), '-', ' ');
  FieldView->FieldHover =
      FieldHoverLabel{Quorvane::Core::InvariantUpper(name) + ": CLICK TO OPEN " + kind, r.X, r.Y + r.Height + 6, Ink};
  // The label is already set by now, so hovering explains the building and only a click goes on to
  // navigate.
  if (!c.Hit(r)) return;
  Destination to;
  if (id == "forward-depot") {
    to.Tab = GameTab::Camp;
    to.Camp = CampView::Depots;
    // Carries the clicked building's zone along, so the depot view is told which zone's depot was
    // chosen; the other destinations leave this field at its default.
    to.DepotZone = zone;
  } else if (id == "training-area") {
    to.Tab = GameTab::Personnel;
  } else {
    to.Tab = GameTab::Camp;
    to.Camp = CampView::Operations;
  }
  Navigate(to);
}

}  // namespace Brindlemoor
