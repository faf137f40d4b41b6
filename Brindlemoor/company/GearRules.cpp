// The GEAR section's rules: block reasons, repair cost, tradeability, price
// steps and the supplier's catalogue and reasons.
#include "Brindlemoor/company/GearRules.h"

#include <algorithm>
#include <cmath>

#include "Brindlemoor/camp/CampFormat.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/WorkQueueSystem.h"

namespace Brindlemoor::GearRules {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using namespace Quorvane::Core::Literals;
using Quorvane::Content::EquipmentContent;
using Quorvane::Content::EquipmentTemplate;

namespace {

constexpr std::size_t QueueLimit = 20;

}  // namespace

int CompareDouble(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  // One of them (or both) is NaN: NaN sorts first.
  const bool an = std::isnan(a);
  const bool bn = std::isnan(b);
  // Only NaN gets this far. Two NaN are equal, (NaN, 5) gives -1 and (5, NaN) gives 1.
  return an == bn ? 0 : an ? -1 : 1;
}

const EquipmentTemplate* Template(std::string_view templateId) {
  return EquipmentContent::Templates().TryGet(std::string(templateId));
}

// Passing no exceptId excludes nothing. Location is tested along with the troop and slot, so an
// item that is not on a troop never counts as worn.
ItemRef WornIn(const Domain::CompanyState& state, const Core::Text& troopId, std::string_view slot,
               std::string_view exceptId) {
  for (const auto& item : state.Equipment->Items) {
    if (item->Location() != "Troop" || item->TroopId() != troopId || item->Slot != slot) continue;
    if (!exceptId.empty() && item->Id == exceptId) continue;
    return item;
  }
  return {};
}

bool DeliveryPending(const Domain::CompanyState& state, const Core::Text& troopId, std::string_view slot) {
  for (const auto& delivery : state.Equipment->Deliveries) {
    if (delivery->TroopId == troopId && delivery->Slot == slot) return true;
  }
  return false;
}

// The first match wins, from the lasting causes to the passing ones. The EQUIP view uses the
// result for both UNEQUIP and EQUIP.
std::optional<std::string> TroopBlockReason(const Domain::CompanyState& state, const Domain::TroopState& troop,
                                            bool runnerAvailable) {
  if (state.Phase == "Defeated") return "The company is defeated.";
  if (!(troop.Health > 0)) return "This troop has fallen.";
  if (troop.TourUntilTick != 0) return "Away on a national tour.";
  if (!troop.TrainingJobId.IsNullOrEmpty()) return "In training.";
  // Only a troop placed on a cell faces these two tests. Combat is tested first, so an idle runner
  // does not help while a living enemy is at position 32 or less.
  if (troop.Cell >= 0) {
    for (const auto& enemy : state.Enemies) {
      if (enemy->Health > 0 && enemy->Position <= 32) return "The squad is in combat.";
    }
    if (!runnerAvailable) return "Away from home: an idle supply runner must carry the swap.";
  }
  return std::nullopt;
}

// Missing 37 costs 4 and missing 40 costs exactly 4. Zero or a negative amount is raised to 1, so
// no repair is free.
Decimal RepairCost(double missingDurability) {
  // The server's durability is a double; a NaN counts as nothing missing and an
  // absurd value is held below what a decimal can take.
  double missing = std::isnan(missingDurability) ? 0.0 : missingDurability;
  // NaN must be replaced before this line, because a clamp does not remove it.
  missing = std::clamp(missing, -1e27, 1e27);
  const Decimal cost = Decimal::Ceiling(Decimal::FromDouble(missing) / Decimal(10));
  return Decimal::Max(Decimal(1), cost);
}

// Either mark is enough: an item tied to a troop counts even if its template has an ordinary id.
bool StarterItem(const Domain::EquipmentItem& item) {
  return !item.StarterForTroopId.IsNullOrEmpty() || item.TemplateId.Get().starts_with("starter-");
}

bool Tradeable(const Domain::EquipmentItem& item) {
  return !item.HomeUseOnly && !StarterItem(item) && item.PermanentWear < 100;
}

// Goes through the same three conditions as Tradeable, one message each. A new condition must go
// into both, or the text and the permission will disagree.
std::string TradeStatus(const Domain::EquipmentItem& item) {
  if (item.HomeUseOnly) return "HOME-USE AID: CANNOT EXPORT OR SELL";
  if (StarterItem(item)) return "SELECT A JOB TO UNPACK STARTER GEAR BEFORE TRADING";
  if (item.PermanentWear >= 100) return "PERMANENTLY WORN OUT: CANNOT TRADE";
  return "USED GEAR CAN BE SOLD. BUYERS MUST COLLECT IT.";
}

bool TradingOpen(const Domain::CompanyState& state) {
  return state.Phase != "Preparation" && state.Phase != "Defeated";
}

// Only the limit in the direction of the step is applied: 5 with a step of -10 gives 0.1, and
// 999995 with +10 gives 1000000.
Decimal StepPrice(const Decimal& price, const Decimal& step) {
  static const Decimal lowest = 0.1_m;
  static const Decimal highest = 1000000_m;
  const Decimal next = price + step;
  return step < Decimal(0) ? Decimal::Max(lowest, next) : Decimal::Min(highest, next);
}

const std::vector<const EquipmentTemplate*>& SupplierCatalogue() {
  // Built on the first call and kept. It holds pointers to the catalogue's own templates, not
  // copies, so those entries must stay in place.
  static const std::vector<const EquipmentTemplate*> catalogue = [] {
    std::vector<const EquipmentTemplate*> list;
    for (const auto& [id, tmpl] : EquipmentContent::Templates()) {
      if (!id.starts_with("starter-")) list.push_back(&tmpl);
    }
    return list;
  }();
  return catalogue;
}

int WrapIndex(int index, int delta, std::size_t count) {
  // An empty catalogue has no entry to step to; the modulo below would divide by zero.
  if (count == 0) return 0;
  const auto n = static_cast<std::int64_t>(count);
  // A stale index is first pulled back into the list, so the step starts from a real entry.
  const std::int64_t at = std::clamp<std::int64_t>(index, 0, n - 1);
  // The remainder of a negative number is negative in C++, hence the added n: with 10 entries, 0
  // moved by -1 gives -1, then 9. The sum is made in 64 bits, so a large delta cannot overflow it.
  return static_cast<int>(((at + delta) % n + n) % n);
}

std::optional<std::string> CollectReason(const Domain::CompanyState& state, const ItemRef& item, bool runnerAvailable) {
  if (item.IsNull() || item->Location() != "Exchange") return "Select an item held at the exchange.";
  if (state.Phase == "Preparation") return "Trading starts with defense.";
  if (!runnerAvailable) return "Needs an idle supply runner with a carrying frame.";
  return std::nullopt;
}

// Unlike CollectReason, this looks at neither the phase nor the runner; it refuses only a wrong
// item, a duplicate or a full queue.
std::optional<std::string> QueueReason(const Domain::CompanyState& state, const ItemRef& item) {
  if (item.IsNull() || item->Location() != "Exchange") return "Select an item held at the exchange.";
  const auto orders = Domain::WorkQueueSystem::Orders(state);
  for (const auto& order : orders) {
    if (order->Kind == "collect-gear" && order->Subject == item->Id) return "Already queued for collection.";
  }
  // Orders of every kind count towards the limit: with 19 waiting one more is accepted, with 20 it
  // is refused.
  if (orders.Count() >= QueueLimit) {
    return "At most " + Core::ToText(static_cast<std::int64_t>(QueueLimit)) + " orders can wait in the queue.";
  }
  return std::nullopt;
}

// Purchases are measured against the gold at the exchange, not at the home depot. Gold equal to
// the price is enough.
std::optional<std::string> BuyReason(const Domain::CompanyState& state, const EquipmentTemplate& offered) {
  if (state.Phase == "Preparation") return "Trading starts with defense.";
  const Decimal gold = state.Exchange.GetOr("gold", Decimal());
  if (gold < offered.BuyPrice) return "The exchange holds " + Amount(gold) + " gold.";
  return std::nullopt;
}

}  // namespace Brindlemoor::GearRules
