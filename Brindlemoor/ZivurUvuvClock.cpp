// [SECTION] Clock: the world clock, the company snapshots, the interpolated
// enemies and the readers of the shown state.
//
// The server owns the game's time (10 ticks a second); the client learns it
// only from poll replies. Between replies the clock runs on for at most one
// second past the last tick received, never steps back over a small
// correction (up to 20 ticks: it holds still until the estimate catches up)
// and takes a larger one at once. Enemies are drawn about one snapshot
// interval in the past, between the last company states received, so that
// they glide instead of jumping at every poll.
//
//   AdvanceClock   every frame, main thread, allocates nothing
//   RecordSnapshot the hand-off, when a company reply carried a tick (304 too)
//   ViewEnemies    the field view, per frame: one list (and one map between two snapshots)
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;

namespace {

// A correction of the estimate smaller than this is absorbed by holding still.
constexpr double HoldBack = 20;

// The clock's rule for a value that must not run backwards over small steps.
double Monotone(double current, double estimate) {
  return estimate >= current || current - estimate > HoldBack ? estimate : current;
}

bool SameCompany(const Core::Ref<Domain::CompanyState>& a, const Core::Ref<Domain::CompanyState>& b) {
  return a->Id == b->Id;  // ordinal; a null id matches only a null id
}

bool Alive(const Core::Ref<Domain::EnemyState>& enemy) { return enemy && enemy->Health > 0; }

// Every living enemy of the state at its own position, in the state's order.
std::vector<ZivurUvuv::ShownEnemy> AtOwnPlaces(const Core::Ref<Domain::CompanyState>& state) {
  std::vector<ZivurUvuv::ShownEnemy> shown;
  for (const auto& enemy : state->Enemies) {
    if (Alive(enemy)) shown.push_back({enemy, enemy->Position});
  }
  return shown;
}

}  // namespace

// --- The clock ------------------------------------------------------------------

double ZivurUvuv::AdvanceClock(std::optional<std::int64_t> serverTick) {
  if (serverTick) {
    BaseTick = static_cast<double>(*serverTick);
    ReportedAt = Now;
  }
  if (ReportedAt < 0) return ViewTime;
  // Ten ticks a second for at most one second past the last tick received.
  const double estimate = BaseTick + Core::CsMin(10.0, (Now - ReportedAt) * 10.0);
  WorldTick = Monotone(WorldTick, estimate);
  ShownTick = Core::SaturateCast<std::int64_t>(WorldTick);
  double view = WorldTick;
  if (!Snapshots.empty()) {
    view = Core::CsMin(WorldTick - SnapshotInterval - 1, static_cast<double>(Snapshots.back().Tick));
  }
  ViewTime = Monotone(ViewTime, view);
  return ViewTime;
}

void ZivurUvuv::RecordSnapshot(std::int64_t tick, const Core::Ref<Domain::CompanyState>& state) {
  if (!Snapshots.empty() && (!SameCompany(Snapshots.back().State, state) || tick < Snapshots.back().Tick)) {
    Snapshots.clear();
  }
  if (!Snapshots.empty() && tick == Snapshots.back().Tick) {
    Snapshots.back().State = state;
    return;
  }
  if (!Snapshots.empty()) {
    // The difference of two 64-bit ticks can overflow; in doubles it only rounds.
    const double step = static_cast<double>(tick) - static_cast<double>(Snapshots.back().Tick);
    SnapshotInterval += (Core::CsClamp(step, 1.0, 30.0) - SnapshotInterval) * 0.3;
  }
  Snapshots.push_back({state, tick});
  if (Snapshots.size() > MaxSnapshots) Snapshots.erase(Snapshots.begin());
}

void ZivurUvuv::ForgetClock() {
  Snapshots.clear();
  ReportedAt = -1;
  WorldTick = 0;
  ViewTime = 0;
}

// Between snapshots A (tick <= ViewTime) and B (the next): every living enemy
// of A, moved toward its place in B by the fraction of the way from A's tick to
// B's. An enemy that B no longer holds alive stays where A had it; one that
// only B holds is not shown yet.
std::vector<ZivurUvuv::ShownEnemy> ZivurUvuv::ViewEnemies(const Core::Ref<Domain::CompanyState>& state) const {
  if (Snapshots.empty() || !SameCompany(Snapshots.back().State, state)) return AtOwnPlaces(state);
  std::size_t i = 0;
  for (std::size_t k = 0; k < Snapshots.size(); ++k) {
    if (static_cast<double>(Snapshots[k].Tick) <= ViewTime) i = k;
  }
  if (i + 1 == Snapshots.size()) return AtOwnPlaces(Snapshots[i].State);
  const Snapshot& a = Snapshots[i];
  const Snapshot& b = Snapshots[i + 1];
  const double span = static_cast<double>(b.Tick) - static_cast<double>(a.Tick);
  const double t = Core::CsClamp((ViewTime - static_cast<double>(a.Tick)) / span, 0.0, 1.0);
  // B's living enemies by id; a repeated id keeps its later place.
  std::unordered_map<std::string_view, float> later;
  later.reserve(b.State->Enemies.size());
  for (const auto& enemy : b.State->Enemies) {
    if (Alive(enemy)) later[enemy->Id.Get()] = enemy->Position;
  }
  std::vector<ShownEnemy> shown;
  for (const auto& enemy : a.State->Enemies) {
    if (!Alive(enemy)) continue;
    const auto found = later.find(enemy->Id.Get());
    const double from = enemy->Position;
    const float at = found == later.end() ? enemy->Position
                                          : static_cast<float>(from + (static_cast<double>(found->second) - from) * t);
    shown.push_back({enemy, at});
  }
  return shown;
}

// --- The shown state ---------------------------------------------------------------

const Domain::CompanyDisplay& ZivurUvuv::Shown() const {
  if (State && State->Display) return *State->Display;
  return *EmptyDisplay();
}

Core::Ref<Content::ZoneDefinition> ZivurUvuv::ZoneLayout(std::int32_t zone) const {
  for (const auto& layout : Shown().Zones) {
    if (layout && layout->Depth == zone) return layout;
  }
  auto layout = Core::Ref<Content::ZoneDefinition>::New();
  Content::ZoneDefinition& d = layout.Mut();
  d.Depth = zone;
  d.Seed = zone;
  d.RoadWidth = 1;
  d.Faction = "";
  d.BuildSites = Core::List<std::int32_t>::From(DefaultBuildSites());
  return layout;
}

const Domain::TroopDisplay& ZivurUvuv::TroopShown(const Core::Ref<Domain::TroopState>& troop) const {
  if (troop) {
    const auto* found = Shown().Troops.TryGet(troop->Id().Get());
    if (found != nullptr && *found) return **found;
  }
  return *DefaultTroopDisplay();
}

bool ZivurUvuv::Exceptional(const Core::Ref<Domain::EquipmentItem>& item) const {
  if (!item || item->Id.IsNull()) return false;
  const auto& ids = Shown().ExceptionalItems;
  return std::any_of(ids.begin(), ids.end(), [&](const Core::Text& id) { return id == item->Id; });
}

Core::Ref<Domain::ResourceForecast> ZivurUvuv::ForecastOf(std::string_view resource) const {
  const auto* found = Shown().Forecast.TryGet(std::string(resource));
  if (found != nullptr && *found) return *found;
  return Core::Ref<Domain::ResourceForecast>::New();
}

// "HOLDING ZONES 0-3 / Z4 OVERRUN, RECAPTURE 2H 05M": the held zones, then
// each lost zone in order with its cause and, while its recapture window is
// open, the time left.
std::string ZivurUvuv::TerritoryStatus(const Core::Ref<Domain::CompanyState>& state) const {
  const Domain::TerritoryState& territory = *state->Territory;
  const auto& held = territory.HeldZones;
  std::string text;
  if (held.Count() == 0) {
    text = "TERRITORY: NONE HELD";
  } else if (held.Count() == 1) {
    text = "HOLDING HOME ONLY";
  } else {
    text = "HOLDING ZONES 0-" + Core::ToText(held.Items().back());
  }
  for (const auto& lost : territory.LostZones) {
    if (!lost) continue;
    text += " / Z" + Core::ToText(lost->Zone);
    if (lost->Cause == "Surrendered") {
      text += " SURRENDERED";
    } else if (lost->Cause == "Overrun" && ShownTick < lost->RecaptureUntilTick) {
      text += " OVERRUN, RECAPTURE " + Hours(lost->RecaptureUntilTick);
    } else {
      text += " OVERRUN, WINDOW EXPIRED";
    }
  }
  return text;
}

}  // namespace Brindlemoor
