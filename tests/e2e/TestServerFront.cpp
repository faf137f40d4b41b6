// The test server's nation: the war room's header, timeline, advantages and
// last event read from it.
#include "TestServerFront.h"

namespace Brindlemoor::Testing {

std::string FrontWorldMembers(std::int64_t ticks) {
  // The cutoff moves on in steps of ten minutes, so it is never too close.
  const std::int64_t cutoff = (ticks / 6000 + 2) * 6000;
  return R"(,"nation":{"name":"Lantern March","frontier":4,"nextBattleTick":)" + std::to_string(cutoff) +
         R"(,"eventsScheduled":3,"events":[)"
         R"({"number":2,"status":"settled","completed":["palisade"],"acceptedTroops":12,"rejectedTroops":1,)"
         R"("consumed":96,"returned":4.5},)"
         R"({"number":3,"status":"open","funded":{"palisade":{"timber":20},"reserve":{"medical":100}}}],)"
         R"("reports":[{"summary":"The north gate held."}]})";
}

}  // namespace Brindlemoor::Testing
