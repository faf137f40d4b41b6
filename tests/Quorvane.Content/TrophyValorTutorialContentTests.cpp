/*
 * Checks the trophy, valor and tutorial tables against literal figures and against the tables they
 * refer to. Two small helpers act as the tables' users: BenefitOf finds the benefit for an item
 * template, and NextPrice reads a purchase's cost list at a given level. The tests then look for
 * agreement between tables, such as benefit templates that exist in the equipment content and
 * starter jobs that have the right career in GameContent::Jobs(). Table order counts throughout,
 * because key lists are compared as sequences.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Content/TrophyContent.h"
#include "Quorvane.Content/TutorialContent.h"
#include "Quorvane.Content/ValorContent.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using namespace Quorvane::Core::Literals;
using ContentTests::Contains;
using ContentTests::Keys;

// The benefit a retired item of the template counts towards, or "" for none.
std::string BenefitOf(const std::string& templateId) {
  // The first match wins. That is enough only while a template belongs to a single benefit, which
  // the TrophyContent test checks separately.
  for (const auto& [id, benefit] : TrophyContent::Benefits())
    if (Contains(benefit.Templates, templateId)) return id;
  return "";
}

// The price of the next purchase at the given level (bundles and boosts stay at
// level 0); none once every level is bought.
std::optional<std::int32_t> NextPrice(const std::string& purchaseId, std::size_t level) {
  // The id must be in the table, since the pointer is dereferenced unchecked.
  const ValorPurchase& purchase = *ValorContent::Purchases().TryGet(purchaseId);
  // Only upgrades climb through their cost list. Anything else can be bought again at its first
  // price, so rebuild-bundle at level 5 still costs 4.
  if (purchase.Kind != "upgrade") level = 0;
  // The level counts what is already bought and so is the index of the next price. For costs [4,
  // 6], level 0 gives 4, level 1 gives 6, and level 2 is past the end and gives none.
  if (level >= purchase.Costs.Count()) return std::nullopt;
  return purchase.Costs[level];
}

TEST(TrophyContent, BenefitsByTemplate) {
  const auto& benefits = TrophyContent::Benefits();
  EXPECT_EQ(Keys(benefits), (std::vector<std::string>{"guard", "industry", "mending", "mentorship"}));
  EXPECT_EQ(benefits.TryGet("mending")->ToString(),
            "TrophyBenefit { Id = mending, Name = Healer's keepsake, Power = 0.05, Templates = [medic-kit, "
            "nursing-kit], Summary = +5% NATURAL REST HEALING. }");
  EXPECT_EQ(benefits.TryGet("guard")->Summary, "-1% DAMAGE TAKEN BY COMPANY TROOPS.");
  EXPECT_EQ(benefits.TryGet("mentorship")->Power, 0.03);
  EXPECT_FALSE(benefits.Contains("valor"));

  struct Case {
    const char* templateId;
    const char* benefit;
  };
  // Has a template for each of the four benefits, then some that count towards none. The
  // capitalised Shield shows that template ids are matched by exact case.
  const Case cases[] = {{"shield", "guard"},
                        {"smith-tools", "mentorship"},
                        {"carrying-frame", "industry"},
                        {"nursing-kit", "mending"},
                        {"crossbow", ""},
                        {"focus", ""},
                        {"starter-weapon", ""},
                        {"starter-tool", ""},
                        {"Shield", ""}};
  for (const Case& c : cases) EXPECT_EQ(BenefitOf(c.templateId), c.benefit) << c.templateId;

  // Every template named is a real one, and belongs to one benefit only.
  std::multiset<std::string> named;
  // A multiset keeps repeats, so a template named twice, in one benefit or in two, shows as a
  // count above 1. A plain set would swallow it.
  for (const auto& [id, benefit] : benefits) named.insert(benefit.Templates.begin(), benefit.Templates.end());
  for (const auto& templateId : named) {
    EXPECT_TRUE(EquipmentContent::Templates().Contains(templateId)) << templateId;
    EXPECT_EQ(named.count(templateId), 1u) << templateId;
  }
  // The size includes repeats, so together with the counts of 1 above it means 15 different
  // templates.
  EXPECT_EQ(named.size(), 15u);
}

TEST(ValorContent, PurchasesAndTheirPrices) {
  const auto& purchases = ValorContent::Purchases();
  const std::vector<std::string> ids = Keys(purchases);
  EXPECT_EQ(ids,
            (std::vector<std::string>{"rebuild-bundle", "production-boost", "training-boost", "recovery-boost",
                                      "production-lore", "fallback-stores", "instruction-seat", "hardened-veterans"}));
  EXPECT_EQ(purchases.TryGet("production-lore")->ToString(),
            "ValorPurchase { Id = production-lore, Name = Production lore, Kind = upgrade, Costs = [4, 6], "
            "Power = 0.05, DurationTicks = 0, Summary = +5% WORKSITE OUTPUT PER LEVEL, EVERY GENERATION. }");
  EXPECT_EQ(purchases.TryGet("training-boost")->Summary,
            "JOB TRAINING AND COURSES STARTED WITHIN 2 HOURS TAKE 33% LESS TIME.");
  EXPECT_EQ(purchases.TryGet("hardened-veterans")->Power, 0.04);

  struct Case {
    const char* purchase;
    std::size_t level;
    std::optional<std::int32_t> price;
  };
  // Steps each kind of purchase past its first price: production-lore runs out after two levels
  // and instruction-seat after one, while the bundle and the boost keep their price.
  const Case cases[] = {{"production-lore", 0, 4},
                        {"production-lore", 1, 6},
                        {"production-lore", 2, std::nullopt},
                        {"instruction-seat", 0, 6},
                        {"instruction-seat", 1, std::nullopt},
                        {"rebuild-bundle", 0, 4},
                        {"rebuild-bundle", 5, 4},
                        {"recovery-boost", 3, 1},
                        {"hardened-veterans", 1, 8}};
  // Compares optionals, so having no price left differs from any number, including a price of 0.
  for (const Case& c : cases) EXPECT_EQ(NextPrice(c.purchase, c.level), c.price) << c.purchase << " " << c.level;

  // Bundles and boosts in one column, upgrades in the other, each in table order.
  std::vector<std::string> left;
  std::vector<std::string> right;
  // Holds addresses of the lists' storage, not their contents, since two purchases may well have
  // the same prices.
  std::set<const void*> costLists;
  for (const auto& [id, purchase] : purchases) {
    (purchase.Kind == "upgrade" ? right : left).push_back(id);
    EXPECT_TRUE(purchase.Kind == "bundle" || purchase.Kind == "boost" || purchase.Kind == "upgrade") << id;
    // Comparing the two truth values checks both directions: a boost must have a duration, and a
    // bundle or upgrade must have none.
    EXPECT_EQ(purchase.DurationTicks > 0, purchase.Kind == "boost") << id;
    // NextPrice relies on this, as an empty list would leave a bundle or boost without a price at
    // level 0.
    EXPECT_FALSE(purchase.Costs.empty()) << id;
    EXPECT_TRUE(costLists.insert(&purchase.Costs.Items()).second) << id;  // a Costs list of its own
  }
  // Holds only while the table lists its four bundles and boosts before its four upgrades. An
  // upgrade inserted among the first four breaks both comparisons.
  EXPECT_EQ(left, (std::vector<std::string>(ids.begin(), ids.begin() + 4)));
  EXPECT_EQ(right, (std::vector<std::string>(ids.begin() + 4, ids.end())));
  EXPECT_EQ(purchases.TryGet("production-boost")->DurationTicks, 72000);  // two hours
  // By the two-hour figure above, 72000 ticks over 7200 seconds is 10 ticks a second, which makes
  // this boost last one hour.
  EXPECT_EQ(purchases.TryGet("recovery-boost")->DurationTicks, 36000);
}

TEST(ValorContent, StockTables) {
  // Food, gold, timber and iron agree with the summaries of the rebuild bundle and fallback stores.
  const auto& bundle = ValorContent::BundleStock();
  EXPECT_EQ(Keys(bundle), (std::vector<std::string>{"food", "gold", "timber", "iron", "medical"}));
  // Amounts are compared by value here, so the scale they are written with does not matter.
  EXPECT_EQ(*bundle.TryGet("food"), 150_m);
  EXPECT_EQ(*bundle.TryGet("gold"), 200_m);
  EXPECT_EQ(*bundle.TryGet("timber"), 120_m);
  EXPECT_EQ(*bundle.TryGet("iron"), 40_m);
  EXPECT_EQ(*bundle.TryGet("medical"), 160_m);
  const auto& fallback = ValorContent::FallbackStockPerLevel();
  // Both stock tables must list the same resources in the same order.
  EXPECT_EQ(Keys(fallback), Keys(bundle));
  EXPECT_EQ(*fallback.TryGet("food"), 25_m);
  EXPECT_EQ(*fallback.TryGet("gold"), 50_m);
  EXPECT_EQ(*fallback.TryGet("timber"), 25_m);
  EXPECT_EQ(*fallback.TryGet("iron"), 10_m);
  EXPECT_EQ(*fallback.TryGet("medical"), 20_m);
}

TEST(TutorialContent, StepsAndStarters) {
  const auto& steps = TutorialContent::Steps();
  // A fatal check, because steps[4] below would be out of range in a shorter list.
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps.front(), std::make_pair(std::string("found"), std::string("Found your company")));
  EXPECT_EQ(steps[4], std::make_pair(std::string("load-medic"), std::string("Fill the medic's pouch")));
  EXPECT_EQ(steps.back(), std::make_pair(std::string("advance"), std::string("Advance beyond zone 0")));
  std::set<std::string> stepIds;
  // insert reports false in second when the id is already there, so a repeated step id is named in
  // the failure.
  for (const auto& [id, title] : steps) EXPECT_TRUE(stepIds.insert(id).second) << id;

  EXPECT_EQ(TutorialContent::StarterSoldiers(),
            (std::vector<std::string>{"shield-bearer", "pikeman", "archer", "field-medic"}));
  EXPECT_EQ(TutorialContent::StarterWorkers(),
            (std::vector<std::string>{"builder", "farmer", "lumberjack", "miner", "supply-runner", "forge-artisan"}));
  for (const auto& job : TutorialContent::StarterSoldiers()) {
    // Ties the starter list to the job table: an id missing there would crash on the null pointer,
    // and one with the other career fails.
    EXPECT_EQ(GameContent::Jobs().TryGet(job)->Career, "Military") << job;
  }
  for (const auto& job : TutorialContent::StarterWorkers()) {
    EXPECT_EQ(GameContent::Jobs().TryGet(job)->Career, "Economic") << job;
  }

  const auto& cells = TutorialContent::StarterCells();
  // Each starter soldier has a cell, in the same order as the list, so adding a soldier means
  // adding a cell too.
  EXPECT_EQ(Keys(cells), TutorialContent::StarterSoldiers());
  EXPECT_EQ(*cells.TryGet("shield-bearer"), 0);
  EXPECT_EQ(*cells.TryGet("pikeman"), 3);
  EXPECT_EQ(*cells.TryGet("archer"), 6);
  EXPECT_EQ(*cells.TryGet("field-medic"), 7);
  EXPECT_FALSE(cells.Contains("builder"));
  EXPECT_FALSE(cells.Contains("Archer"));
}

}  // namespace
