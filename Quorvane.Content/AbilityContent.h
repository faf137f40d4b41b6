#pragma once
// The ability catalogue: every ability of every job's curriculum, the curricula
// themselves, the jobs the ability content adds to the base job table, fixed
// groups of effect keys, and a few small queries over them.
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Content/AbilityDefinition.h"
#include "Quorvane.Content/JobCurriculum.h"
#include "Quorvane.Content/JobDefinition.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Content {

class AbilityContent {
 public:
  AbilityContent() = delete;

  // sentinel, rearguard, weaponsmith, armorsmith.
  static const std::vector<JobDefinition>& Jobs();
  static const Core::OrderedMap<std::string, AbilityDefinition>& Abilities();  // 140, table order
  static const Core::OrderedMap<std::string, JobCurriculum>& Curricula();      // 28, keyed by job id

  // Effect-key groups, held as catalogue data.
  static const std::vector<std::string>& AreaEffects();
  static const Core::OrderedMap<std::string, std::string>& EffectTags();
  static const std::vector<std::string>& ArmorEffects();
  static const std::vector<std::string>& MedicalEffects();
  static const std::vector<std::string>& GatheringEffects();
  static const std::vector<std::string>& FormationEffects();
  static const std::vector<std::string>& ConstructionEffects();
  static const std::vector<std::string>& RosterEffects();
  static const std::vector<std::string>& SmithingEffects();
  static const std::vector<std::string>& SustainedEffects();
  static const std::vector<std::string>& WithdrawalEffects();

  // New lists on each call; the base job table and the curricula table are joined from them.
  static std::vector<JobDefinition> RosterJobs();
  static std::vector<JobDefinition> ArmorJobs();
  static std::vector<JobCurriculum> RosterCurricula();
  static std::vector<JobCurriculum> ArmorCurricula();

  // New records, in table order, consumed once while Abilities() is built.
  static std::vector<AbilityDefinition> CreateAbilities();
  static std::vector<AbilityDefinition> SupplierAbilities();
  static std::vector<AbilityDefinition> AttendantAbilities();
  static std::vector<AbilityDefinition> RosterAbilities();
  static std::vector<AbilityDefinition> ArmorAbilities();

  // A new record for one of the seven area techniques; any other id throws
  // std::invalid_argument "Not an area-domain technique: <id>".
  static AbilityDefinition AreaTechnique(std::string_view id);

  // Whether the job has a curriculum in exactly that discipline (case-sensitive);
  // false for a null or unknown job id.
  static bool InDiscipline(const Core::Text& jobId, std::string_view discipline);
  // InDiscipline(jobId, "Field medicine").
  static bool IsCombatMedic(const Core::Text& jobId);

  // The attribute line of an item: "HANDLING +5% ATTACK SPEED, PROTECTION +0.40 ARMOR,
  // WEIGHT -10%, MAX DURABILITY 110", leaving out neutral values (0, 0, 0, 100).
  static std::string DescribeAttributes(double handling, double protection, double weightReduction,
                                        double maxDurability);
};

}  // namespace Quorvane::Content
