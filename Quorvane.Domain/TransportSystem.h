#pragma once
// TransportSystem: where the runners are on the road and what they carry, for
// the field view, the market vault panel and the frame's markers; whether a
// soldier is out escorting, whether enemies are at the home gate, and whether a
// runner leaving home meets the breakthrough there. Road distances are in zone
// units from home. Stateless: every query reads its arguments and changes
// nothing. Every string comparison is ordinal and case-sensitive.
#include <cstdint>
#include <optional>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/TransportCustody.h"
#include "Quorvane.Domain/TransportState.h"

namespace Quorvane::Domain {

class CompanyState;

class TransportSystem {
 public:
  using Custody = TransportCustody;

  TransportSystem() = delete;

  // Road position (percent from home) at or inside which a living enemy breaches the home.
  static constexpr double BreachPosition = 16;

  // The troop escorts some leg (a leg's runner is found through Leg instead).
  static bool IsTraveling(const CompanyState& state, const Core::Text& troopId);
  // The first leg of the runner, or null.
  static Core::Ref<TransportLeg> Leg(const CompanyState& state, const Core::Text& runnerId);
  // A final stand is on, or a living enemy stands at the home gate.
  static bool Breached(const CompanyState& state);
  // False only for a runner back at the exchange on an exchange leg that began
  // beyond home.
  static bool OnRoute(const TransportLeg& leg);
  // Where the outward leg ends: To when it has a value, else the leg's zone.
  static double End(const TransportLeg& leg);
  // Where the carrier is at now (a fractional tick): along the way out between
  // its start and the arrival tick, or on the way back from where it turned to
  // where the leg began, clamped to the ends. A NaN now gives NaN, as the clamp does.
  static double Distance(const TransportLeg& leg, std::int64_t arrivalTick, std::int64_t returnTick, double now);
  // The carrier's distance timed by the record it carries; none for a leg at the
  // refuge, orphaned, off the route or without its record.
  static std::optional<double> CarrierDistance(const CompanyState& state, const TransportLeg& leg, double now);
  // During a final stand with living enemies at home: any route but "off-road"
  // meets them, and "off-road" does when the home line is thinner than they are.
  static bool GateExposed(const CompanyState& state, const Core::Text& route);
};

}  // namespace Quorvane::Domain
