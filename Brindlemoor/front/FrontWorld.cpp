// Reading the nations and the player's nation from the world document.
#include "Brindlemoor/front/FrontWorld.h"

#include "Quorvane.Core/Errors.h"

namespace Brindlemoor::FrontWorld {

namespace Core = Quorvane::Core;

std::string StringOf(const JsonElement& element) {
  std::string value;
  return element.TryGetString(value) ? value : std::string();
}

std::int32_t Int32Of(const JsonElement& element, std::int32_t fallback) {
  std::int32_t value = 0;
  return element.TryGetInt32(value) ? value : fallback;
}

// Zero and absence look alike with the default fallback; Nation passes the shown tick where that
// would matter.
std::int64_t Int64Of(const JsonElement& element, std::int64_t fallback) {
  std::int64_t value = 0;
  return element.TryGetInt64(value) ? value : fallback;
}

Core::Decimal DecimalOf(const JsonElement& element) {
  Core::Decimal value;
  return element.TryGetDecimal(value) ? value : Core::Decimal();
}

// A sum can only overflow when both amounts have the same sign, so the sign of a alone tells which
// end of the range was passed.
Core::Decimal Plus(const Core::Decimal& a, const Core::Decimal& b) {
  try {
    return a + b;
  } catch (const Core::OverflowError&) {
    return a.IsNegative() ? Core::Decimal::MinValue() : Core::Decimal::MaxValue();
  }
}

// A difference can only overflow when the signs differ, and then it runs in the direction of a, so
// the same test on a holds here.
Core::Decimal Minus(const Core::Decimal& a, const Core::Decimal& b) {
  try {
    return a - b;
  } catch (const Core::OverflowError&) {
    return a.IsNegative() ? Core::Decimal::MinValue() : Core::Decimal::MaxValue();
  }
}

// Entries may be fewer than the array's elements, so an index here need not match one in the
// document.
std::vector<NationEntry> Nations(const JsonElement& world) {
  std::vector<NationEntry> out;
  if (!world.IsObject()) return out;
  const JsonElement nations = world.Get("nations");
  if (!nations.IsArray()) return out;
  out.reserve(nations.Count());
  for (const JsonElement& n : nations.EnumerateArray()) {
    if (!n.IsObject()) continue;
    NationEntry& e = out.emplace_back();
    e.Id = StringOf(n.Get("id"));
    e.Name = StringOf(n.Get("name"));
    e.Status = StringOf(n.Get("status"));
    e.Frontier = Int32Of(n.Get("frontier"));
    const JsonElement collapse = n.Get("collapse");
    // The entry is already in the list, so a nation without a collapse is kept, with its stage and
    // destinations empty.
    if (!collapse.IsObject()) continue;
    e.Stage = StringOf(collapse.Get("stage"));
    e.DeadlineTick = Int64Of(collapse.Get("deadlineTick"));
    // Each element adds one entry, a non-string one as "".
    for (const JsonElement& d : collapse.Get("destinations").EnumerateArray()) e.Destinations.push_back(StringOf(d));
  }
  return out;
}

// The pointer leads into the caller's vector and is valid only while that vector lives and is not
// changed.
const NationEntry* Collapsing(const std::vector<NationEntry>& nations) {
  for (const NationEntry& n : nations) {
    if (!n.Destinations.empty()) return &n;
  }
  return nullptr;
}

// Wider than Collapsing: a collapse object without destinations counts here but is passed over
// there. It also builds no list.
bool AnyCollapse(const JsonElement& world) {
  if (!world.IsObject()) return false;
  for (const JsonElement& n : world.Get("nations").EnumerateArray()) {
    if (n.Get("collapse").IsObject()) return true;
  }
  return false;
}

NationFront Nation(const JsonElement& world, std::int64_t shownTick) {
  NationFront out;
  // Set before the early return, so that a missing nation counts down to now and not to tick 0.
  out.NextBattleTick = shownTick;
  const JsonElement nation = world.Get("nation");
  if (!nation.IsObject()) return out;
  out.Name = StringOf(nation.Get("name"));
  out.Frontier = Int32Of(nation.Get("frontier"));
  out.NextBattleTick = Int64Of(nation.Get("nextBattleTick"), shownTick);
  out.EventsScheduled = Int32Of(nation.Get("eventsScheduled"));
  out.ActiveBattle = nation.Get("activeBattle").IsObject();
  // Events and reports are passed on unread; whoever draws them must check their kind.
  out.Events = nation.Get("events");
  out.Reports = nation.Get("reports");
  return out;
}

}  // namespace Brindlemoor::FrontWorld
