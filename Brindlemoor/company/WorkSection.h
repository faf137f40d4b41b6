#pragma once
// The dossier's WORK section: the troop's assignment, soldier duty, gathering,
// repair permissions, ordered work and crafting.
//
// One object, four files:
//   WorkSection.cpp          the header, assign / SET IDLE, the worksite rows,
//                            the dispatch to the work's own view, the gathering cycle
//   SoldierDuty.cpp          a soldier's duty, escort, danger response and threat
//   SmithingPermissions.cpp  rapid service, the field-patch kit, the technique extra inputs
//   CraftingPanel.cpp        ordered work (builders, runners, smiths) and crafting
//
// The section draws in the dossier body's coordinates (the frame has moved the
// canvas offset 44 px down). Its view state is the crafting form (recipe and
// queue count, shared by every smith), the kit editor (which follows the troop
// shown) and the extra-inputs editor (kept across troops).
#include <optional>
#include <string>
#include <string_view>

#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Content {
struct CraftRecipe;
}
namespace Quorvane::Domain {
class CompanyState;
class TroopState;
}  // namespace Quorvane::Domain

namespace Brindlemoor {

class ScreenContext;

class WorkSection {
 public:
  using Decimal = Quorvane::Core::Decimal;

  // The section for the selected troop; nothing without one.
  void Draw(ScreenContext& ctx);

  // --- The parts of the section (each draws in the section's coordinates) ----
  void DrawSoldierDuty(ScreenContext& ctx, const Quorvane::Domain::TroopState& soldier);
  void DrawThreat(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop, int y);
  // The cycle rows from y down; the y below the last row.
  int DrawGatheringCycle(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop, const std::string& work,
                         const std::string& worksite, int y);
  void DrawRepairPermissions(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop, int y);
  void DrawSmithingAllowance(ScreenContext& ctx, int y);
  void DrawOrderedWork(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop);
  void DrawCrafting(ScreenContext& ctx, const Quorvane::Domain::TroopState& smith);

  // --- Rules of the section, pure ----------------------------------------------
  // The troop's own obstacle to standing work (fallen, in training, finishing
  // a transport or crafting order); none when it is free.
  static std::optional<std::string> WorkBlock(const Quorvane::Domain::CompanyState& state,
                                              const Quorvane::Domain::TroopState& troop);
  // The danger response after this one in the cycle; "return" for one outside it.
  static std::string NextResponse(std::string_view current);
  // "Pattern: ..." of a special recipe's bonuses; "" when it has none.
  static std::string PatternBonuses(const Quorvane::Content::CraftRecipe& recipe);

  // --- View state ----------------------------------------------------------------
  // Crafting: the selected recipe of the smith's list (clamped every frame) and
  // how many crafts QUEUE sends, 1..20.
  int RecipeIndex = 0;
  int QueueCount = 1;
  // The field-patch kit editor: the troop it edits and the amount, 0..2 by 0.5.
  std::string KitTroopId;
  Decimal KitAmount;
  // The technique extra inputs being set, 0..100000 each.
  Decimal AllowanceTimber;
  Decimal AllowanceIron;

  static constexpr int MaxQueued = 20;
};

}  // namespace Brindlemoor
