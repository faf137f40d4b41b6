#pragma once
// The order payloads: small immutable records for the five orders that carry
// more than one value. A screen builds one, writes it to compact JSON text with
// its ClientJson entry, and sends that text as the order's value:
//
//   order type                       target              value
//   "ability-order"                  the troop's id      AbilityOrderPayload
//   "medical-compounding-allowance"  none                CompoundingPayload
//   "construction-overtime"          none                OvertimePayload
//   "stock-order"                    the depot's zone    StockOrderPayload
//   "medical-refill-policy"          the medic's id      RefillPolicyPayload
//
// Every field is written, in declaration order (a null text as null). No field
// has a default: the sender supplies each one. The contracts can also read a
// payload (through the constructor, an absent member giving null, false or 0),
// though the client never reads one back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

// One troop's whole standing order for one ability; the fields after AbilityId
// are those of AbilityOrder. Fields the player did not change come from the
// troop's current order.
struct AbilityOrderPayload {
  Quorvane::Core::Text AbilityId;
  bool Enabled = false;
  std::int32_t Priority = 0;
  Quorvane::Core::Text Trigger;
  Quorvane::Core::Text Target;
  bool FriendlyFire = false;

  AbilityOrderPayload() = default;
  AbilityOrderPayload(Quorvane::Core::Text abilityId, bool enabled, std::int32_t priority, Quorvane::Core::Text trigger,
                      Quorvane::Core::Text target, bool friendlyFire)
      : AbilityId(std::move(abilityId)),
        Enabled(enabled),
        Priority(priority),
        Trigger(std::move(trigger)),
        Target(std::move(target)),
        FriendlyFire(friendlyFire) {}

  friend bool operator==(const AbilityOrderPayload& a, const AbilityOrderPayload& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.AbilityId, b.AbilityId) && FieldEquals(a.Enabled, b.Enabled) &&
           FieldEquals(a.Priority, b.Priority) && FieldEquals(a.Trigger, b.Trigger) &&
           FieldEquals(a.Target, b.Target) && FieldEquals(a.FriendlyFire, b.FriendlyFire);
  }
  std::size_t Hash() const {
    return Quorvane::Core::RecordHash(AbilityId, Enabled, Priority, Trigger, Target, FriendlyFire);
  }
  std::string ToString() const {
    return Quorvane::Core::RecordText("AbilityOrderPayload")
        .Field("AbilityId", AbilityId)
        .Field("Enabled", Enabled)
        .Field("Priority", Priority)
        .Field("Trigger", Trigger)
        .Field("Target", Target)
        .Field("FriendlyFire", FriendlyFire)
        .Done();
  }
};

// What medical compounding may spend to shorten a batch.
struct CompoundingPayload {
  Quorvane::Core::Decimal Timber;
  Quorvane::Core::Decimal Gold;

  CompoundingPayload() = default;
  CompoundingPayload(Quorvane::Core::Decimal timber, Quorvane::Core::Decimal gold) : Timber(timber), Gold(gold) {}

  friend bool operator==(const CompoundingPayload& a, const CompoundingPayload& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Timber, b.Timber) && FieldEquals(a.Gold, b.Gold);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Timber, Gold); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("CompoundingPayload").Field("Timber", Timber).Field("Gold", Gold).Done();
  }
};

// What construction overtime may spend.
struct OvertimePayload {
  Quorvane::Core::Decimal Timber;
  Quorvane::Core::Decimal Iron;

  OvertimePayload() = default;
  OvertimePayload(Quorvane::Core::Decimal timber, Quorvane::Core::Decimal iron) : Timber(timber), Iron(iron) {}

  friend bool operator==(const OvertimePayload& a, const OvertimePayload& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Timber, b.Timber) && FieldEquals(a.Iron, b.Iron);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Timber, Iron); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("OvertimePayload").Field("Timber", Timber).Field("Iron", Iron).Done();
  }
};

// A forward depot's standing stock order: StockOrder without its Zone, which
// travels as the order's target. Route stands between Medical and Timber, on
// the wire as in memory.
struct StockOrderPayload {
  bool Enabled = false;
  Quorvane::Core::Decimal Food;
  Quorvane::Core::Decimal Gold;
  Quorvane::Core::Decimal Medical;
  Quorvane::Core::Text Route;  // "road" or "off-road"
  Quorvane::Core::Decimal Timber;
  Quorvane::Core::Decimal Iron;

  StockOrderPayload() = default;
  StockOrderPayload(bool enabled, Quorvane::Core::Decimal food, Quorvane::Core::Decimal gold,
                    Quorvane::Core::Decimal medical, Quorvane::Core::Text route, Quorvane::Core::Decimal timber,
                    Quorvane::Core::Decimal iron)
      : Enabled(enabled),
        Food(food),
        Gold(gold),
        Medical(medical),
        Route(std::move(route)),
        Timber(timber),
        Iron(iron) {}

  friend bool operator==(const StockOrderPayload& a, const StockOrderPayload& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Enabled, b.Enabled) && FieldEquals(a.Food, b.Food) && FieldEquals(a.Gold, b.Gold) &&
           FieldEquals(a.Medical, b.Medical) && FieldEquals(a.Route, b.Route) && FieldEquals(a.Timber, b.Timber) &&
           FieldEquals(a.Iron, b.Iron);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Enabled, Food, Gold, Medical, Route, Timber, Iron); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("StockOrderPayload")
        .Field("Enabled", Enabled)
        .Field("Food", Food)
        .Field("Gold", Gold)
        .Field("Medical", Medical)
        .Field("Route", Route)
        .Field("Timber", Timber)
        .Field("Iron", Iron)
        .Done();
  }
};

// One field medic's refill policy: the fields of MedicalRefillPolicy.
struct RefillPolicyPayload {
  bool Enabled = false;
  Quorvane::Core::Decimal Threshold;
  Quorvane::Core::Decimal Load;
  Quorvane::Core::Text Route;  // "road" or "off-road"
  bool Emergency = false;

  RefillPolicyPayload() = default;
  RefillPolicyPayload(bool enabled, Quorvane::Core::Decimal threshold, Quorvane::Core::Decimal load,
                      Quorvane::Core::Text route, bool emergency)
      : Enabled(enabled), Threshold(threshold), Load(load), Route(std::move(route)), Emergency(emergency) {}

  friend bool operator==(const RefillPolicyPayload& a, const RefillPolicyPayload& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Enabled, b.Enabled) && FieldEquals(a.Threshold, b.Threshold) && FieldEquals(a.Load, b.Load) &&
           FieldEquals(a.Route, b.Route) && FieldEquals(a.Emergency, b.Emergency);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Enabled, Threshold, Load, Route, Emergency); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("RefillPolicyPayload")
        .Field("Enabled", Enabled)
        .Field("Threshold", Threshold)
        .Field("Load", Load)
        .Field("Route", Route)
        .Field("Emergency", Emergency)
        .Done();
  }
};

template <>
struct JsonRecord<AbilityOrderPayload> {
  static JsonObjectContract<AbilityOrderPayload> Create();
};
template <>
struct JsonRecord<CompoundingPayload> {
  static JsonObjectContract<CompoundingPayload> Create();
};
template <>
struct JsonRecord<OvertimePayload> {
  static JsonObjectContract<OvertimePayload> Create();
};
template <>
struct JsonRecord<StockOrderPayload> {
  static JsonObjectContract<StockOrderPayload> Create();
};
template <>
struct JsonRecord<RefillPolicyPayload> {
  static JsonObjectContract<RefillPolicyPayload> Create();
};

}  // namespace Brindlemoor
