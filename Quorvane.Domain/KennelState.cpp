/*
 * Builds the opening stock by copying each creature's MaxStock from the content table into a new
 * map.
 */
#include "Quorvane.Domain/KennelState.h"

#include "Quorvane.Content/CompanionContent.h"

namespace Quorvane::Domain {

KennelState::KennelState() : Stock(Core::Map<std::string, std::int32_t>::New()) {
  for (const auto& [id, creature] : Content::CompanionContent::Creatures()) Stock.Set(id, creature.MaxStock);
}

}  // namespace Quorvane::Domain
