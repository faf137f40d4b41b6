// The test server's exchange: a few companies' resource and gear listings and
// a day of sales, enough for every column of the market's BROWSE view.
#include "TestServerMarket.h"

namespace Brindlemoor::Testing {

namespace {

// A day of sales, oldest first: how many ticks before now, then the sale.
struct SaleAt {
  // Subtracted from the tick given to MarketWorldMembers, so a sale keeps its age however far the
  // server's clock has run: at tick 100000, S1 is dated 70000 and S7 99700.
  std::int64_t Ago;
  const char* ListingId;
  const char* Kind;
  const char* Item;
  // Written for both kinds of sale; the resource rows carry 0.
  int Quality;
  // Amount and UnitPrice are text because they go into the JSON unquoted, exactly as typed. Each
  // must be a valid JSON number. Kept as text, "1.80" stays 1.80, where std::to_string of a double
  // would write 1.800000.
  const char* Amount;
  const char* UnitPrice;
  const char* SellerId;
};
// Rows are written in table order and nothing sorts them later, so a new sale belongs where its
// Ago keeps the column falling.
constexpr SaleAt Sales[] = {
    {30000, "S1", "resource", "timber", 0, "20", "1.80", "c21"},
    {21000, "S2", "equipment", "sword", 6, "1", "12.00", "c22"},
    {18000, "S3", "resource", "timber", 0, "5", "2.20", "c22"},
    {9000, "S4", "resource", "iron", 0, "6", "4.10", "c21"},
    {6000, "S5", "equipment", "bow", 4, "1", "10.50", "c23"},
    {2400, "S6", "resource", "timber", 0, "12", "1.95", "c23"},
    {300, "S7", "resource", "timber", 0, "3", "2.10", "c1"},
};

}  // namespace

// Appends three members to one string. Only "marketSales" depends on ticks; the two listing arrays
// are the same in every document.
std::string MarketWorldMembers(std::int64_t ticks) {
  std::string out;
  // L1 spells out a null "buyerId" and a false "cancelled", while L2 to L6 leave both out, so a
  // reader of this document meets both forms of an open listing. L7 has a buyer and L8 is
  // cancelled.
  out +=
      ",\"market\":["
      "{\"id\":\"L1\",\"sellerId\":\"c21\",\"sellerName\":\"The Ash Guard\",\"resource\":\"timber\",\"amount\":30,"
      "\"unitPrice\":2.00,\"sold\":0,\"buyerId\":null,\"cancelled\":false},"
      "{\"id\":\"L2\",\"sellerId\":\"c22\",\"sellerName\":\"Northmarch Wardens\",\"resource\":\"timber\","
      "\"amount\":12.5,\"unitPrice\":2.40,\"sold\":3},"
      "{\"id\":\"L3\",\"sellerId\":\"c1\",\"sellerName\":\"The Lantern Company\",\"resource\":\"timber\",\"amount\":8,"
      "\"unitPrice\":3.10,\"sold\":4},"
      "{\"id\":\"L4\",\"sellerId\":\"c21\",\"sellerName\":\"The Ash Guard\",\"resource\":\"iron\",\"amount\":20,"
      "\"unitPrice\":4.50,\"sold\":0},"
      "{\"id\":\"L5\",\"sellerId\":\"c23\",\"sellerName\":\"Greyfen Stewards\",\"resource\":\"food\",\"amount\":50,"
      "\"unitPrice\":0.80,\"sold\":10},"
      "{\"id\":\"L6\",\"sellerId\":\"c22\",\"sellerName\":\"Northmarch Wardens\",\"resource\":\"medical\","
      "\"amount\":5.5,\"unitPrice\":6.00,\"sold\":0},"
      "{\"id\":\"L7\",\"sellerId\":\"c23\",\"sellerName\":\"Greyfen Stewards\",\"resource\":\"timber\",\"amount\":40,"
      "\"unitPrice\":1.50,\"sold\":0,\"buyerId\":\"c22\"},"
      "{\"id\":\"L8\",\"sellerId\":\"c23\",\"sellerName\":\"Greyfen Stewards\",\"resource\":\"timber\",\"amount\":10,"
      "\"unitPrice\":1.20,\"sold\":0,\"cancelled\":true}"
      "]";
  // The optional fields vary on purpose of coverage: only G1 has "maxDurability" and "affixes",
  // only G2 a "recipeId" beside its template, and G5 to G8 omit "exceptional" and "permanentWear".
  // G8 is the one with a buyer.
  out +=
      ",\"equipmentMarket\":["
      "{\"id\":\"G1\",\"sellerId\":\"c21\",\"sellerName\":\"The Ash Guard\",\"templateId\":\"sword\",\"price\":14.00,"
      "\"quality\":12,\"exceptional\":false,\"durability\":87,\"maxDurability\":120,\"permanentWear\":3.5,"
      "\"handling\":0.05,\"affixes\":[{\"id\":\"keen\",\"value\":0.4}]},"
      "{\"id\":\"G2\",\"sellerId\":\"c22\",\"sellerName\":\"Northmarch Wardens\",\"templateId\":\"pike\","
      "\"recipeId\":\"ash-pike\",\"price\":18.50,\"quality\":20,\"exceptional\":true,\"durability\":100,"
      "\"permanentWear\":0},"
      "{\"id\":\"G3\",\"sellerId\":\"c23\",\"sellerName\":\"Greyfen Stewards\",\"templateId\":\"bow\",\"price\":11.00,"
      "\"quality\":5,\"exceptional\":false,\"durability\":64.2,\"permanentWear\":12},"
      "{\"id\":\"G4\",\"sellerId\":\"c1\",\"sellerName\":\"The Lantern Company\",\"templateId\":\"crossbow\","
      "\"price\":21.00,\"quality\":8,\"exceptional\":false,\"durability\":92,\"permanentWear\":1},"
      "{\"id\":\"G5\",\"sellerId\":\"c22\",\"sellerName\":\"Northmarch Wardens\",\"templateId\":\"shield\","
      "\"price\":9.50,\"quality\":3,\"durability\":71,\"protection\":0.2},"
      "{\"id\":\"G6\",\"sellerId\":\"c21\",\"sellerName\":\"The Ash Guard\",\"templateId\":\"leather-armor\","
      "\"price\":12.25,\"quality\":0,\"durability\":55,\"weightReduction\":0.1},"
      "{\"id\":\"G7\",\"sellerId\":\"c23\",\"sellerName\":\"Greyfen Stewards\",\"templateId\":\"logging-axe\","
      "\"price\":7.00,\"quality\":2,\"durability\":98},"
      "{\"id\":\"G8\",\"sellerId\":\"c23\",\"sellerName\":\"Greyfen Stewards\",\"templateId\":\"sword\","
      "\"price\":5.00,\"quality\":1,\"durability\":40,\"buyerId\":\"c21\"}"
      "]";
  out += ",\"marketSales\":[";
  for (const SaleAt& sale : Sales) {
    // The address tells the first row from the rest, which works only while sale is a reference
    // into Sales. A copy would have an address of its own, and the array would open with a comma,
    // which is not valid JSON.
    if (&sale != Sales) out += ",";
    // The strings are joined in without escaping, so a table entry must not contain a quote or a
    // backslash.
    out += "{\"tick\":" + std::to_string(ticks - sale.Ago) + ",\"listingId\":\"" + sale.ListingId + "\",\"kind\":\"" +
           sale.Kind + "\",\"item\":\"" + sale.Item + "\",\"quality\":" + std::to_string(sale.Quality) +
           ",\"amount\":" + sale.Amount + ",\"unitPrice\":" + sale.UnitPrice + ",\"sellerId\":\"" + sale.SellerId +
           "\"}";
  }
  out += "]";
  return out;
}

}  // namespace Brindlemoor::Testing
