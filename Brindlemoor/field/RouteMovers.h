#pragma once
// Troops travelling along the road of a zone: soldiers marching to their
// cells, carriers with their escorts, the exchange's gate crew and home trips.
#include <string>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/TroopState.h"
#include "Quorvane.Engine/PixelCanvas.h"

namespace Brindlemoor {

// One travelling troop: the unit, its foot point on the canvas (game area),
// whether it heads for the front end (faces "w", else "e"), whether it walks
// (else it stands idle), and its two-line tooltip.
struct Mover {
  Quorvane::Core::Ref<Quorvane::Domain::TroopState> Unit;
  Quorvane::Engine::Vector2 Foot;
  bool Outward = false;
  bool Walking = false;
  std::string Note;

  friend bool operator==(const Mover& a, const Mover& b) {
    return a.Unit == b.Unit && a.Foot == b.Foot && a.Outward == b.Outward && a.Walking == b.Walking && a.Note == b.Note;
  }
};

// Where a mover stands in zone z at route progress x (zones from home) on its
// way to a target field point (road position, height before the bend): the
// first half of the zone runs along the road from the home end (-900) to the
// camp (-175) near the centre line, the second half curves to the target.
struct RouteSpot {
  bool Shown = false;
  float RoadPosition = 0;
  float Height = 0;

  friend bool operator==(const RouteSpot&, const RouteSpot&) = default;
};
RouteSpot RouteLayout(int zone, double progress, Quorvane::Engine::Vector2 target);

}  // namespace Brindlemoor
