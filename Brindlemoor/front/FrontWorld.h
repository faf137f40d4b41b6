#pragma once
// The world document as the FRONT tab reads it: the nations with their
// collapse (deadline, evacuation stage, destinations), and the player's own
// nation with its next muster cutoff, its events (funding and results) and its
// reports.
//
// Member names are matched exactly. A member of the wrong JSON kind, or a
// number that does not fit its type, reads as its default; an array entry that
// is not an object is left out. Nothing the server sends can stop a frame, and
// nothing here is kept between frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

// One nation of the world's "nations" array.
struct NationEntry {
  std::string Id;
  std::string Name;
  std::string Status;
  std::string Stage;                      // "collapse"."stage", else ""
  std::vector<std::string> Destinations;  // "collapse"."destinations", else empty
  std::int64_t DeadlineTick = 0;          // "collapse"."deadlineTick", else 0
  std::int32_t Frontier = 0;
};

// The world's "nation" member: the player's nation. Events and Reports are
// the members as they came (undefined when absent).
struct NationFront {
  std::string Name;
  std::int32_t Frontier = 0;
  std::int64_t NextBattleTick = 0;  // the shown tick when absent
  std::int32_t EventsScheduled = 0;
  bool ActiveBattle = false;
  JsonElement Events;
  JsonElement Reports;
};

namespace FrontWorld {

// A string member: its text; "" for null, absence or another kind.
std::string StringOf(const JsonElement& element);
std::int32_t Int32Of(const JsonElement& element, std::int32_t fallback = 0);
std::int64_t Int64Of(const JsonElement& element, std::int64_t fallback = 0);
Quorvane::Core::Decimal DecimalOf(const JsonElement& element);
// Sums and differences of amounts the server sent, held to the decimal range
// instead of overflowing (a C# decimal would throw).
Quorvane::Core::Decimal Plus(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b);
Quorvane::Core::Decimal Minus(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b);

// The nations in document order; none when the document is not an object or
// "nations" is not an array.
std::vector<NationEntry> Nations(const JsonElement& world);
// The first nation whose destinations are not empty, or null.
const NationEntry* Collapsing(const std::vector<NationEntry>& nations);
// The world holds a nation with a "collapse" object (its contents unread).
bool AnyCollapse(const JsonElement& world);
// The "nation" member, with the defaults when it is absent.
NationFront Nation(const JsonElement& world, std::int64_t shownTick);

}  // namespace FrontWorld

}  // namespace Brindlemoor
