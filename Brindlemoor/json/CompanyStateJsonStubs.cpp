// Placeholder contracts, replaced record by record as the contracts are written.
#include "Brindlemoor/json/CompanyStateJson.h"

namespace Brindlemoor {

JsonObjectContract<Quorvane::Domain::CompanyState> JsonRecord<Quorvane::Domain::CompanyState>::Create() { return {}; }
JsonObjectContract<Quorvane::Domain::TroopState> JsonRecord<Quorvane::Domain::TroopState>::Create() { return {}; }
JsonObjectContract<Quorvane::Domain::EnemyState> JsonRecord<Quorvane::Domain::EnemyState>::Create() { return {}; }

}  // namespace Brindlemoor
