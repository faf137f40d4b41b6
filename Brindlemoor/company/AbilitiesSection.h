#pragma once
// The dossier's ABILITIES section for the selected troop: a header (name, job
// and discipline, the TECHNIQUES / PROGRESSION view tabs, stamina, mana and
// action readiness), then one of two views:
//
//   view          drawn by                                   file
//   TECHNIQUES    the technique list, the selected           AbilitiesSection.cpp
//                 technique's detail with LEARN and SLOT
//                 the loadout panel and standing orders      LoadoutOrders.cpp
//   PROGRESSION   experience, held jobs, course, promotion   ProgressionView.cpp
//                 and the next ranks; the curriculum preview
//                 of a job (also a recruit's ABILITIES body)
//
// Coordinates are the dossier section's: the dossier frame draws the section
// DossierFrame::SectionDrop (44) px below the game area. The section keeps the
// view flag, the selected technique and the list's first row; the troop's
// state decides the rest.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Engine/Geometry.h"

namespace Quorvane::Content {
struct AbilityDefinition;
struct JobCurriculum;
struct JobDefinition;
}  // namespace Quorvane::Content
namespace Quorvane::Domain {
class AbilityCourse;
class AbilityOrder;
class CompanyState;
class TroopDisplay;
class TroopState;
struct EquipmentBonuses;
}  // namespace Quorvane::Domain
namespace Quorvane::Engine {
class PixelCanvas;
}

namespace Brindlemoor {

class ScreenContext;
struct AbilityOrderChange;
struct RankPreview;

// --- Rules and texts of the section, pure -------------------------------------------
// The techniques the troop can see: its job's, its held jobs' and the ones it
// knows, by job id, actives first, then by name (stable).
std::vector<const Quorvane::Content::AbilityDefinition*> Curriculum(const Quorvane::Domain::TroopState& troop);
// The technique is in this slot list (a loadout's actives or its passives).
bool InSlots(const Quorvane::Core::List<Quorvane::Core::Text>& slots, const std::string& abilityId);
// The troop's stored order of the technique, else the default one.
Quorvane::Domain::AbilityOrder ShownOrder(const Quorvane::Domain::TroopState& troop,
                                          const Quorvane::Content::AbilityDefinition& d);
// The value of an "ability-order": the whole order with one field changed.
std::string AbilityOrderValue(std::string_view abilityId, const Quorvane::Domain::AbilityOrder& current,
                              const AbilityOrderChange& change);
// The tooltip of an empty slot of the kind, for the troop's job curriculum (or none).
std::string EmptySlotTip(const Quorvane::Content::JobCurriculum* curriculum, bool active);
// The troop's reach in ranks, from its job's profile, its worn gear's bonuses and its job id.
double Reach(const Quorvane::Content::JobDefinition& profile, const Quorvane::Domain::EquipmentBonuses& bonuses,
             std::string_view jobId);
// Combat experience for a soldier, work experience for anyone else.
double RelevantExperience(const Quorvane::Domain::TroopState& troop);
// The higher ranks of the troop's discipline, lowest first, then by job id.
std::vector<const Quorvane::Content::JobCurriculum*> RankOptions(const Quorvane::Domain::TroopState& troop);
// The next rank of the troop's discipline and its experience against it.
RankPreview NextRank(const Quorvane::Domain::TroopState& troop);
// Draws the technique's icon fitted into a size x size square centred on
// (x, y); false, nothing drawn, while the art is missing or not loaded.
bool AbilityIcon(Quorvane::Engine::PixelCanvas& canvas, std::string_view abilityId, int x, int y, int size);

class AbilitiesSection {
 public:
  using AbilityDefinition = Quorvane::Content::AbilityDefinition;
  using TroopRef = Quorvane::Core::Ref<Quorvane::Domain::TroopState>;
  using Point = Quorvane::Engine::Point;
  using Rectangle = Quorvane::Engine::Rectangle;

  // The section for the selected troop; nothing without one.
  void Draw(ScreenContext& ctx);
  // The mouse wheel over the technique list (pointer in game-area coordinates:
  // the section's drop is taken off here).
  void Scroll(ScreenContext& ctx, Point pointer, int wheel);

  // --- TECHNIQUES (AbilitiesSection.cpp) ----------------------------------------
  void DrawTechniqueRow(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop, const AbilityDefinition& d,
                        int y);
  void DrawTechniqueDetail(ScreenContext& ctx, const TroopRef& troop, const AbilityDefinition& d);
  // The reasons are the ability rules', asked of the shown state (null: none).
  // Idle, alive, off the road, untrained, home, no course, no promotion
  // waiting, and the defense under way.
  static bool FreeForInstruction(const Quorvane::Domain::CompanyState* state,
                                 const Quorvane::Domain::TroopState& troop);
  // Why LEARN is refused for an unlearned technique; none when it may be bought.
  static std::optional<std::string> LearnReason(const Quorvane::Domain::CompanyState* state,
                                                const Quorvane::Domain::TroopState& troop, const AbilityDefinition& d);
  // Why SLOT / UNSLOT is refused; none when nothing speaks against it (a dead
  // troop is still refused, without a reason).
  static std::optional<std::string> SlotReason(const Quorvane::Domain::CompanyState* state,
                                               const Quorvane::Domain::TroopState& troop, const AbilityDefinition& d);

  // --- Loadout and standing orders (LoadoutOrders.cpp) ------------------------------
  void DrawLoadout(ScreenContext& ctx, const TroopRef& troop, const std::vector<const AbilityDefinition*>& curriculum);
  // A 30 px choice button; true only when clicked while not already chosen.
  static bool OrderChip(ScreenContext& ctx, std::string_view label, int x, int y, int width, bool chosen);
  static void SendAbilityOrder(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop,
                               std::string_view abilityId, const Quorvane::Domain::AbilityOrder& current,
                               const AbilityOrderChange& change);

  // --- PROGRESSION (ProgressionView.cpp) ---------------------------------------------
  void DrawProgression(ScreenContext& ctx, const TroopRef& troop);
  // The curriculum of a job; the caller draws the surrounding frame.
  static void DrawCurriculumPreview(ScreenContext& ctx, std::string_view jobId);
  // The server's reason why the course of the job cannot begin; none when it can.
  static std::optional<std::string> PromotionBlock(const Quorvane::Domain::TroopDisplay& shown,
                                                   const std::string& jobId);
  // The course waits on a named teacher who is missing, dead or not teaching.
  static bool CoursePaused(const Quorvane::Domain::CompanyState* state, const Quorvane::Domain::AbilityCourse& course);

  static constexpr Rectangle AbilityList{353, 340, 465, 262};  // the technique list, section coordinates
  static constexpr int AbilityRows = 5;
  static constexpr int CourseFee = 15;

  bool ProgressionOpen = false;  // the PROGRESSION view instead of TECHNIQUES
  std::string SelectedAbility;
  std::string AbilityTroopId;  // the troop the section showed last: another one starts afresh
  int AbilityScroll = 0;       // first row of the technique list
};

}  // namespace Brindlemoor
