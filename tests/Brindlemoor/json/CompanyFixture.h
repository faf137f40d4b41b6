#pragma once
// A generated company: a realistic, fully populated company state for the JSON
// tests, the decode benchmark and the fuzz target's seeds. Every record family
// of the document is present (troops with their abilities, progression,
// effects, withdrawal legs, marches and gathering cycles; enemies; equipment,
// crafting, repair and smithing; formation, final stand, display values,
// territory, report, legacy and trophies, kennel; works, logistics, transport
// and shipments, national service, withdrawal, and an evacuation whose old
// camp is itself a company with an old camp of its own). Every nullable member
// holds a value somewhere in it. The same arguments always give the same state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor::Fixtures {

// A company of `troops` troops; the other lists grow with it (about 4 items,
// 3 enemies and 12 events per troop). `oldCamps` is how many old camps nest
// below the root's evacuation, each a quarter of the size of its parent.
Quorvane::Core::Ref<Quorvane::Domain::CompanyState> MakeCompanyState(std::size_t troops = 64, std::uint64_t seed = 1,
                                                                     int oldCamps = 2);

// The company state document of a generated company of at least 60 troops,
// sized to about targetBytes (written through ClientJson's company state).
std::string MakeCompanyDocument(std::size_t targetBytes = 1'000'000, std::uint64_t seed = 1);

// The document of a small generated company (one troop, no old camp, no
// evacuation, transport or national service): about 22 KB, every other record
// family present.
std::string MakeSmallCompanyDocument(std::uint64_t seed = 1);

// Makes four persons of a generated company (troops 1 to 4) real specialists
// for the dossier's PROFILE and WORK views, in this order: a shield bearer, a
// farmer on the food plot, a forge artisan with smith's tools, skill, a craft
// under way and 20 queued crafts, and a field medic; adds the workshop and the
// food plot, depot stock and their display figures. Nothing else changes, so
// MakeCompanyState's own values stay as they are. Returns the four ids.
std::vector<std::string> PrepareDossierTroops(Quorvane::Domain::CompanyState& state);

// Gives the company forward depots for the depot screens: the final stand
// ended, the front at least at zone `depots`, a forward-depot site in each zone
// 1..depots (the last one damaged when there are more than two) with stock,
// eight items stored at zone 1, `spareItems` spare items at home, two supply
// runners with carrying frames (one ready at home, one posted at zone 1) and
// `caravans` more caravans in flight. Draws from a random stream of its own.
void PrepareDepots(Quorvane::Domain::CompanyState& state, int depots = 4, int spareItems = 12, int caravans = 6);

}  // namespace Brindlemoor::Fixtures
