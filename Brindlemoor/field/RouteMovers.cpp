// [SECTION] Field: movers on the road. Every troop that travels is drawn walking
// along the road of the viewed zone, among the soldiers and enemies: marches to
// the squad cells, carriers (medical refills, gear swaps, caravans) with their
// escorts, the exchange's runners at the home gate and the runners of home
// trips. Rebuilt from the state and the view tick every time the field is drawn.
#include "Brindlemoor/field/RouteMovers.h"

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/TransportSystem.h"

namespace Brindlemoor {

using FieldPixels::Trunc;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TroopState;
using Vector2 = Quorvane::Engine::Vector2;

// Zone z covers progress z-1 to z, and p is the share of that stretch already walked: in zone 2,
// progress 1.25 gives p 0.25 and road position -537.5. The lower end is excluded and the upper
// included, so a mover exactly on a zone border shows in one zone, not in both.
RouteSpot RouteLayout(int zone, double progress, Vector2 target) {
  const double p = progress - (static_cast<double>(zone) - 1.0);
  // The negated test also hides a NaN progress, which p <= 0.0 would let through.
  if (!(p > 0.0) || p > 1.0) return {};
  // The first half keeps 15 percent of the target's offset from 466, so a target height of 492
  // walks at 469.9. The second half starts from the same c, which keeps the path free of a jump at
  // p 0.5.
  const float c = (target.Y - 466.0f) * 0.15f + 466.0f;
  if (p <= 0.5) return {true, static_cast<float>(2.0 * p) * 725.0f - 900.0f, c};
  const float d = static_cast<float>((p - 0.5) * 2.0);
  // Squaring d makes the height change late: at d 0.5 half the road distance is covered but only a
  // quarter of the height difference.
  return {true, (target.X + 175.0f) * d - 175.0f, (target.Y - c) * d * d + c};
}

// Each section below turns ticks into a progress counted in zones and hands it to add, which drops
// whoever is not in the viewed zone. Foot points go through the current camera, so a result fits
// only the camera it was built with.
std::vector<Mover> ZivurUvuv::RouteMovers(const CompanyState& state, int zone, double viewTick) {
  std::vector<Mover> movers;
  const float zoom = Camera.Zoom;
  const bool own = zone == state.Zone;
  // The width belongs to the company's zone, not the viewed one; squad cells are used as targets
  // only when the two are the same.
  const int width = ZoneLayout(state.Zone)->RoadWidth;

  // A fallen troop gives null just as an unknown id does, so one test by the caller keeps both off
  // the road.
  auto living = [&state](const std::string& id) -> Ref<TroopState> {
    for (const auto& t : state.Troops)
      if (t && t->Id().Get() == id) return t->Health > 0 ? t : nullptr;
    return nullptr;
  };
  // The point a carrier walks to: beside the target troop's cell, or a spot 440 past the section
  // offset when there is no living target in cells 0 to 8. A zone other than the company's has no
  // squads to reach, so its movers head for a fixed far point.
  auto handOver = [&](const std::optional<std::string>& target, float height) -> Vector2 {
    if (!own) return {2150.0f, 492.0f};
    if (target) {
      if (const auto troop = living(*target); troop && troop->Cell >= 0 && troop->Cell <= 8) {
        return SquadCellLayout(troop->Squad, troop->Cell, width) + Vector2{-27.0f, 13.0f};
      }
    }
    return {static_cast<float>(SectionOffset(state.Formation->Section) + 440), 466.0f + height};
  };
  auto add = [&](const Ref<TroopState>& unit, double x, Vector2 target, bool outward, bool walking, std::string note) {
    const RouteSpot spot = RouteLayout(zone, x, target);
    if (!spot.Shown) return;
    // Field x falls as the road position grows, so outward movement runs to the left, matching the
    // "w" frames in DrawMover.
    const Vector2 s = Project({1240.0f - spot.RoadPosition, Bend(spot.RoadPosition) + spot.Height});
    movers.push_back({unit, {s.X + 10.0f * zoom, s.Y + 22.0f * zoom}, outward, walking, std::move(note)});
  };

  // --- Marches ---------------------------------------------------------------
  for (const auto& t : state.Troops) {
    if (!t || !(t->Health > 0) || !t->March || t->Cell > 8) continue;
    const auto& march = *t->March;
    const double x = Quorvane::Domain::FormationSystem::MarchDistance(march, viewTick);
    // In other zones the id hash picks height 452, 466 or 480, which spreads marchers out while
    // each keeps its own line from frame to frame.
    const Vector2 target = own ? SquadCellLayout(t->Squad, t->Cell, width)
                               : Vector2{2150.0f, static_cast<float>(StableHash(t->Id().Get()) % 3u * 14u + 452u)};
    add(t, x, target, true, x < static_cast<double>(march.ToZone),
        t->Name.Get() + "\nMARCHING TO " + SquadLabel(t->Squad, width) + " / ARRIVES " + Remaining(march.ArriveTick));
  }

  // --- Transport legs ----------------------------------------------------------
  for (const auto& leg : state.Transport->Legs) {
    if (!leg) continue;
    const Ref<TroopState> runner = living(leg->RunnerId.Get());
    if (!runner) continue;
    const auto distance = Quorvane::Domain::TransportSystem::CarrierDistance(state, *leg, viewTick);
    if (!distance) continue;
    const double x = *distance;
    const auto& escorts = leg->EscortIds;
    const bool encounter = static_cast<bool>(leg->Encounter);

    if (leg->Exchange) {
      // Exchange runners appear only at the home gate, during the first quarter zone of their
      // distance.
      if (zone != 0 || x > 0.25) continue;
      const bool outward = leg->Returning ? leg->From == 0 : leg->From > 0;
      const std::string label = leg->Kind.Get() == "shipment" ? "EXCHANGE SHIPMENT" : "EXCHANGE GEAR";
      std::string status;
      if (encounter) {
        status = "CAUGHT AT THE HOME GATE / ESCAPE " + Remaining(leg->Encounter->EscapeTick);
      } else if (leg->Holding) {
        status = "WAITING FOR THE GATE TO CLEAR";
      } else {
        status = std::string(leg->Route.Get() == "off-road" ? "REAR TRACK" : "GATE ROAD") + " / " +
                 (outward ? "ENTERING HOME" : "LEAVING HOME") + (leg->Threatened ? " / EXPOSED" : "");
      }
      const bool walking = !encounter && !leg->Holding;
      // Maps distance 0 to 0.25 onto progress -0.5 to -0.99, which is road position -175 back to
      // -885.5. The factor 0.49 instead of 0.5 keeps p at 0.01 at the outer end, since RouteLayout
      // hides p 0.
      const double progress = -0.5 - x * 4 * 0.49;
      add(runner, progress, {-175.0f, 492.0f}, outward, walking, runner->Name.Get() + " / " + label + "\n" + status);
      for (std::size_t i = 0; i < escorts.size(); ++i) {
        const auto escort = living(escorts[i].Get());
        if (!escort) continue;
        const float f = static_cast<float>(i);
        add(escort, progress, {-175.0f - 12.0f * f - 14.0f, 492.0f - 12.0f * f - 22.0f}, outward, walking,
            escort->Name.Get() + " / ESCORTING " + runner->Name.Get() + "\n" + status);
      }
      continue;
    }

    Ref<Quorvane::Domain::MedicalRefillTrip> trip;
    for (const auto& r : state.MedicalLogistics->Trips)
      if (r && r->RunnerId.Get() == leg->RunnerId.Get()) {
        trip = r;
        break;
      }
    Ref<Quorvane::Domain::GearDelivery> delivery;
    for (const auto& r : state.Equipment->Deliveries)
      if (r && r->RunnerId.Get() == leg->RunnerId.Get()) {
        delivery = r;
        break;
      }
    Ref<Quorvane::Domain::CaravanTrip> caravan;
    // The leg carries no arrival or return ticks that are read here; they come from the runner's
    // trip, delivery or caravan record, and caravans are searched only when the first two find
    // nothing.
    if (!trip && !delivery) {
      for (const auto& r : state.Logistics->Caravans)
        if (r && r->RunnerId.Get() == leg->RunnerId.Get()) {
          caravan = r;
          break;
        }
    }
    const std::string& kind = leg->Kind.Get();
    // Stays empty for a caravan, so handOver falls back to the section point.
    std::optional<std::string> target;
    if (kind == "medical" && trip) target = trip->MedicId.Get();
    if (kind == "gear" && delivery) target = delivery->TroopId.Get();
    std::int64_t r = 0;
    if (trip) {
      r = leg->Returning ? trip->ReturnTick : trip->ArrivalTick;
    } else if (delivery) {
      r = leg->Returning ? delivery->ReturnTick : delivery->ArrivalTick;
    } else if (caravan) {
      r = leg->Returning ? caravan->ReturnTick : caravan->ArrivalTick;
    }
    const std::string label = kind == "medical" ? "MEDICAL REFILL"
                              : kind == "gear"  ? "GEAR SWAP"
                                                : "CARAVAN TO ZONE " + Quorvane::Core::ToText(leg->Zone) + " DEPOT";
    std::string status;
    if (encounter) {
      status = "CAUGHT ON THE ROAD";
    } else if (leg->Returning) {
      status = "RETURNING / HOME " + Remaining(r);
    } else {
      status = std::string(leg->Route.Get() == "off-road" ? "OFF-ROAD" : "ON ROAD") + " / ARRIVES " + Remaining(r);
    }
    const Vector2 h = handOver(target, 26.0f);
    const bool outward = !leg->Returning;
    add(runner, x, h, outward, !encounter, runner->Name.Get() + " / " + label + "\n" + status);
    for (std::size_t j = 0; j < escorts.size(); ++j) {
      const auto escort = living(escorts[j].Get());
      if (!escort) continue;
      const float f = static_cast<float>(j);
      // The offset is applied to the target, not the foot point, so RouteLayout scales it: in the
      // first half the first escort differs by 15 percent of 22 in height and not at all along the
      // road, then the group fans out towards the target. A fallen escort leaves its place empty
      // because f follows the list index.
      add(escort, x, {h.X - 12.0f * f - 14.0f, h.Y - 12.0f * f - 22.0f}, outward, !encounter,
          escort->Name.Get() + " / ESCORTING " + runner->Name.Get() + "\n" + status);
    }
  }

  // --- Home trips ----------------------------------------------------------------
  if (state.Zone == 0 && zone == 0) {
    // Home trips have no distance of their own, so it is derived from the arrival tick a and
    // return tick b. Progress runs from -0.5 (the camp) to 0 (the target) during the last lead
    // ticks before a, then back to -0.5 by b.
    auto homeTrip = [&](const Ref<TroopState>& unit, const std::string& target, std::int64_t a, std::int64_t b,
                        double lead, const std::string& label) {
      const double t = viewTick;
      const double arrival = static_cast<double>(a);
      double f;
      if (t < arrival) {
        // With arrival 1000 and lead 150, tick 925 gives 0.5 and so progress -0.25, halfway out.
        // Before tick 850 the clamp holds the runner at the camp.
        f = Quorvane::Core::CsClamp((t - (arrival - lead)) / lead, 0.0, 1.0) * 0.5 - 0.5;
      } else {
        // A return less than two ticks after arrival uses a span of 1, which avoids dividing by
        // zero or a negative number.
        const double q = b - a < 2 ? 1.0 : static_cast<double>(b) - arrival;
        f = Quorvane::Core::CsClamp((t - arrival) / q, 0.0, 1.0) * -0.5;
      }
      add(unit, f, handOver(target, 26.0f), t < arrival, true,
          unit->Name.Get() + " / " + label + "\n" +
              (t < arrival ? "ARRIVES " + Remaining(a) : "RETURNING / HOME " + Remaining(b)));
    };
    for (const auto& trip : state.MedicalLogistics->Trips) {
      if (!trip || trip->Refuge || trip->Zone != 0) continue;
      // A runner with a transport leg belongs to the loop above; without this test it could be
      // drawn twice.
      if (Quorvane::Domain::TransportSystem::Leg(state, trip->RunnerId)) continue;
      if (const auto runner = living(trip->RunnerId.Get())) {
        homeTrip(runner, trip->MedicId.Get(), trip->ArrivalTick, trip->ReturnTick, 150, "MEDICAL REFILL");
      }
    }
    for (const auto& delivery : state.Equipment->Deliveries) {
      if (!delivery || delivery->StrandedAtExchange) continue;
      if (Quorvane::Domain::TransportSystem::Leg(state, delivery->RunnerId)) continue;
      const auto troop = living(delivery->TroopId.Get());
      const auto runner = living(delivery->RunnerId.Get());
      if (troop && troop->Cell >= 0 && runner) {
        homeTrip(runner, delivery->TroopId.Get(), delivery->ArrivalTick, delivery->ReturnTick, 300, "GEAR SWAP");
      }
    }
  }
  return movers;
}

// Falls back step by step: job frames, then for a person the unit sprite, then a plain block
// standing on the foot point. Other kinds without frames go to LaneUnit.
void ZivurUvuv::DrawMover(const Mover& m) {
  const auto& unit = m.Unit;
  if (const FrameSet* set = TroopFrames().TryGet(unit->JobId.Get())) {
    std::string frame = "idle-00";
    if (m.Walking) {
      // The id hash shifts the start of the four-frame cycle so troops do not step in unison:
      // shift 2 at Now 1.5 gives 14, hence "walk-02".
      const double step = static_cast<double>(StableHash(unit->Id().Get()) & 3u) + Now * 8.0;
      frame = "walk-0" + Quorvane::Core::ToText(Quorvane::Core::SaturateCast<std::int64_t>(step) % 4);
    }
    if (DrawFrame(unit->JobId.Get(), m.Outward ? "w" : "e", *set, frame, m.Foot, 56, 0)) return;
  }
  if (unit->Kind == "Person") {
    if (!UnitSprite(TroopArt(unit), m.Foot, 56, m.Outward, std::nullopt)) {
      Canvas->Fill(Trunc(m.Foot.X) - 6, Trunc(m.Foot.Y) - 20, 12, 20, Color(116, 157, 169));
    }
    return;
  }
  LaneUnit(unit, m.Foot);
}

void ZivurUvuv::AddRouteMovers(const CompanyState& state, int zone, double viewTick, DepthList& list) {
  const float zoom = Camera.Zoom;
  for (Mover& m : RouteMovers(state, zone, viewTick)) {
    if (!OnField(m.Foot)) continue;
    // Read before m is moved into the closure below; it is the depth key for the list.
    const float y = m.Foot.Y;
    if (FieldPointerFree()) {
      // The hover box scales with zoom but never shrinks below 12 by 20: zoom 0.25 would otherwise
      // give a width of 6.
      const Rectangle r{Trunc(m.Foot.X - 12.0f * zoom), Trunc(m.Foot.Y - 52.0f * zoom),
                        std::max(12, Trunc(24.0f * zoom)), std::max(20, Trunc(54.0f * zoom))};
      Tip(r, m.Note);
    }
    // The drawing runs later, when the vector of movers is gone, so the closure must own its
    // mover.
    list.emplace_back([this, m = std::move(m)] { DrawMover(m); }, y);
  }
}

}  // namespace Brindlemoor
