#pragma once
// The player's nation in the test server's world document.
#include <cstdint>
#include <string>

namespace Brindlemoor::Testing {

// The member "nation" of the world document at this tick, with a leading
// comma: the next muster cutoff ten minutes on (enrolment and donations open),
// its open event with some funding, one settled event and one report.
std::string FrontWorldMembers(std::int64_t ticks);

}  // namespace Brindlemoor::Testing
