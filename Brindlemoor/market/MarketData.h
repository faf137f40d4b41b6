#pragma once
// The national exchange as the world document lists it: the open resource and
// gear listings and the completed sales, read from the parsed tree into small
// view records, and the stateless market operations every market view uses
// (gear categories, art paths, a subject's sales, price statistics, whether an
// item may be traded, price and age texts, whether the company may trade).
//
// The world document is read by exact, case-sensitive member names, unlike the
// company state: a member of the wrong JSON kind counts as absent and takes
// its default; numbers given as strings are not accepted; decimals are the
// exact value of the JSON number. A number that does not fit its member's type
// (an integer member holding 2.5 or 1e3, a decimal of 1e30) also reads as the
// member's default, and an array entry that is not an object is left out, so
// that nothing the server sends can stop a frame.
//
// Nothing here keeps state or sends an order; MarketLists keeps the lists of
// the installed document until another is installed. A GearOffer refers into the document it was read
// from and is valid while that document is alive (it holds a share of it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentItem.h"

namespace Brindlemoor {

// An open resource listing: Amount is what is still on offer (a buyer may take
// any part), Sold what it has sold so far, UnitPrice gold per unit.
struct ResourceOffer {
  std::string Id;
  std::string SellerId;
  std::string SellerName;
  std::string Resource;
  Quorvane::Core::Decimal Amount;
  Quorvane::Core::Decimal UnitPrice;
  Quorvane::Core::Decimal Sold;

  friend bool operator==(const ResourceOffer&, const ResourceOffer&) = default;
  std::size_t Hash() const;
  std::string ToString() const;
};

// An open gear listing, one item bought whole at Price. Json is the listing's
// own object in the world document (compared by identity), which the item
// panels read further.
struct GearOffer {
  JsonElement Json;
  std::string Id;
  std::string SellerId;
  std::string SellerName;
  std::string TemplateId;
  Quorvane::Core::Decimal Price;
  std::int32_t Quality = 0;
  bool Exceptional = false;

  friend bool operator==(const GearOffer& a, const GearOffer& b);
  std::size_t Hash() const;
  std::string ToString() const;
};

// A completed sale: Kind "resource" or "equipment"; Item the resource id or
// the equipment template id; UnitPrice per unit (per item for gear).
struct MarketSaleView {
  std::int64_t Tick = 0;
  std::string ListingId;
  std::string Kind;
  std::string Item;
  std::int32_t Quality = 0;
  Quorvane::Core::Decimal Amount;
  Quorvane::Core::Decimal UnitPrice;
  std::string SellerId;

  friend bool operator==(const MarketSaleView&, const MarketSaleView&) = default;
  std::size_t Hash() const;
  std::string ToString() const;
};

// The volume-weighted average unit price and the last unit price of a run of
// sales; none where there is nothing to tell.
struct PriceStatistics {
  std::optional<Quorvane::Core::Decimal> Average;
  std::optional<Quorvane::Core::Decimal> Last;

  friend bool operator==(const PriceStatistics&, const PriceStatistics&) = default;
};

class MarketData {
 public:
  MarketData() = delete;

  // --- Member readers (exact names, wrong kinds read as defaults) ----------
  // The member's text when it is a JSON string, else "".
  static std::string JStr(JsonNode element, std::string_view name);
  static std::string JStr(const JsonElement& element, std::string_view name) { return JStr(element.Node(), name); }
  // The member's exact value when it is a JSON number that fits a decimal, else 0.
  static Quorvane::Core::Decimal JDec(JsonNode element, std::string_view name);
  static Quorvane::Core::Decimal JDec(const JsonElement& element, std::string_view name) {
    return JDec(element.Node(), name);
  }
  // The member as a whole 64-bit number, else 0 (also for 2.5, 1e3 and values out of range).
  static std::int64_t JInt(JsonNode element, std::string_view name);
  // The member as a finite double, else the fallback.
  static double JDouble(JsonNode element, std::string_view name, double fallback = 0);

  // --- The document's lists --------------------------------------------------
  // The open entries of one listing array of the world document, in document
  // order: an entry is open unless it has a "buyerId" that is not null (the
  // empty string counts) or a "cancelled" that is true.
  static std::vector<JsonElement> MarketOffers(const JsonElement& world, std::string_view name);
  // The open "market" listings, by UnitPrice ascending, then Id ordinal (stable).
  static std::vector<ResourceOffer> ResourceOffers(const JsonElement& world);
  // The open "equipmentMarket" listings, by Price ascending, then Id ordinal (stable).
  static std::vector<GearOffer> GearOffers(const JsonElement& world);
  // Every "marketSales" entry, in document order.
  static std::vector<MarketSaleView> MarketSales(const JsonElement& world);

  // --- A gear listing's own JSON -----------------------------------------------
  // The crafted item's recipe name when "recipeId" is a string, else the name
  // of "templateId".
  static std::string OfferName(const JsonElement& listing);
  // The item's attribute line, "" when every attribute is neutral.
  static std::string OfferAttributes(const JsonElement& listing);
  // The item's affixes (id, value) in document order; an affix entry that is
  // not an object, has no "id" (null reads as "") or no numeric "value" is left out.
  static std::vector<std::pair<std::string, double>> OfferAffixes(const JsonElement& listing);

  // --- Subjects, art and texts --------------------------------------------------
  // "weapons", "off-hand", "armor", "accessory" or "tools" for a template id;
  // "tools" for an id that names no template.
  static const std::string& GearCategory(std::string_view templateId);
  // A market resource id ("food", "timber", "iron", "medical").
  static bool IsMarketResource(std::string_view id);
  // A gear category id.
  static bool IsGearCategory(std::string_view id);
  static std::string ResourceArt(std::string_view resource) { return "resources/" + std::string(resource) + ".png"; }
  static std::string GearArt(std::string_view templateId) { return "equipment/" + std::string(templateId) + ".png"; }
  // The sales of a market resource ("resource" sales of that item) or of a gear
  // category ("equipment" sales whose template falls in it), in the given order.
  static std::vector<MarketSaleView> SalesOf(const std::vector<MarketSaleView>& sales, std::string_view subject);
  // Average = sum(Amount x UnitPrice) / sum(Amount) while the amounts sum above
  // 0; last = the UnitPrice of the last sale in the given order. A sum too large
  // for a decimal leaves the average out.
  static PriceStatistics PriceStats(const std::vector<MarketSaleView>& sales);
  // The item may be listed: not for home use only, no starter of a troop, not
  // a "starter-" template, wear below 100 and a template of the catalogue.
  static bool GearTradable(const Quorvane::Domain::EquipmentItem& item);
  // "0.00", invariant culture (2 -> "2.00", 0.125 -> "0.13").
  static std::string Price(const Quorvane::Core::Decimal& value);
  // "NOW" below a minute, "n MIN" below an hour, else "n H", counting whole
  // seconds from the tick to the shown tick.
  static std::string Ago(std::int64_t tick, std::int64_t shownTick);
  // Trading is open unless the company is in "Preparation" or "Defeated".
  static bool Trading(const Quorvane::Domain::CompanyState& state);
  // The company's gold at the exchange (its "gold" entry, 0 when missing).
  static Quorvane::Core::Decimal Purse(const Quorvane::Domain::CompanyState& state);
  // The company's items at the exchange ("Exchange" location), in list order.
  static std::vector<Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>> GearAtExchange(
      const Quorvane::Domain::CompanyState& state);

  // --- Arithmetic that never throws (market figures come from the server) ------
  // The exact result when it fits a decimal, else the decimal's largest value
  // of the result's sign.
  static Quorvane::Core::Decimal Add(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b);
  static Quorvane::Core::Decimal Sub(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b);
  static Quorvane::Core::Decimal Mul(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b);
  // a / b; 0 for a zero divisor.
  static Quorvane::Core::Decimal Div(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b);
};

}  // namespace Brindlemoor
