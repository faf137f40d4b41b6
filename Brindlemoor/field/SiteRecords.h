#pragma once
// The company's built sites as records, and where a kind of work is done.
// Pure functions of their arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

// The state's site records (null entries left out); a state without them, as an
// older server sends it, has its Facilities standing in zone 0 on sites 0, 1, 2, ...
std::vector<Quorvane::Core::Ref<Quorvane::Domain::FacilitySite>> KnownSites(
    const Quorvane::Domain::CompanyState& state);

// The facility where a troop at this assignment works ("food" -> "food-plot",
// "teaching" -> "training-area", ...), none for an assignment with no workplace.
std::optional<std::string> WorkplaceOf(std::string_view assignment);

}  // namespace Brindlemoor
