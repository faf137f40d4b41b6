// The world document's market members and the market operations.
//
// The three lists are read in one pass over each entry's members (the last
// member of a name wins, as a lookup by name would find it), each record's
// members named once in a table of (JSON name, field).
#include "Brindlemoor/market/MarketData.h"

#include <algorithm>
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/json/JsonNumbers.h"
#include "Brindlemoor/json/JsonWriter.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using Core::Decimal;

namespace {

// --- Reading one member value by the market's rules ---------------------------

std::string StringOf(JsonNode value) { return value.IsString() ? std::string(value.Text()) : std::string(); }

// A number written as a JSON string is not accepted. A missing member, another kind or an
// unreadable number all become 0, so callers cannot tell these from a real 0.
Decimal DecimalOf(JsonNode value) {
  Decimal d;
  if (value.IsNumber() && JsonDetail::ParseDecimal(value.Text(), d)) return d;
  return Decimal();
}

// A number that ParseInt64 does not accept becomes 0; it is not rounded or cut to the nearest
// integer here.
std::int64_t IntegerOf(JsonNode value) {
  std::int64_t v = 0;
  if (value.IsNumber() && JsonDetail::ParseInt64(value.Text(), v)) return v;
  return 0;
}

// A 64-bit integer narrowed to 32 bits, as an unchecked cast does (modulo 2^32).
std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// The finite test turns away a number that parsed to infinity, so later arithmetic and formatting
// do not meet one. The caller picks the fallback because 0 is not a neutral value for every
// member.
double DoubleOf(JsonNode value, double fallback) {
  double d = 0;
  if (value.IsNumber() && JsonDetail::ParseDouble(value.Text(), d) && std::isfinite(d)) return d;
  return fallback;
}

// An entry stays open unless "buyerId" holds anything but null, or "cancelled" is true.
bool IsOpen(JsonNode entry) {
  // A missing buyerId and a null one both mean unsold, while an empty string already closes the
  // entry. For "cancelled" only the literal true counts; 1 or the text "true" leaves the entry
  // open.
  const JsonNode buyer = entry.Find("buyerId");
  if (!buyer.IsUndefined() && !buyer.IsNull()) return false;
  return entry.Find("cancelled").Kind() != JsonValueKind::True;
}

// The open object entries of the world's array `name`.
template <typename F>
void ForEachOpen(const JsonElement& world, std::string_view name, F&& each) {
  // Entries are visited in document order. The object test comes first because IsOpen looks up
  // members by name.
  const JsonNode array = world.Node().Find(name);
  for (const JsonNode entry : array.Items()) {
    if (entry.IsObject() && IsOpen(entry)) each(entry);
  }
}

// One member of a record: its JSON name and the field it fills, read by the
// field's type (Take).
template <typename T, typename F>
struct Member {
  // The name is only a view, so it must point at text that outlives the read, as the string
  // literals below do.
  std::string_view Name;
  F T::*Field;
};

// Lets the compiler work out the record and field types from the member pointer, so the tables
// below need not spell them.
template <typename T, typename F>
Member<T, F> Field(std::string_view name, F T::*field) {
  return {name, field};
}

// The type of the field picks the overload and with it the reading rule. A field of a new type
// needs its own overload here, declared before ReadMembers.
void Take(std::string& field, JsonNode value) { field = StringOf(value); }
void Take(Decimal& field, JsonNode value) { field = DecimalOf(value); }
void Take(std::int64_t& field, JsonNode value) { field = IntegerOf(value); }
// Values beyond 32 bits wrap instead of being clamped: 4294967297 becomes 1.
void Take(std::int32_t& field, JsonNode value) { field = Narrow(IntegerOf(value)); }
void Take(bool& field, JsonNode value) { field = value.Kind() == JsonValueKind::True; }

// Fills the record's named members from the entry in one pass over its members;
// members of other names are skipped.
template <typename T, typename... F>
void ReadMembers(JsonNode entry, T& record, const Member<T, F>&... members) {
  for (auto it = entry.Members().begin(), end = entry.Members().end(); it != end; ++it) {
    const std::string_view n = it.Name();
    const JsonNode v = it.Value();
    // The fold tries the names in turn and stops at the first match; the comma with true makes a
    // match count whatever Take does. A repeated member overwrites the earlier one even when it is
    // of the wrong kind, so a price of 5 followed by a price "x" ends as 0.
    static_cast<void>(((n == members.Name && (Take(record.*members.Field, v), true)) || ...));
  }
}

// Members the entry lacks are not touched by ReadMembers, so those fields keep the defaults of the
// record type.
ResourceOffer ReadResourceOffer(JsonNode entry) {
  using O = ResourceOffer;
  O o;
  ReadMembers(entry, o, Field("id", &O::Id), Field("sellerId", &O::SellerId), Field("sellerName", &O::SellerName),
              Field("resource", &O::Resource), Field("amount", &O::Amount), Field("unitPrice", &O::UnitPrice),
              Field("sold", &O::Sold));
  return o;
}

GearOffer ReadGearOffer(const JsonElement& world, JsonNode entry) {
  using O = GearOffer;
  O o;
  // The element holds the world's document and the entry's index. Through it the name, durability,
  // affixes and attributes can be read later without a field for each.
  o.Json = JsonElement(world.Document(), entry.Index());
  ReadMembers(entry, o, Field("id", &O::Id), Field("sellerId", &O::SellerId), Field("sellerName", &O::SellerName),
              Field("templateId", &O::TemplateId), Field("price", &O::Price), Field("quality", &O::Quality),
              Field("exceptional", &O::Exceptional));
  return o;
}

// Sales are finished records, so they are read without the open test that listings go through.
MarketSaleView ReadSale(JsonNode entry) {
  using S = MarketSaleView;
  S s;
  ReadMembers(entry, s, Field("tick", &S::Tick), Field("listingId", &S::ListingId), Field("kind", &S::Kind),
              Field("item", &S::Item), Field("quality", &S::Quality), Field("amount", &S::Amount),
              Field("unitPrice", &S::UnitPrice), Field("sellerId", &S::SellerId));
  return s;
}

// Cheapest first, then by id in ordinal (UTF-16) order; stable.
template <typename T, typename P>
void SortByPrice(std::vector<T>& offers, P price) {
  // Prices 5 (id b), 5 (id a) and 3 (id z) come out as z, a, b. The tie on id keeps rows of equal
  // price from changing places when the world lists them in another order.
  std::stable_sort(offers.begin(), offers.end(), [&](const T& a, const T& b) {
    const int c = Decimal::Compare(price(a), price(b));
    if (c != 0) return c < 0;
    return Core::OrdinalCompare(a.Id, b.Id) < 0;
  });
}

// The element's JSON text, compact, for the record's text form.
void WriteNode(JsonWriter& w, JsonNode n) {
  // Calls itself for nested objects and arrays, so the depth of the call stack follows the depth
  // of the JSON.
  switch (n.Kind()) {
    case JsonValueKind::Object:
      w.StartObject();
      for (auto it = n.Members().begin(), end = n.Members().end(); it != end; ++it) {
        w.Key(it.Name());
        WriteNode(w, it.Value());
      }
      w.EndObject();
      break;
    case JsonValueKind::Array:
      w.StartArray();
      for (const JsonNode item : n.Items()) WriteNode(w, item);
      w.EndArray();
      break;
    case JsonValueKind::String:
      w.String(n.Text());
      break;
    case JsonValueKind::Number:
      // The number's own text is passed on without being parsed, so no digits are lost to
      // rounding.
      w.RawNumber(n.Text());
      break;
    case JsonValueKind::True:
      w.Bool(true);
      break;
    case JsonValueKind::False:
      w.Bool(false);
      break;
    case JsonValueKind::Null:
      w.Null();
      break;
    // Nothing is written for an element without a value.
    case JsonValueKind::Undefined:
      break;
  }
}

// The index relies on the order of the GearCategories table: rearranging that table changes the
// category GearCategory assigns. It must also stay in range, as nothing here checks it.
const std::string& CategoryId(std::size_t index) { return ZivurUvuvConstants::GearCategories()[index].Id; }

}  // namespace

// --- Records --------------------------------------------------------------------

std::size_t ResourceOffer::Hash() const {
  // A field added to the record has to be added here and in ToString as well, since neither finds
  // fields by itself.
  return Core::RecordHash(Id, SellerId, SellerName, Resource, Amount, UnitPrice, Sold);
}

std::string ResourceOffer::ToString() const {
  return Core::RecordText("ResourceOffer")
      .Field("Id", Id)
      .Field("SellerId", SellerId)
      .Field("SellerName", SellerName)
      .Field("Resource", Resource)
      .Field("Amount", Amount)
      .Field("UnitPrice", UnitPrice)
      .Field("Sold", Sold)
      .Done();
}

bool operator==(const GearOffer& a, const GearOffer& b) {
  // The JSON is compared by identity, not by content: the same document and the same node. A
  // listing read again from a newly parsed world is therefore unequal even if all its fields
  // match.
  const bool sameJson = a.Json.Document() == b.Json.Document() && a.Json.Node().Index() == b.Json.Node().Index();
  return sameJson && a.Id == b.Id && a.SellerId == b.SellerId && a.SellerName == b.SellerName &&
         a.TemplateId == b.TemplateId && a.Price == b.Price && a.Quality == b.Quality && a.Exceptional == b.Exceptional;
}

std::size_t GearOffer::Hash() const {
  std::size_t seed = Core::RecordHash(Id, SellerId, SellerName, TemplateId, Price, Quality, Exceptional);
  // Document and node index go into the hash because operator== compares them too. Equal offers
  // must give equal hashes.
  Core::HashCombine(seed, std::hash<const void*>()(Json.Document().get()));
  Core::HashCombine(seed, Json.Node().Index());
  return seed;
}

std::string GearOffer::ToString() const {
  // The listing's JSON is written out as text first, so the record text shows the content and not
  // the node index that equality uses.
  JsonWriter w;
  WriteNode(w, Json.Node());
  return Core::RecordText("GearOffer")
      .Field("Json", w.Output())
      .Field("Id", Id)
      .Field("SellerId", SellerId)
      .Field("SellerName", SellerName)
      .Field("TemplateId", TemplateId)
      .Field("Price", Price)
      .Field("Quality", Quality)
      .Field("Exceptional", Exceptional)
      .Done();
}

std::size_t MarketSaleView::Hash() const {
  return Core::RecordHash(Tick, ListingId, Kind, Item, Quality, Amount, UnitPrice, SellerId);
}

std::string MarketSaleView::ToString() const {
  return Core::RecordText("MarketSaleView")
      .Field("Tick", Tick)
      .Field("ListingId", ListingId)
      .Field("Kind", Kind)
      .Field("Item", Item)
      .Field("Quality", Quality)
      .Field("Amount", Amount)
      .Field("UnitPrice", UnitPrice)
      .Field("SellerId", SellerId)
      .Done();
}

// --- Member readers ---------------------------------------------------------------

std::string MarketData::JStr(JsonNode element, std::string_view name) { return StringOf(element.Find(name)); }

// This and its sibling readers share the rules of ReadMembers, so a member reads the same whether
// it comes through a record or by name.
Decimal MarketData::JDec(JsonNode element, std::string_view name) { return DecimalOf(element.Find(name)); }

std::int64_t MarketData::JInt(JsonNode element, std::string_view name) { return IntegerOf(element.Find(name)); }

double MarketData::JDouble(JsonNode element, std::string_view name, double fallback) {
  return DoubleOf(element.Find(name), fallback);
}

// --- Lists ------------------------------------------------------------------------

std::vector<JsonElement> MarketData::MarketOffers(const JsonElement& world, std::string_view name) {
  // The result keeps document order and raw elements; unlike ResourceOffers and GearOffers it is
  // not sorted by price.
  std::vector<JsonElement> open;
  ForEachOpen(world, name, [&](JsonNode entry) { open.emplace_back(world.Document(), entry.Index()); });
  return open;
}

std::vector<ResourceOffer> MarketData::ResourceOffers(const JsonElement& world) {
  std::vector<ResourceOffer> offers;
  // Count includes sold and cancelled entries, so this is an upper bound that spares the vector
  // from growing during the read.
  offers.reserve(world.Node().Find("market").Count());
  ForEachOpen(world, "market", [&](JsonNode entry) { offers.push_back(ReadResourceOffer(entry)); });
  // The return type is spelled out as a reference because the lambda would otherwise copy a
  // Decimal for each comparison.
  SortByPrice(offers, [](const ResourceOffer& o) -> const Decimal& { return o.UnitPrice; });
  return offers;
}

std::vector<GearOffer> MarketData::GearOffers(const JsonElement& world) {
  std::vector<GearOffer> offers;
  offers.reserve(world.Node().Find("equipmentMarket").Count());
  ForEachOpen(world, "equipmentMarket", [&](JsonNode entry) { offers.push_back(ReadGearOffer(world, entry)); });
  SortByPrice(offers, [](const GearOffer& o) -> const Decimal& { return o.Price; });
  return offers;
}

std::vector<MarketSaleView> MarketData::MarketSales(const JsonElement& world) {
  std::vector<MarketSaleView> sales;
  const JsonNode array = world.Node().Find("marketSales");
  sales.reserve(array.Count());
  // The order of the array is kept, and PriceStats depends on it when it takes the last sale as
  // the latest.
  for (const JsonNode entry : array.Items()) {
    if (entry.IsObject()) sales.push_back(ReadSale(entry));
  }
  return sales;
}

// --- A gear listing's own JSON -----------------------------------------------------

std::string MarketData::OfferName(const JsonElement& listing) {
  const JsonNode node = listing.Node();
  const JsonNode recipe = node.Find("recipeId");
  // A crafted item is named after its recipe. Only when recipeId is missing or not a string does
  // the name come from the template.
  if (recipe.IsString()) return Content::CraftRecipeContent::Name(Core::Text(std::string(recipe.Text())));
  return ZivurUvuv::GearName(JStr(node, "templateId"));
}

std::string MarketData::OfferAttributes(const JsonElement& listing) {
  const JsonNode node = listing.Node();
  // A missing maxDurability counts as 100, the same value at which the detail panel shows
  // durability as a plain percentage.
  return Content::AbilityContent::DescribeAttributes(JDouble(node, "handling"), JDouble(node, "protection"),
                                                     JDouble(node, "weightReduction"),
                                                     JDouble(node, "maxDurability", 100));
}

std::vector<std::pair<std::string, double>> MarketData::OfferAffixes(const JsonElement& listing) {
  std::vector<std::pair<std::string, double>> affixes;
  for (const JsonNode affix : listing.Node().Find("affixes").Items()) {
    if (!affix.IsObject()) continue;
    const JsonNode id = affix.Find("id");
    const JsonNode value = affix.Find("value");
    double v = 0;
    // The tests run left to right, and ParseDouble must fill v before isfinite looks at it. An
    // affix without an id is skipped, but one whose id is null is kept with an empty id.
    if (!(id.IsString() || id.IsNull()) || !value.IsNumber() || !JsonDetail::ParseDouble(value.Text(), v) ||
        !std::isfinite(v)) {
      continue;
    }
    affixes.emplace_back(StringOf(id), v);
  }
  return affixes;
}

// --- Subjects, art and texts -------------------------------------------------------

const std::string& MarketData::GearCategory(std::string_view templateId) {
  // Indexes into GearCategories: weapons, off-hand, armor, accessory, tools.
  const Content::EquipmentTemplate* t = Content::EquipmentContent::Templates().TryGet(std::string(templateId));
  // An item with an unknown template still gets a category, so its listings and sales show up
  // somewhere.
  if (t == nullptr) return CategoryId(4);
  if (t->Slot == "off-hand") return CategoryId(1);
  if (t->Slot == "armor") return CategoryId(2);
  if (t->Slot == "accessory") return CategoryId(3);
  // The remaining slots are split by damage: a bonus above 0 makes the item a weapon, otherwise it
  // is a tool.
  return t->DamageBonus > 0 ? CategoryId(0) : CategoryId(4);
}

bool MarketData::IsMarketResource(std::string_view id) {
  const auto& resources = ZivurUvuvConstants::MarketResources();
  return std::find(resources.begin(), resources.end(), id) != resources.end();
}

bool MarketData::IsGearCategory(std::string_view id) {
  const auto& categories = ZivurUvuvConstants::GearCategories();
  return std::any_of(categories.begin(), categories.end(),
                     [&](const Brindlemoor::GearCategory& c) { return c.Id == id; });
}

// The subject decides which kind of sale is searched. A subject that is neither a resource nor a
// gear category takes the equipment branch and finds nothing, because GearCategory returns only
// ids from the table.
std::vector<MarketSaleView> MarketData::SalesOf(const std::vector<MarketSaleView>& sales, std::string_view subject) {
  std::vector<MarketSaleView> found;
  if (IsMarketResource(subject)) {
    for (const MarketSaleView& s : sales) {
      if (s.Kind == "resource" && s.Item == subject) found.push_back(s);
    }
  } else {
    for (const MarketSaleView& s : sales) {
      if (s.Kind == "equipment" && GearCategory(s.Item) == subject) found.push_back(s);
    }
  }
  return found;
}

PriceStatistics MarketData::PriceStats(const std::vector<MarketSaleView>& sales) {
  PriceStatistics stats;
  if (sales.empty()) return stats;
  // Set before the sums, so the last price survives when they overflow. The sales must be in order
  // of time, newest at the end.
  stats.Last = sales.back().UnitPrice;
  // Plain operators are used instead of Add and Mul, because a sum held at the limit would give a
  // wrong average instead of none.
  try {
    Decimal total;
    Decimal value;
    for (const MarketSaleView& s : sales) {
      total += s.Amount;
      value += s.Amount * s.UnitPrice;
    }
    // The average is weighted by amount: 10 units at 2 and 30 at 4 give 140 / 40 = 3.5, not 3.
    // Without this test, sales whose amounts add up to 0 would divide by zero.
    if (total > Decimal(0)) stats.Average = value / total;
  } catch (const Core::OverflowError&) {
    // Sums beyond the decimal range tell no average.
  }
  return stats;
}

// Every condition must hold, and permanent wear of exactly 100 already rules the item out. The
// template must be known as well.
bool MarketData::GearTradable(const Domain::EquipmentItem& item) {
  return !item.HomeUseOnly && item.StarterForTroopId.IsNull() && !Core::StartsWith(item.TemplateId.Get(), "starter-") &&
         item.PermanentWear < 100 && Content::EquipmentContent::Templates().Contains(item.TemplateId.Get());
}

std::string MarketData::Price(const Decimal& value) { return Core::Format(value, "0.00"); }

std::string MarketData::Ago(std::int64_t tick, std::int64_t shownTick) {
  // Ten ticks make a second here, so 6000 ticks are 600 seconds and read "10 MIN". Divisions cut
  // off the rest: 3599 seconds are still 59 MIN. A sale ahead of the shown tick counts as 0 and
  // reads "NOW".
  std::int64_t seconds = (shownTick - tick) / 10;
  if (seconds < 1) seconds = 0;
  if (seconds < 60) return "NOW";
  if (seconds < 3600) return Core::ToText(seconds / 60) + " MIN";
  // Hours are the largest unit, so two days read "48 H".
  return Core::ToText(seconds / 3600) + " H";
}

// Trading is open in every phase except these two, so a newly added phase allows it unless it is
// listed here.
bool MarketData::Trading(const Domain::CompanyState& state) {
  return !(state.Phase == "Preparation") && !(state.Phase == "Defeated");
}

// A company whose exchange stock has no gold entry has an empty purse, not an error.
Decimal MarketData::Purse(const Domain::CompanyState& state) {
  const Decimal* gold = state.Exchange.TryGet("gold");
  return gold != nullptr ? *gold : Decimal();
}

std::vector<Core::Ref<Domain::EquipmentItem>> MarketData::GearAtExchange(const Domain::CompanyState& state) {
  std::vector<Core::Ref<Domain::EquipmentItem>> items;
  for (const auto& item : state.Equipment->Items) {
    // Both tests are needed: the list can be narrowed to the exchange only by location, and to
    // this company only by owner.
    if (item->OwnerId == state.Id.Get() && item->Location() == "Exchange") items.push_back(item);
  }
  return items;
}

// --- Arithmetic --------------------------------------------------------------------

namespace {

// The limit stands in for a result too large to hold, so drawing code can go on with a value
// instead of an exception.
Decimal Saturated(bool negative) { return negative ? Decimal::MinValue() : Decimal::MaxValue(); }

}  // namespace

Decimal MarketData::Add(const Decimal& a, const Decimal& b) {
  try {
    return a + b;
  } catch (const Core::OverflowError&) {
    // A sum overflows only when both numbers have the same sign, so the sign of a tells which
    // limit was passed.
    return Saturated(a.IsNegative());
  }
}

Decimal MarketData::Sub(const Decimal& a, const Decimal& b) {
  try {
    return a - b;
  } catch (const Core::OverflowError&) {
    // A difference overflows only when the signs differ, and the result then leans the way of a: a
    // large negative minus a large positive ends at MinValue.
    return Saturated(a.IsNegative());
  }
}

Decimal MarketData::Mul(const Decimal& a, const Decimal& b) {
  try {
    return a * b;
  } catch (const Core::OverflowError&) {
    // Differing signs make the product negative. On the buy panel a cost too large to hold becomes
    // MaxValue, which is above any smaller purse and so keeps BUY off.
    return Saturated(a.IsNegative() != b.IsNegative());
  }
}

Decimal MarketData::Div(const Decimal& a, const Decimal& b) {
  // Division by zero gives 0 here instead of an error. A caller for whom 0 would mislead has to
  // test the divisor itself, as the purse bar does.
  if (b.IsZero()) return Decimal();
  try {
    return a / b;
  } catch (const Core::OverflowError&) {
    // A quotient can overflow when the divisor is a small fraction; the sign rule is the same as
    // in Mul.
    return Saturated(a.IsNegative() != b.IsNegative());
  }
}

}  // namespace Brindlemoor
