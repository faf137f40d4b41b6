/*
 * Sets a troop's id, comparing it with the old one before the move replaces it.
 */
#include "Quorvane.Domain/TroopState.h"

#include <utility>

#include "Quorvane.Domain/SimulationIndexes.h"

namespace Quorvane::Domain {

void TroopState::SetId(Core::Text id) {
  if (!(id == id_)) SimulationIndexes::TroopIdVersion.fetch_add(1);
  id_ = std::move(id);
}

}  // namespace Quorvane::Domain
