// The FACILITIES view: builder and site lines, facility cards, overtime.
#include "Brindlemoor/camp/ConstructionPanel.h"

#include <algorithm>
#include <string>

#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/camp/ConstructionCosts.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/OrderPayloads.h"
#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/ConstructionSystem.h"
#include "Quorvane.Domain/OrderTypes.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Engine/ArtLibrary.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;
using Core::Decimal;
using Core::Format;
using Domain::OrderValues;
using Quorvane::Content::ConstructionContent;
using Quorvane::Content::FacilityDefinition;

namespace {

std::string Int(std::int64_t value) { return Core::FormatInteger(value, "0"); }

// How orders name a project: zone:site on a plot, else the facility id.
std::string ProjectKey(const Domain::ConstructionProject& p) {
  // Site 0 is a real plot, so the test is >= 0. A project with a negative Site has no plot and
  // goes by its facility id alone.
  return p.Site >= 0 ? OrderValues::ZonePlot(p.Zone, p.Site) : p.FacilityId.Get();
}

// A plot is taken when a standing building or a project under way holds it, so both lists are
// searched and empty entries are skipped. ConstructionPanel::Draw uses the answer to drop a chosen
// site that can no longer be built on.
bool SiteTaken(const Domain::CompanyState& state, std::int32_t zone, std::int32_t plot) {
  for (const auto& site : state.Sites) {
    if (site && site->Zone == zone && site->Site == plot) return true;
  }
  for (const auto& project : state.Construction->Projects) {
    if (project && project->Zone == zone && project->Site == plot) return true;
  }
  return false;
}

// The fallback must not be null, because it is turned into a std::string whenever no troop has the
// id.
std::string TroopName(const Domain::CompanyState& state, const Core::Text& id, const char* none) {
  for (const auto& troop : state.Troops) {
    if (troop && troop->Id() == id) return troop->Name.Get();
  }
  return none;
}

// A card lives for one draw. It holds references to the context, the state and the caller's chosen
// site, so it must not be kept beyond that call. x and y are its top left corner, from which the
// other positions are measured.
struct Card {
  ScreenContext& ctx;
  const Domain::CompanyState& state;
  const FacilityDefinition& f;
  int x, y;
  const std::optional<std::pair<std::int32_t, std::int32_t>>& buildSite;
  // Where the building's art starts, from the card's corner (none drawn: past the card).
  int artLeft = 1000, artTop = 1000;

  // The width a line at that row may take: 456, or up to the art when the
  // line's row (about 14 px high) reaches down beside it.
  int Room(int row) const { return row + 14 <= artTop ? 456 : std::min(456, artLeft - 8); }

  // The art is drawn before the text because it sets artLeft and artTop, which Room reads to keep
  // later lines clear of the building. The lower half of the card then shows either the project or
  // the build order, so a facility with a project offers no build button, even if it is stackable.
  void Draw() {
    auto& c = ctx.Canvas();
    const std::int32_t count = Domain::SiteSystem::Count(state, f.Id);
    const bool built = count > 0;
    const bool stackable = Domain::SiteSystem::Stackable(f.Id);
    const bool tent = f.Id == "recovery-tent";
    Core::Ref<Domain::ConstructionProject> project;
    // The search stops at the first project for this facility, so the card shows one project at
    // most.
    for (const auto& p : state.Construction->Projects) {
      if (p && p->FacilityId == f.Id) {
        project = p;
        break;
      }
    }
    int damaged = 0;
    for (const auto& site : state.Sites) {
      if (site && site->FacilityId == f.Id && site->Damaged) ++damaged;
    }

    // The building stands at the card's right edge, its foot at y + 92, fitted
    // into 100 x 48 px; the lines beside it end short of it.
    if (c.Art) {
      if (const auto* texture = c.Art->Sprite("buildings/" + f.Id + ".png", 64)) {
        std::optional<Quorvane::Engine::Color> tint;
        if (!built) tint = Quorvane::Engine::Color::White() * 0.55f;
        // A size of at least 1 keeps the divisions below from dividing by zero.
        const float w = static_cast<float>(std::max(texture->Width(), 1));
        const float h = static_cast<float>(std::max(texture->Height(), 1));
        // The 1.0 keeps small art from being enlarged. A 200 x 60 texture gives min(1, 0.5, 0.8) =
        // 0.5 and is shown at 100 x 30, so artLeft becomes 365 and artTop 62. Room(48) then still
        // allows 456, since 48 + 14 is not past 62, while Room(72) allows 357.
        const float scale = std::min({1.0f, 100 / w, 48 / h});
        const int shownW = static_cast<int>(w * scale), shownH = static_cast<int>(h * scale);
        c.Sprite(texture, {static_cast<float>(x + 465 - shownW / 2), static_cast<float>(y + 92)}, scale, tint);
        artLeft = 465 - shownW;
        artTop = 92 - shownH;
      }
    }
    const std::string title = f.Name + (count > 1 ? " X" + Int(count) : "");
    Line(ctx, title, x, y, built ? C::Good : C::Accent, 456, 2);
    if (tent) Line(ctx, "NEEDS FOOD + MEDICAL", x + c.TextWidth(title, 2) + 14, y + 3, C::Accent);
    Line(ctx, PhaseCosts(f.Timber, f.Iron, f.Gold), x, y + 24, C::Dim, Room(24));
    // The text brings its own leading separator, so it can be appended to the status line or the
    // builder line, and adds nothing when no building is damaged.
    const std::string damage = damaged > 0 ? " / " + Int(damaged) + " DAMAGED: REPAIR FROM THE FIELD" : "";
    if (project) {
      DrawProject(*project, tent, damage);
    } else {
      DrawBuild(built, stackable, tent, damaged, damage);
    }
  }

  // Draws the state of a facility that has no project, then the build button. Each obstacle to
  // building becomes a reason, and the button is enabled only when no reason was found.
  void DrawBuild(bool built, bool stackable, bool tent, int damaged, const std::string& damage) {
    const char* line = "NOT BUILT / IDLE BUILDER WITH FUNCTIONAL TOOLS REQUIRED";
    if (built) {
      line = tent        ? "COMPLETE / PASSIVE CARE WHEN SUPPLIED"
             : stackable ? "COMPLETE / EACH COPY ADDS WORKER SEATS"
                         : "COMPLETE / OPERATIONAL";
    }
    Line(ctx, line + damage, x, y + 48, damaged > 0 ? C::Danger : built ? C::Good : C::Dim, Room(48));
    // A standing facility can be built again only if it stackable; otherwise the button stays,
    // disabled, with the label BUILT.
    const bool buildable = !built || stackable;
    const bool canStart = CanStart(state, f.Timber, f.Iron, f.Gold);
    if (buildable) {
      if (!canStart) {
        Line(ctx, "NOT ENOUGH IN THE HOME DEPOT TO START", x, y + 72, C::Danger, Room(72));
      } else if (state.Depot.GetOr("timber", Decimal()) < f.Timber || state.Depot.GetOr("iron", Decimal()) < f.Iron) {
        Line(ctx, "LATER PHASES WILL WAIT FOR MATERIALS", x, y + 72, C::Accent, std::min(336, Room(72)));
      }
    }
    const Core::Ref<Domain::TroopState> selected = ctx.Selected();
    std::optional<std::string> reason;
    // The first reason that applies is the one shown, so the order runs from the most final
    // obstacle to the one most easily mended.
    if (state.Phase == "Defeated") {
      reason = "The company is defeated.";
    } else if (!buildable) {
      reason = "Already built; only worksites stack.";
    } else if (const auto builder = BuilderUnavailable(state, selected)) {
      reason = (selected ? selected->Name.Get() : std::string("Builder")) + ": " + Core::InvariantLower(*builder) + ".";
    } else if (!canStart) {
      reason = "Not enough gold or staging timber and iron in the home depot to start.";
    }
    const char* label = !buildable ? "BUILT" : built ? "BUILD ANOTHER" : "QUEUE CONSTRUCTION";
    if (Order(ctx, "camp.facility." + f.Id + ".build", label, x, y + 97, 465, !reason.has_value(), false, reason)) {
      // With a chosen site the order carries facility, zone and plot; without one it carries the
      // facility id alone, which the panel announces as the next free home site.
      const std::string value = buildSite ? OrderValues::Placement(f.Id, buildSite->first, buildSite->second) : f.Id;
      ctx.Command("build", selected->Id(), value);
    }
  }

  // Shows how far the project is, who builds it and where, and why it stands still if it does,
  // then the three orders. The orders name the project by ProjectKey, not by its place in the
  // list.
  void DrawProject(const Domain::ConstructionProject& p, bool tent, const std::string& damage) {
    const auto n = static_cast<std::int32_t>(ConstructionContent::Phases().size());
    // An index outside the phase list is pulled to the nearest phase so that the lookup below
    // stays in range. This needs at least one phase, as std::clamp is undefined when the upper
    // bound is below the lower.
    const std::int32_t k = std::clamp(p.PhaseIndex, 0, n - 1);
    const auto& phase = ConstructionContent::Phases()[static_cast<std::size_t>(k)];
    const double required = Domain::ConstructionSystem::RequiredWork(p, k);
    std::string progress;
    // Remaining setup replaces the phase progress on this line until it has run down.
    if (p.SetupTicks > 0) {
      progress = "SETTING UP AGAIN / " + WorkTime(p.SetupTicks / 10) + " BASE LEFT";
    } else {
      // The share is held between 0 and 1, and the work left is kept from going negative. With 600
      // ticks required and 150 done it shows 25%, and (600 - 150) / 10 = 45 goes to WorkTime.
      const double share = Core::CsMin(1, Core::CsMax(0, p.CompletedPhaseTicks / required));
      progress = std::string(p.Repair ? "REPAIR: " : "") + phase.Name + " / " + Format(100 * share, "0") + "% / " +
                 WorkTime(Core::CsMax(0, required - p.CompletedPhaseTicks) / 10) + " BASE LEFT";
      for (const auto& technique : p.Techniques) {
        // One technique for the current phase is enough; the break keeps the note from being
        // repeated.
        if (technique && technique->Phase == p.PhaseIndex) {
          progress += " / PREPARED";
          break;
        }
      }
    }
    Line(ctx, progress, x, y + 44, C::Ink, Room(44));
    // Zone 0 is the home camp, and plots are stored from 0 but shown from 1.
    Line(ctx,
         "BUILDER: " + TroopName(state, p.BuilderId, "UNASSIGNED") + " / " +
             (p.Zone == 0 ? std::string("HOME") : "ZONE " + Int(p.Zone)) + " SITE " + Int(p.Site + 1) + NextDraw(p) +
             damage,
         x, y + 61, C::Dim, Room(61));
    // A null reason means that work is going on; any other text says what holds it up.
    const Core::Text reason = Domain::ConstructionSystem::PauseReason(ctx.ShownTick(), state, p);
    if (reason.IsNull()) {
      Line(ctx, tent ? "WORKING / CONSTRUCTION INCOMPLETE" : "WORKING / FACILITY NOT YET OPERATIONAL", x, y + 78,
           C::Good, Room(78));
    } else if (reason.Get().starts_with("Waiting for materials")) {
      // This case is chosen by the opening words of the reason. If ConstructionSystem worded them
      // differently, the line would fall through to the PAUSED form below.
      Line(ctx, Core::InvariantUpper(reason.Get()), x, y + 78, C::Danger, Room(78));
    } else {
      Line(ctx, "PAUSED: " + reason.Get(), x, y + 78, C::Accent, Room(78));
    }

    const bool active = !(state.Phase == "Defeated");
    const Core::Ref<Domain::TroopState> selected = ctx.Selected();
    const std::string key = ProjectKey(p);
    const std::string id = "camp.facility." + f.Id;
    // Resuming puts the currently selected troop on the project, whoever worked on it before. The
    // project key comes first and the troop id second, the reverse of the build command.
    if (Order(ctx, id + ".resume", "RESUME", x, y + 97, 116, active && !BuilderUnavailable(state, selected)))
      ctx.Command("assign-construction", key, selected->Id());
    // Pausing needs an assigned builder, so a project without one can only be resumed or
    // cancelled.
    if (Order(ctx, id + ".pause", "PAUSE", x + 124, y + 97, 84, active && !p.BuilderId.IsNullOrEmpty()))
      ctx.Command("pause-construction", key);
    // One click: cancelling is meant to be quick (the footer warns of the loss).
    if (Order(ctx, id + ".cancel", "CANCEL: LOSE SPENT INPUTS", x + 216, y + 97, 249, active))
      ctx.Command("cancel-construction", key);
  }
};

}  // namespace

// Draws the builder line, the site line, the cards and the overtime row in that order. The chosen
// site is checked before the cards get it, because their build buttons put it into the order
// unchecked.
void ConstructionPanel::Draw(ScreenContext& ctx, std::optional<std::pair<std::int32_t, std::int32_t>>& buildSite) {
  const Domain::CompanyState& state = *ctx.State();
  const Core::Ref<Domain::TroopState> selected = ctx.Selected();
  if (!selected) {
    Line(ctx, "SELECT A TRAINED BUILDER IN THE ROSTER", 353, 282, C::Accent, 930);
  } else {
    const auto reason = BuilderUnavailable(state, selected);
    Line(ctx, selected->Name.Get() + " / " + reason.value_or("READY TO BUILD"), 353, 282, reason ? C::Accent : C::Good,
         930);
  }

  // This runs on each draw, so a site taken since the last one is dropped. No code here clears the
  // choice after a build order; it goes once the state lists something on that plot. With
  // state.Zone at 2, a site in zone 3 is out of reach and one in zone 2 is kept.
  if (buildSite && (buildSite->first > state.Zone || SiteTaken(state, buildSite->first, buildSite->second)))
    buildSite.reset();
  if (!buildSite) {
    Line(ctx, "BUILD ON: NEXT FREE HOME SITE / CLICK AN EMPTY SITE ON DEFENSE TO CHOOSE", 353, 305, C::Dim, 780);
  } else if (buildSite->first == 0) {
    Line(ctx, "BUILD ON: HOME SITE " + Int(buildSite->second + 1), 353, 305, C::Accent, 780);
  } else {
    Line(ctx,
         "BUILD ON: ZONE " + Int(buildSite->first) + " FORWARD CAMP SITE " + Int(buildSite->second + 1) +
             " / LOST WITH THE ZONE / BUILDER TRAVELS FIRST",
         353, 305, C::Accent, 780);
  }
  // The site line above is already drawn and changes on the next draw, but the cards below see the
  // cleared choice at once.
  if (buildSite && Order(ctx, "camp.build-site.any", "ANY HOME SITE", 1180, 297, 150, true)) buildSite.reset();

  int i = 0;
  for (const auto& [id, f] : Quorvane::Content::GameContent::Facilities()) {
    // The skip comes before the counter moves, so the grid has no gap. Cards fill two columns row
    // by row: i = 3 lands at x = 353 + 497 = 850 and y = 332 + 142 = 474.
    if (id == "forward-depot") continue;
    Card{ctx, state, f, 353 + 497 * (i % 2), 332 + 142 * (i / 2), buildSite}.Draw();
    ++i;
  }

  Line(ctx, "RESUMING COSTS SETUP. CANCEL REFUNDS ONLY AN UNWORKED PHASE.", 353, 762, C::Dim, 384);
  const Domain::ConstructionState& construction = *state.Construction;
  // timber + iron > 0 without the sum, which two huge amounts could overflow.
  const bool allowed = construction.OvertimeIron > -construction.OvertimeTimber;
  Line(ctx,
       "OVERTIME MAY SPEND " + Amount(construction.OvertimeTimber) + " TIMBER / " + Amount(construction.OvertimeIron) +
           " IRON",
       353, 782, allowed ? C::Accent : C::Dim, 384);
  Line(ctx, "SET " + Amount(OvertimeTimberDraft) + " TIMBER / " + Amount(OvertimeIronDraft) + " IRON", 712, 770,
       C::Ink);
  const Decimal step(5);
  // The lower bound is zero: a draft of 3 less 5 gives -2, which becomes 0.
  if (Plain(ctx, "camp.overtime.timber-down", "T-", 900, 760, 38, 30))
    OvertimeTimberDraft = std::max(Decimal(), OvertimeTimberDraft - step);
  if (Plain(ctx, "camp.overtime.timber-up", "T+", 942, 760, 38, 30)) OvertimeTimberDraft = OvertimeTimberDraft + step;
  if (Plain(ctx, "camp.overtime.iron-down", "I-", 984, 760, 38, 30))
    OvertimeIronDraft = std::max(Decimal(), OvertimeIronDraft - step);
  if (Plain(ctx, "camp.overtime.iron-up", "I+", 1026, 760, 38, 30)) OvertimeIronDraft = OvertimeIronDraft + step;
  const bool active = !(state.Phase == "Defeated");
  // Both drafts go out together and stay as they are afterwards. The amounts do not affect whether
  // the button is enabled, so 0 and 0 can be sent too.
  if (Order(ctx, "camp.overtime.send", "ALLOW OVERTIME", 1072, 757, 258, active, false,
            active ? std::nullopt : std::optional<std::string>("The company is defeated.")))
    ctx.Command("construction-overtime", {},
                ClientJson::Default().OvertimePayload().Write(OvertimePayload(OvertimeTimberDraft, OvertimeIronDraft)));
}

}  // namespace Brindlemoor
