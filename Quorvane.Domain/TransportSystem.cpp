/*
 * Works out where runners are from stored ticks, without keeping a position anywhere.
 * CarrierDistance drops legs that are not on the road, asks Custody for the carried record and
 * passes that record's ticks to Distance, which interpolates. The other queries scan legs and
 * enemies to tell who is escorting and whether the home gate is threatened.
 */
#include "Quorvane.Domain/TransportSystem.h"

#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/FinalStandSystem.h"

namespace Quorvane::Domain {

namespace {

// end - start as C# computes a long difference (wrapping), without relying on
// signed overflow.
std::int64_t Span(std::int64_t end, std::int64_t start) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(start));
}

std::size_t LivingIn(const Core::List<Core::Ref<EnemyState>>& enemies) {
  std::size_t count = 0;
  for (const auto& enemy : enemies)
    if (enemy && enemy->Health > 0) ++count;
  return count;
}

}  // namespace

bool TransportSystem::IsTraveling(const CompanyState& state, const Core::Text& troopId) {
  for (const auto& leg : state.Transport->Legs) {
    if (!leg) continue;
    for (const auto& escort : leg->EscortIds)
      if (escort == troopId) return true;
  }
  return false;
}

Core::Ref<TransportLeg> TransportSystem::Leg(const CompanyState& state, const Core::Text& runnerId) {
  for (const auto& leg : state.Transport->Legs)
    if (leg && leg->RunnerId == runnerId) return leg;
  return {};
}

bool TransportSystem::Breached(const CompanyState& state) {
  if (state.FinalStand->Active) return true;
  // Positions count from home, so a smaller one is nearer; an enemy at exactly 16 already
  // breaches.
  for (const auto& enemy : state.Enemies)
    if (enemy && enemy->Health > 0 && enemy->Position <= BreachPosition) return true;
  return false;
}

// An exchange leg begun at distance 2 is off the route once it returns, while one begun at 0 stays
// on it all the way back.
bool TransportSystem::OnRoute(const TransportLeg& leg) { return !(leg.Exchange && leg.Returning && leg.From > 0); }

double TransportSystem::End(const TransportLeg& leg) {
  return leg.To.has_value() ? *leg.To : static_cast<double>(leg.Zone);
}

double TransportSystem::Distance(const TransportLeg& leg, std::int64_t arrivalTick, std::int64_t returnTick,
                                 double now) {
  if (leg.Returning) {
    const std::int64_t start = leg.ReturnStartTick;
    const std::int64_t span = Span(returnTick, start);
    // A span of zero or less cannot be divided by, so the journey counts as finished, with the
    // runner back where it started.
    if (span <= 0) return leg.From;
    const double t = Core::CsClamp((now - static_cast<double>(start)) / static_cast<double>(span), 0.0, 1.0);
    // A runner that turned at 4 on a leg from 0, returning from tick 100 to 200, is at 4 + 0.5 *
    // (0 - 4) = 2 at tick 150.
    return leg.TurnDistance + t * (leg.From - leg.TurnDistance);
  }
  const std::int64_t start = leg.OutStartTick;
  const std::int64_t span = Span(arrivalTick, start);
  const double end = End(leg);
  if (span <= 0) return end;
  const double t = Core::CsClamp((now - static_cast<double>(start)) / static_cast<double>(span), 0.0, 1.0);
  // A quarter of the way from 1 to 3 gives 1 + 0.25 * 2 = 1.5.
  return leg.From + t * (end - leg.From);
}

std::optional<double> TransportSystem::CarrierDistance(const CompanyState& state, const TransportLeg& leg, double now) {
  if (leg.Refuge || leg.Orphaned || !OnRoute(leg)) return std::nullopt;
  const auto custody = Custody::Find(state, leg);
  if (!custody) return std::nullopt;
  return Distance(leg, custody->Arrival(), custody->Return(), now);
}

bool TransportSystem::GateExposed(const CompanyState& state, const Core::Text& route) {
  if (!state.FinalStand->Active) return false;
  // Enemies at home come from two places, the final stand itself and the encounters of legs caught
  // at the gate, and both must be added before comparing.
  std::size_t enemies = LivingIn(state.FinalStand->HomeEnemies);
  for (const auto& leg : state.Transport->Legs) {
    if (leg && leg->Encounter && leg->Encounter->Home) enemies += LivingIn(leg->Encounter->Enemies);
  }
  if (enemies == 0) return false;
  if (route != "off-road") return true;
  // Equal numbers are enough to slip past: a line of three hides an off-road runner from three
  // enemies, but not from four.
  return FinalStandSystem::Line(state).size() < enemies;
}

}  // namespace Quorvane::Domain
