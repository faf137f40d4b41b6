#pragma once
// The dossier's PROFILE section: who the selected troop is, its aptitude,
// specialty choice and progression summary.
//
// One object, three files:
//   PersonnelSection.cpp  the text block, the stat column, the lower-area
//                         dispatch and a conjurer's summons list
//   AptitudeBlock.cpp     APTITUDE with ASSESS, the specialty choice, the training preview
//   ProfileProgress.cpp   PROGRESSION, LOADOUT and EQUIPPED with their jump buttons
//
// Drawn in the dossier body's coordinates; it keeps no view state: the troop's
// state decides every block.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Content {
struct JobDefinition;
}
namespace Quorvane::Domain {
class CompanyState;
class TroopState;
}  // namespace Quorvane::Domain

namespace Brindlemoor {

class ScreenContext;

class PersonnelSection {
 public:
  // The section for the selected troop; nothing without one.
  void Draw(ScreenContext& ctx);

  // --- The blocks of the section ------------------------------------------------
  void DrawStatColumn(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop);
  void DrawAptitude(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop, int left, int right, int y);
  void DrawJobChoice(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop);
  void DrawTrainingPreview(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop, const std::string& jobId,
                           int y);
  void DrawProfileProgress(ScreenContext& ctx, const Quorvane::Domain::TroopState& troop);
  void DrawSummonDisclosures(ScreenContext& ctx);

  // --- Rules of the section, pure ----------------------------------------------
  // Why ASSESS is refused; none when the assessment may be bought.
  static std::optional<std::string> AssessReason(const Quorvane::Domain::CompanyState& state,
                                                 const Quorvane::Domain::TroopState& troop);
  // The rank-one jobs of the career, in the catalogue's order.
  static std::vector<const Quorvane::Content::JobDefinition*> JobChoices(const std::string& career);
  // Why the specialty button of the job is refused; none when it may be chosen.
  static std::optional<std::string> JobChoiceReason(const Quorvane::Domain::TroopState& troop,
                                                    const std::string& jobId);

  // The assessment's price in gold and length; the paid and free courses.
  static constexpr int AssessmentGold = 3;
  static constexpr std::int64_t AssessmentTicks = 9000;
  static constexpr int CourseGold = 6;
  static constexpr std::int64_t IntroTicks = 3000;
  static constexpr std::int64_t CourseTicks = 9000;
};

}  // namespace Brindlemoor
