// The world document's market members: the open filter, the reading rules
// (exact names, wrong kinds as defaults, exact decimals, numbers that do not
// fit), the listing order, price statistics, age and price texts, gear
// categories and what may be traded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Brindlemoor/market/MarketData.h"
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;

// Parsing from text keeps a decimal exact, including its trailing zeros, which the ToString checks
// rely on: D("3.00") is not the same text as D("3").
Decimal D(const char* text) { return Decimal::Parse(text); }

// Takes the members as raw JSON text without the outer braces, so a test can write repeated names,
// wrong kinds and numbers no typed builder would produce.
JsonElement World(const std::string& members) { return JsonElement::Parse("{" + members + "}"); }

std::vector<std::string> Ids(const std::vector<ResourceOffer>& offers) {
  std::vector<std::string> ids;
  for (const auto& o : offers) ids.push_back(o.Id);
  return ids;
}

// The two members follow different rules. Anything but null in buyerId closes the entry, even an
// empty string or 0, while cancelled closes it only as the literal true, so "true" and 1 leave it
// open.
TEST(MarketOffers, AnEntryIsOpenUnlessItHasABuyerOrIsCancelled) {
  struct Case {
    const char* entry;
    bool open;
  };
  const std::vector<Case> cases = {
      {R"({"id":"x"})", true},
      {R"({"id":"x","buyerId":null})", true},
      {R"({"id":"x","buyerId":null,"cancelled":false})", true},
      {R"({"id":"x","buyerId":""})", false},
      {R"({"id":"x","buyerId":"c2"})", false},
      {R"({"id":"x","buyerId":0})", false},
      {R"({"id":"x","buyerId":"c2","cancelled":false})", false},
      {R"({"id":"x","cancelled":true})", false},
      {R"({"id":"x","cancelled":"true"})", true},
      {R"({"id":"x","cancelled":1})", true},
      // The last member of a name counts.
      {R"({"id":"x","cancelled":true,"cancelled":false})", true},
      {R"({"id":"x","buyerId":"c2","buyerId":null})", true},
  };
  for (const Case& c : cases) {
    // Each entry gets a market of its own, so the size checked is exactly 1 or 0 and no other
    // entry can hide a wrong answer.
    const JsonElement world = World(std::string("\"market\":[") + c.entry + "]");
    // The raw list and the typed list are checked side by side, because both must apply the same
    // open filter.
    EXPECT_EQ(MarketData::MarketOffers(world, "market").size(), c.open ? 1u : 0u) << c.entry;
    EXPECT_EQ(MarketData::ResourceOffers(world).size(), c.open ? 1u : 0u) << c.entry;
  }
}

// Covers roots that are no object, a missing member, a member that is no array, and names
// differing only in case: "Market" is not "market". All of them give empty lists rather than an
// error.
TEST(MarketOffers, NoListsWithoutAnObjectDocumentOrWithoutArrays) {
  for (const char* text : {"[]", "null", "3", "\"market\"", "{}", R"({"market":{},"equipmentMarket":"x"})",
                           R"({"Market":[{"id":"a"}],"MarketSales":[{"tick":1}]})", R"({"market":null})"}) {
    const JsonElement world = JsonElement::Parse(text);
    EXPECT_TRUE(MarketData::ResourceOffers(world).empty()) << text;
    EXPECT_TRUE(MarketData::GearOffers(world).empty()) << text;
    EXPECT_TRUE(MarketData::MarketSales(world).empty()) << text;
  }
  // A default-constructed element has no document behind it, which is a different state from a
  // parsed null and has to be read just as quietly.
  const JsonElement none;  // before the first reply
  EXPECT_TRUE(MarketData::ResourceOffers(none).empty());
  EXPECT_TRUE(MarketData::MarketSales(none).empty());
  EXPECT_TRUE(MarketData::MarketOffers(none, "market").empty());
}

// A stray value costs only itself: the entries after it are still read, so "ok" and tick 5 survive
// among numbers, strings, null and an empty array.
TEST(MarketOffers, EntriesThatAreNotObjectsAreLeftOut) {
  const JsonElement world = World(R"("market":[1,"a",null,[],{"id":"ok"}],"marketSales":[true,{"tick":5},7])");
  EXPECT_EQ(Ids(MarketData::ResourceOffers(world)), std::vector<std::string>{"ok"});
  ASSERT_EQ(MarketData::MarketSales(world).size(), 1u);
  EXPECT_EQ(MarketData::MarketSales(world)[0].Tick, 5);
}

// A member that can't be read falls back to an empty string or zero without dropping the entry or
// its other members. The limit for decimals is 79228162514264337593543950335, so the case one
// above it reads as 0, as does 1e30. Exponents are fine when the result fits: 1e3 is 1000 and
// 2.5e-1 is 0.25.
TEST(MarketReading, MembersOfTheWrongKindOrCaseReadAsDefaults) {
  struct Case {
    const char* entry;
    ResourceOffer expected;
  };
  const std::vector<Case> cases = {
      {R"({"id":"a","sellerId":"c1","sellerName":"Ash","resource":"iron","amount":12,"unitPrice":1.5,"sold":2.50})",
       {"a", "c1", "Ash", "iron", D("12"), D("1.5"), D("2.5")}},
      {R"({"id":"a","amount":"12"})", {"a", "", "", "", D("0"), D("0"), D("0")}},
      {R"({"id":"a","sellerName":7,"resource":null,"sold":true})", {"a", "", "", "", D("0"), D("0"), D("0")}},
      {R"({"Id":"a","UnitPrice":3,"AMOUNT":2})", {"", "", "", "", D("0"), D("0"), D("0")}},
      {R"({"id":["a"],"unitPrice":{"v":1}})", {"", "", "", "", D("0"), D("0"), D("0")}},
      // A number too large for a decimal.
      {R"({"id":"a","amount":1e30,"unitPrice":79228162514264337593543950336})",
       {"a", "", "", "", D("0"), D("0"), D("0")}},
      {R"({"id":"a","amount":1e3,"unitPrice":2.5e-1})", {"a", "", "", "", D("1000"), D("0.25"), D("0")}},
  };
  for (const Case& c : cases) {
    const auto offers = MarketData::ResourceOffers(World(std::string("\"market\":[") + c.entry + "]"));
    // Must be an ASSERT: with an empty list the next line would index past the end.
    ASSERT_EQ(offers.size(), 1u) << c.entry;
    // Decimals compare by value, so 2.50 read from the document equals the expected 2.5. That is
    // why the digits need their own check by text below.
    EXPECT_EQ(offers[0], c.expected) << c.entry << "\n" << offers[0].ToString();
  }
  // Decimals keep the digits written.
  const auto offers = MarketData::ResourceOffers(World(R"("market":[{"unitPrice":2.50}])"));
  // Only the text can show that the trailing zero survived, since 2.50 and 2.5 are equal as
  // numbers.
  EXPECT_EQ(offers[0].UnitPrice.ToString(), "2.50");
}

// An integer must be written as one: 2.0 and 1e3 are whole in value but still read as 0. Quality
// is read as 64 bits and then cut to the low 32, so 4294967301, which is 2^32 + 5, becomes 5, and
// the largest 64-bit value, whose low 32 bits are all ones, becomes -1. One more than that doesn't
// fit 64 bits and gives 0 for both members.
TEST(MarketReading, IntegerMembersHoldingFractionsOrHugeNumbersReadAsZero) {
  struct Case {
    const char* value;
    std::int64_t tick;
    std::int32_t quality;
  };
  const std::vector<Case> cases = {
      {"36000", 36000, 36000},
      {"-5", -5, -5},
      {"2.5", 0, 0},
      {"2.0", 0, 0},
      {"1e3", 0, 0},
      {"9223372036854775807", 9223372036854775807, -1},
      {"9223372036854775808", 0, 0},
      {"4294967301", 4294967301, 5},  // narrowed to 32 bits
      {"\"12\"", 0, 0},
  };
  for (const Case& c : cases) {
    // The same text goes into tick and quality, so one case shows both the 64-bit reading and the
    // narrowed one.
    const auto sales = MarketData::MarketSales(
        World(std::string("\"marketSales\":[{\"tick\":") + c.value + ",\"quality\":" + c.value + "}]"));
    ASSERT_EQ(sales.size(), 1u) << c.value;
    EXPECT_EQ(sales[0].Tick, c.tick) << c.value;
    EXPECT_EQ(sales[0].Quality, c.quality) << c.value;
    // Gear listings carry a quality as well and must narrow it exactly as sales do.
    const auto gear = MarketData::GearOffers(World(std::string("\"equipmentMarket\":[{\"quality\":") + c.value + "}]"));
    ASSERT_EQ(gear.size(), 1u) << c.value;
    EXPECT_EQ(gear[0].Quality, c.quality) << c.value;
  }
}

// Each reader accepts one JSON kind and the exact name; "S" and "N" don't find "s" and "n".
// Nothing is converted between kinds, and a number out of range counts as unreadable.
TEST(MarketReading, MemberReadersTakeOnlyTheirKind) {
  const JsonElement e = JsonElement::Parse(R"({"s":"text","n":2.50,"t":true,"z":null,"o":{},"big":1e40,"f":1.5})");
  EXPECT_EQ(MarketData::JStr(e, "s"), "text");
  for (const char* name : {"n", "t", "z", "o", "missing", "S"}) EXPECT_EQ(MarketData::JStr(e, name), "") << name;
  EXPECT_EQ(MarketData::JDec(e, "n").ToString(), "2.50");
  for (const char* name : {"s", "t", "z", "o", "missing", "N", "big"}) {
    EXPECT_EQ(MarketData::JDec(e, name), Decimal(0)) << name;
  }
  EXPECT_EQ(MarketData::JInt(e.Node(), "f"), 0);
  EXPECT_EQ(MarketData::JDouble(e.Node(), "f", 7), 1.5);
  // JDouble takes its fallback from the caller, so a string gives the 7 passed in rather than
  // zero.
  EXPECT_EQ(MarketData::JDouble(e.Node(), "s", 7), 7);
  // Not an object: nothing to find.
  const JsonElement array = JsonElement::Parse(R"([{"s":"x"}])");
  // The reader doesn't look into the array's elements, even though the first one has a matching
  // member.
  EXPECT_EQ(MarketData::JStr(array, "s"), "");
}

TEST(MarketReading, GearListingsAndSalesReadEveryMember) {
  const JsonElement world =
      World(R"("equipmentMarket":[{"id":"g1","sellerId":"c2","sellerName":"Ash","templateId":"sword","price":14.00,)"
            R"("quality":12,"exceptional":true}],)"
            R"("marketSales":[{"tick":900,"listingId":"g0","kind":"equipment","item":"bow","quality":4,"amount":1,)"
            R"("unitPrice":10.50,"sellerId":"c3"},{"kind":"resource"}])");
  const auto gear = MarketData::GearOffers(world);
  ASSERT_EQ(gear.size(), 1u);
  EXPECT_EQ(gear[0].Id, "g1");
  EXPECT_EQ(gear[0].SellerId, "c2");
  EXPECT_EQ(gear[0].SellerName, "Ash");
  EXPECT_EQ(gear[0].TemplateId, "sword");
  EXPECT_EQ(gear[0].Price.ToString(), "14.00");
  EXPECT_EQ(gear[0].Quality, 12);
  EXPECT_TRUE(gear[0].Exceptional);
  // The listing keeps its JSON element, so members without a typed field can still be read from it
  // later.
  EXPECT_EQ(MarketData::JStr(gear[0].Json, "templateId"), "sword");
  // The same element of the same document is equal; a reading of another document is not.
  EXPECT_EQ(gear[0], MarketData::GearOffers(world)[0]);
  // Price 14 equals 14.00 as a decimal and the other typed members match, so the inequality has to
  // come from the Json member, which belongs to a different document.
  EXPECT_NE(gear[0], MarketData::GearOffers(JsonElement::Parse("{" +
                                                               std::string(R"("equipmentMarket":[{"id":"g1",)"
                                                                           R"("sellerId":"c2","sellerName":)"
                                                                           R"("Ash","templateId":"sword",)"
                                                                           R"("price":14,"quality":12,)"
                                                                           R"("exceptional":true}])") +
                                                               "}"))[0]);
  // The element prints as it was written, 14.00 included, and the flag prints as True with a
  // capital, unlike the JSON true inside it.
  EXPECT_EQ(gear[0].ToString(),
            "GearOffer { Json = {\"id\":\"g1\",\"sellerId\":\"c2\",\"sellerName\":\"Ash\",\"templateId\":\"sword\","
            "\"price\":14.00,\"quality\":12,\"exceptional\":true}, Id = g1, SellerId = c2, SellerName = Ash, "
            "TemplateId = sword, Price = 14.00, Quality = 12, Exceptional = True }");

  const auto sales = MarketData::MarketSales(world);
  ASSERT_EQ(sales.size(), 2u);
  EXPECT_EQ(sales[0], (MarketSaleView{900, "g0", "equipment", "bow", 4, D("1"), D("10.5"), "c3"}));
  // A sale with only a kind is still listed, with zeros and empty strings for the rest.
  EXPECT_EQ(sales[1], (MarketSaleView{0, "", "resource", "", 0, D("0"), D("0"), ""}));
  EXPECT_EQ(sales[0].ToString(),
            "MarketSaleView { Tick = 900, ListingId = g0, Kind = equipment, Item = bow, Quality = 4, Amount = 1, "
            "UnitPrice = 10.50, SellerId = c3 }");
}

// Price decides first and by value, so 2.00 and 2 tie and the id puts "a" before "b". Ids compare
// character by character, not as numbers: "L10" precedes "L9" because '1' is below '9'.
TEST(MarketOrder, CheapestFirstThenIdsInOrdinalOrderStable) {
  const JsonElement world =
      World(R"("market":[{"id":"b","unitPrice":2.00},{"id":"a","unitPrice":2},{"id":"c","unitPrice":1.99},)"
            R"({"id":"L9","unitPrice":5},{"id":"L10","unitPrice":5.0},{"id":"a","unitPrice":7,"sold":1},)"
            R"({"id":"a","unitPrice":7,"sold":2},{"id":"B","unitPrice":7}])");
  const auto offers = MarketData::ResourceOffers(world);
  // Ordinal: "L10" before "L9", "B" (0x42) before "a" (0x61); equal keys keep document order.
  EXPECT_EQ(Ids(offers), (std::vector<std::string>{"c", "a", "b", "L10", "L9", "B", "a", "a"}));
  // Both entries have id "a" and price 7, so Sold is the only thing that shows which one came
  // first in the document.
  EXPECT_EQ(offers[6].Sold, Decimal(1));
  EXPECT_EQ(offers[7].Sold, Decimal(2));

  // "x0" has no price and reads as 0, which places it after -1 and before the two at 3. Among
  // those, "x1" comes before "x10" because it is a prefix of it.
  const auto gear = MarketData::GearOffers(
      World(R"("equipmentMarket":[{"id":"x2","price":-1},{"id":"x10","price":3},{"id":"x1","price":3},{"id":"x0"}])"));
  std::vector<std::string> ids;
  for (const auto& o : gear) ids.push_back(o.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"x2", "x0", "x1", "x10"}));
}

// Builds sales from pairs of amount and price, in list order, with the remaining members fixed.
std::vector<MarketSaleView> Sales(const std::vector<std::pair<const char*, const char*>>& amountsAndPrices) {
  std::vector<MarketSaleView> sales;
  std::int64_t tick = 100;
  for (const auto& [amount, price] : amountsAndPrices) {
    sales.push_back({tick, "", "resource", "timber", 0, D(amount), D(price), ""});
    tick -= 10;  // older and older: the last in the list still counts as the last
  }
  return sales;
}

// The average is the sum of amount times price over the sum of amounts: (2 * 3.00 + 1 * 6.00) / 3
// = 4.00. A total amount of zero or below gives no average, and neither does an overflow, unlike
// the arithmetic helpers, which saturate. The last price is reported whenever there is a sale,
// even one with amount 0.
TEST(MarketStatistics, VolumeWeightedAverageAndLastInListOrder) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> sales;
    std::optional<const char*> average;
    std::optional<const char*> last;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt, std::nullopt},
      {{{"2", "3.00"}, {"1", "6.00"}}, "4.00", "6.00"},
      {{{"0", "3.00"}, {"0", "5.00"}}, std::nullopt, "5.00"},
      {{{"1", "1"}, {"2", "2"}}, "1.6666666666666666666666666667", "2"},
      {{{"-1", "3"}}, std::nullopt, "3"},
      // Sums beyond the decimal's range give no average, but the last price.
      {{{"79228162514264337593543950335", "2"}, {"1", "1"}}, std::nullopt, "1"},
  };
  for (const Case& c : cases) {
    const PriceStatistics stats = MarketData::PriceStats(Sales(c.sales));
    // Presence must agree before either side is dereferenced, so this has to stop the test on a
    // mismatch.
    ASSERT_EQ(stats.Average.has_value(), c.average.has_value());
    if (c.average) {
      // Comparing text checks the digits too: 4.00 must not come out as 4.
      EXPECT_EQ(stats.Average->ToString(), *c.average);
    }
    ASSERT_EQ(stats.Last.has_value(), c.last.has_value());
    if (c.last) {
      EXPECT_EQ(stats.Last->ToString(), *c.last);
    }
  }
}

// A subject is either a resource or a gear category. For a resource, kind and item must both match
// exactly, so "Timber" and the kind "Resource" are left out. For a category, the equipment's
// template is mapped to its category first, which is how sale 7, equipment called "timber", ends
// up under tools.
TEST(MarketStatistics, SalesOfASubject) {
  const std::vector<MarketSaleView> sales = {
      {1, "1", "resource", "timber", 0, D("1"), D("1"), ""},  {2, "2", "equipment", "sword", 0, D("1"), D("1"), ""},
      {3, "3", "resource", "Timber", 0, D("1"), D("1"), ""},  {4, "4", "equipment", "shield", 0, D("1"), D("1"), ""},
      {5, "5", "Resource", "timber", 0, D("1"), D("1"), ""},  {6, "6", "equipment", "nothing", 0, D("1"), D("1"), ""},
      {7, "7", "equipment", "timber", 0, D("1"), D("1"), ""}, {8, "8", "resource", "timber", 0, D("1"), D("1"), ""},
  };
  // Every listing id is one digit, so the joined string shows both which sales were picked and in
  // what order: "18" means sales 1 and 8.
  const auto ids = [&](const char* subject) {
    std::string out;
    for (const auto& s : MarketData::SalesOf(sales, subject)) out += s.ListingId;
    return out;
  };
  EXPECT_EQ(ids("timber"), "18");
  EXPECT_EQ(ids("weapons"), "2");
  EXPECT_EQ(ids("off-hand"), "4");
  EXPECT_EQ(ids("tools"), "67");  // unknown templates are tools
  EXPECT_EQ(ids("iron"), "");
}

// 600 ticks make a minute and 36000 an hour, and parts are cut off, not rounded: 1199 is still 1
// MIN. Anything under a minute is NOW, and so is a sale later than the shown tick. Hours are the
// largest unit, so a full day reads 24 H.
TEST(MarketTexts, AgeCountsWholeSecondsFromTheShownTick) {
  struct Case {
    std::int64_t before;
    const char* text;
  };
  const std::vector<Case> cases = {{0, "NOW"},       {-50, "NOW"},      {599, "NOW"},   {600, "1 MIN"},
                                   {1199, "1 MIN"},  {35999, "59 MIN"}, {36000, "1 H"}, {863999, "23 H"},
                                   {864000, "24 H"}, {9, "NOW"}};
  for (const Case& c : cases) EXPECT_EQ(MarketData::Ago(100000 - c.before, 100000), c.text) << c.before;
}

// Ties move away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13. The decimal
// holds 2.675 exactly, so it is a true tie and becomes 2.68. A negative that rounds to zero loses
// its sign, and large values get no group separators.
TEST(MarketTexts, PricesHaveTwoDecimalsRoundedHalfAwayFromZero) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"0", "0.00"},      {"7", "7.00"},         {"2", "2.00"},
      {"0.125", "0.13"},  {"1234.5", "1234.50"}, {"-0.125", "-0.13"},
      {"-0.001", "0.00"}, {"2.675", "2.68"},     {"100000000", "100000000.00"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(MarketData::Price(D(value)), text) << value;
}

// Tools is also the category for whatever isn't recognised, including an empty id and "Sword" with
// the wrong case, so a result of tools doesn't prove that the template exists.
TEST(MarketSubjects, GearCategoriesOfTemplates) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"sword", "weapons"},   {"pike", "weapons"},         {"bow", "weapons"},         {"crossbow", "weapons"},
      {"shield", "off-hand"}, {"leather-armor", "armor"},  {"charm", "accessory"},     {"logging-axe", "tools"},
      {"medic-kit", "tools"}, {"starter-weapon", "tools"}, {"no-such-thing", "tools"}, {"", "tools"},
      {"Sword", "tools"},
  };
  for (const auto& [id, category] : cases) EXPECT_EQ(MarketData::GearCategory(id), category) << id;
  EXPECT_TRUE(MarketData::IsMarketResource("medical"));
  EXPECT_FALSE(MarketData::IsMarketResource("gold"));
  EXPECT_TRUE(MarketData::IsGearCategory("tools"));
  EXPECT_FALSE(MarketData::IsGearCategory("timber"));
  EXPECT_EQ(MarketData::ResourceArt("iron"), "resources/iron.png");
  EXPECT_EQ(MarketData::GearArt("sword"), "equipment/sword.png");
}

// Starts from a tradable sword and changes one thing per case. Wear has to be below 100;
// not-a-number fails that comparison and so blocks the trade. For a troop's starter the presence
// of the id counts, not its content.
TEST(MarketSubjects, WhatMayBeTraded) {
  using Item = Quorvane::Domain::EquipmentItem;
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert.
    void (*change)(Item&);
    bool tradable;
  };
  const std::vector<Case> cases = {
      {"a plain sword", [](Item&) {}, true},
      {"for home use only", [](Item& i) { i.HomeUseOnly = true; }, false},
      {"a troop's starter", [](Item& i) { i.StarterForTroopId = "t1"; }, false},
      {"a starter template", [](Item& i) { i.TemplateId = "starter-weapon"; }, false},
      {"a starter- id of no template", [](Item& i) { i.TemplateId = "starter-anything"; }, false},
      {"worn out at exactly 100", [](Item& i) { i.PermanentWear = 100; }, false},
      {"wear just below 100", [](Item& i) { i.PermanentWear = 99.9; }, true},
      {"wear not a number", [](Item& i) { i.PermanentWear = std::nan(""); }, false},
      {"no such template", [](Item& i) { i.TemplateId = "no-such-thing"; }, false},
      {"an empty starter id counts as a starter", [](Item& i) { i.StarterForTroopId = ""; }, false},
  };
  for (const Case& c : cases) {
    // A fresh item for each case keeps one change from leaking into the next.
    Item item;
    item.TemplateId = "sword";
    c.change(item);
    EXPECT_EQ(MarketData::GearTradable(item), c.tradable) << c.what;
  }
}

// Only the exact texts "Preparation" and "Defeated" stop trading. Every other phase tried here
// allows it, including "preparation" in lower case.
TEST(MarketSubjects, TradingOutsidePreparationAndDefeat) {
  Quorvane::Domain::CompanyState state;
  const std::vector<std::pair<const char*, bool>> cases = {
      {"Preparation", false}, {"Defeated", false},  {"Setup", true},      {"Defending", true},
      {"FinalStand", true},   {"Recovering", true}, {"preparation", true}};
  for (const auto& [phase, trading] : cases) {
    state.Phase = phase;
    EXPECT_EQ(MarketData::Trading(state), trading) << phase;
  }
}

// A recipe's name goes before the template's. A recipeId of the wrong kind is ignored, a template
// without a known name shows its id, and a null one gives an empty text.
TEST(GearListingTexts, NameAttributesAndAffixes) {
  const auto listing = [](const char* json) { return JsonElement::Parse(json); };
  EXPECT_EQ(MarketData::OfferName(listing(R"({"templateId":"sword"})")), "Arming sword");
  EXPECT_EQ(MarketData::OfferName(listing(R"({"templateId":"pike","recipeId":"ash-pike"})")), "Ash-shaft pike");
  EXPECT_EQ(MarketData::OfferName(listing(R"({"templateId":"pike","recipeId":7})")), "Infantry pike");
  EXPECT_EQ(MarketData::OfferName(listing(R"({"templateId":"odd-thing"})")), "odd-thing");
  EXPECT_EQ(MarketData::OfferName(listing(R"({"templateId":null})")), "");

  EXPECT_EQ(MarketData::OfferAttributes(listing(R"({"templateId":"sword"})")), "");
  // A maximum durability of 100 and a handling of 0 produce no text, just as if the members were
  // missing.
  EXPECT_EQ(MarketData::OfferAttributes(listing(R"({"maxDurability":100,"handling":0})")), "");
  EXPECT_EQ(MarketData::OfferAttributes(listing(R"({"maxDurability":"120","protection":"0.4"})")), "");
  EXPECT_EQ(MarketData::OfferAttributes(listing(R"({"maxDurability":120})")), "MAX DURABILITY 120");
  // Handling and weight reduction are fractions shown as percentages, 0.05 as +5% and 0.1 as -10%,
  // while protection is shown as a plain number with two decimals.
  EXPECT_EQ(MarketData::OfferAttributes(listing(R"({"handling":0.05,"protection":0.4,"weightReduction":0.1})")),
            "HANDLING +5% ATTACK SPEED, PROTECTION +0.40 ARMOR, WEIGHT -10%");

  // An affix needs both members and a numeric value. A null id is present and reads as an empty
  // string, so that affix stays, while one with no id at all is dropped, as are a missing value, a
  // value given as a string, and an entry that is no object.
  const auto affixes = MarketData::OfferAffixes(
      listing(R"({"affixes":[{"id":"keen","value":0.4},{"id":null,"value":1},{"value":2},{"id":"warded"},)"
              R"({"id":"warded","value":"0.2"},3,{"id":"durable","value":0.1}]})"));
  const std::vector<std::pair<std::string, double>> expected = {{"keen", 0.4}, {"", 1}, {"durable", 0.1}};
  EXPECT_EQ(affixes, expected);
  EXPECT_TRUE(MarketData::OfferAffixes(listing(R"({"affixes":{"id":"keen","value":1}})")).empty());
}

// Overflow stops at the limit with the sign of the true result, so max times -2 gives -max.
// Dividing by 0.1 multiplies by ten and can overflow too. Division by zero gives 0, not the limit.
TEST(MarketArithmetic, ResultsBeyondTheDecimalRangeSaturate) {
  const Decimal max = Decimal::MaxValue();
  EXPECT_EQ(MarketData::Add(max, Decimal(1)), max);
  EXPECT_EQ(MarketData::Sub(-max, Decimal(1)), -max);
  EXPECT_EQ(MarketData::Mul(max, Decimal(-2)), -max);
  EXPECT_EQ(MarketData::Div(max, D("0.1")), max);
  EXPECT_EQ(MarketData::Div(Decimal(5), Decimal(0)), Decimal(0));
  // Within range the digits follow decimal multiplication: one decimal place times none keeps one,
  // hence 10.0.
  EXPECT_EQ(MarketData::Mul(D("2.5"), D("4")).ToString(), "10.0");
}

}  // namespace
}  // namespace Brindlemoor::Testing
