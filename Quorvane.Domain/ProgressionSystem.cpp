#include "Quorvane.Domain/ProgressionSystem.h"

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

std::int32_t ProgressionSystem::DisciplineTechniques(const TroopState& troop, std::string_view discipline) {
  const auto& abilities = Content::AbilityContent::Abilities();
  std::int32_t count = 0;
  for (const auto& id : troop.Abilities->Known) {
    if (id.IsNull()) continue;
    const auto* ability = abilities.TryGet(id.Get());
    if (ability != nullptr && ability->Supported && Content::AbilityContent::InDiscipline(ability->JobId, discipline))
      ++count;
  }
  return count;
}

}  // namespace Quorvane::Domain
