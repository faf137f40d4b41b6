#pragma once
// The rules the GEAR section's panels show: why a troop cannot change gear
// now, what a repair costs, which items may leave the company and why the
// supplier's orders are refused, and the supplier's catalogue. Pure functions
// of the shown state and the catalogue; none sends an order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Content/EquipmentTemplate.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor::GearRules {

using ItemRef = Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>;

// C#'s ordering of doubles (NaN before every number), so that a sort stays a
// strict weak ordering whatever the server sends.
int CompareDouble(double a, double b);

// The catalogue's template of that id, or null.
const Quorvane::Content::EquipmentTemplate* Template(std::string_view templateId);

// The first item the troop wears in the slot whose id is not exceptId; null when none.
ItemRef WornIn(const Quorvane::Domain::CompanyState& state, const Quorvane::Core::Text& troopId, std::string_view slot,
               std::string_view exceptId = {});

// Some gear delivery is on its way to this slot of the troop.
bool DeliveryPending(const Quorvane::Domain::CompanyState& state, const Quorvane::Core::Text& troopId,
                     std::string_view slot);

// Why the troop can neither equip nor unequip now; none when it can.
std::optional<std::string> TroopBlockReason(const Quorvane::Domain::CompanyState& state,
                                            const Quorvane::Domain::TroopState& troop, bool runnerAvailable);

// Gold of a repair of this much missing durability: a tenth of it, rounded up,
// at least 1 (in decimal, the double first cut to 15 significant digits).
Quorvane::Core::Decimal RepairCost(double missingDurability);

// --- Trade -----------------------------------------------------------------------
// Issued with a troop's first job, or of a starter template.
bool StarterItem(const Quorvane::Domain::EquipmentItem& item);
// May leave the company: not a home-use aid, not starter gear, not worn out.
bool Tradeable(const Quorvane::Domain::EquipmentItem& item);
// The trade panel's status line of the item.
std::string TradeStatus(const Quorvane::Domain::EquipmentItem& item);
// Trading runs while the phase is neither "Preparation" nor "Defeated".
bool TradingOpen(const Quorvane::Domain::CompanyState& state);

// The price after one of the four steps (-10, -0.1, +0.1, +10), kept in 0.1 .. 1000000.
Quorvane::Core::Decimal StepPrice(const Quorvane::Core::Decimal& price, const Quorvane::Core::Decimal& step);

// The national supplier's catalogue: every template but the starter ones, in content order.
const std::vector<const Quorvane::Content::EquipmentTemplate*>& SupplierCatalogue();
// The index moved by delta through a catalogue of count entries, wrapping both
// ways; 0 when the catalogue is empty.
int WrapIndex(int index, int delta, std::size_t count);

std::optional<std::string> CollectReason(const Quorvane::Domain::CompanyState& state, const ItemRef& item,
                                         bool runnerAvailable);
std::optional<std::string> QueueReason(const Quorvane::Domain::CompanyState& state, const ItemRef& item);
std::optional<std::string> BuyReason(const Quorvane::Domain::CompanyState& state,
                                     const Quorvane::Content::EquipmentTemplate& offered);

}  // namespace Brindlemoor::GearRules
