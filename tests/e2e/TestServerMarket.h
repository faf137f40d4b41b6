#pragma once
// The national exchange of the test server's world document.
#include <cstdint>
#include <string>

namespace Brindlemoor::Testing {

// The members "market", "equipmentMarket" and "marketSales" of the world
// document at this tick, each with a leading comma, to follow the document's
// other members. Company "c1" (the first one founded) has one resource and
// one gear listing of its own; one listing has been bought and one cancelled.
std::string MarketWorldMembers(std::int64_t ticks);

}  // namespace Brindlemoor::Testing
