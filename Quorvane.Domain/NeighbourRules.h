#pragma once
// NeighbourRules: the few answers of neighbouring rule classes (territory, sites,
// formation, abilities, medical logistics, companions) that the logistics,
// transport, home-line and national rules ask. Each function follows the rule
// of the class it stands in for, to the letter, so that the callers can switch
// to that class without a change in behaviour once it is in the tree.
// Stateless; every string comparison is ordinal and case-sensitive.
#include <cstdint>
#include <string_view>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

namespace NeighbourRules {

// The deepest zone the company still holds: -1 once defeated, 0 during a final
// stand, else the current zone.
std::int32_t FrontZone(const CompanyState& state);
// An undamaged site of the facility stands in the zone.
bool SiteOperational(const CompanyState& state, std::string_view facilityId, std::int32_t zone);
// A site or a construction project occupies the plot of the zone.
bool SiteTaken(const CompanyState& state, std::int32_t zone, std::int32_t plot);
// Some enemy, alive or not, stands at road position 32 or nearer.
bool InContact(const CompanyState& state);
// The troop runs a medical refill trip.
bool MedicalBusy(const CompanyState& state, const Core::Text& troopId);
// The troop is tied up by a course or by one of the busy assignments.
bool AbilityBusy(const TroopState& troop);
// What a troop's slotted passives and live buffs give of an effect at the tick;
// with a company, an ability that needs a tool counts only while it is worn.
double AbilityValue(const CompanyState* company, const TroopState& troop, std::string_view effect, std::int64_t now);
// Food a companion eats per hour at home; 0 for a troop that does not eat at home.
Core::Decimal CompanionFoodPerHour(const CompanyState& state, const TroopState& troop, std::int64_t now);

}  // namespace NeighbourRules
}  // namespace Quorvane::Domain
