// The LEGACY view: each purchase's status and whether it can be bought, the
// boosts and recent purchases moving with each other, and the trophy hall's
// display limit, benefits, footer and pages.
#include <string>
#include <vector>

#include "FrontTestSupport.h"
#include "Quorvane.Content/ValorContent.h"
#include "Quorvane.Domain/ValorSystem.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Domain::ActiveBoost;
using Quorvane::Domain::Trophy;
using Quorvane::Domain::ValorReceipt;

// Opens the LEGACY view and checks it in two ways: purchase statuses are asked of the screen
// directly, while boosts, receipts and trophies are put in the company's state and read back from
// drawn frames. Orders are observed but not carried out, so a test changes the state itself where
// a later step needs the result. Several steps build on what an earlier one left in the state,
// which makes their order matter.
class LegacyTest : public FrontTest {
 protected:
  // The base set-up comes first because the front screen has to exist before its view can be
  // switched.
  void SetUp() override {
    FrontTest::SetUp();
    front().LegacyOpen = true;
  }
  // Takes the cost from the same state as the status, so the level already bought is reflected in
  // both. The id must name a known purchase, as the lookup result is used unchecked.
  std::pair<std::string, bool> Status(const std::string& id) {
    const auto& purchase = *Quorvane::Content::ValorContent::Purchases().TryGet(id);
    return FrontScreen::PurchaseStatus(game->Screens(), *game->State, purchase,
                                       Quorvane::Domain::ValorSystem::NextCost(*game->State, purchase));
  }
  // Boosts store the tick at which they end, so a negative count gives one that is already over.
  void Boost(const std::string& id, std::int64_t ticksLeft) {
    auto boost = Ref<ActiveBoost>::New();
    boost.Mut().Id = id;
    boost.Mut().UntilTick = game->ShownTick + ticksLeft;
    state().Legacy.Mut().Boosts.Add(boost);
  }
  Ref<Trophy> AddTrophy(const std::string& id, bool displayed, const std::string& templateId = "pike") {
    auto trophy = Ref<Trophy>::New();
    trophy.Mut().Id = id;
    trophy.Mut().Displayed = displayed;
    trophy.Mut().BenefitId = "guard";
    trophy.Mut().Item.Mut().TemplateId = templateId;
    // Bound by reference so that a list created for a null one is stored in the state and not in a
    // local copy.
    auto& all = state().Legacy.Mut().Trophies;
    if (all.IsNull()) all = Quorvane::Core::List<Ref<Trophy>>::New();
    all.Add(trophy);
    return trophy;
  }
};

TEST_F(LegacyTest, PurchaseStatus) {
  struct Case {
    std::string Purchase;
    std::function<void(CompanyState&)> Set;
    std::string Status;
    bool Allowed;
  };
  // The rebuild bundle needs a setback, such as one final stand won, and is spent once its stored
  // generation equals the company's. Lore names its level in front of the reason: at level 1 the
  // next costs 6 valor, so 5 fall short, while 5 suffice at level 0.
  const std::vector<Case> cases{
      {"rebuild-bundle", [](CompanyState& s) { s.Valor = 10; }, "AFTER A SETBACK", false},
      {"rebuild-bundle",
       [](CompanyState& s) {
         s.Valor = 10;
         s.FinalStand.Mut().StandsWon = 1;
       },
       "AVAILABLE", true},
      {"rebuild-bundle",
       [](CompanyState& s) {
         s.Valor = 10;
         s.Generation = 2;
         s.Legacy.Mut().BundleGeneration = 2;
       },
       "USED THIS GENERATION", false},
      {"rebuild-bundle",
       [](CompanyState& s) {
         s.Generation = 1;
         s.FinalStand.Mut().Active = true;
       },
       "FINAL STAND", false},
      {"rebuild-bundle", [](CompanyState& s) { s.Phase = "Defeated"; }, "HOME LOST", false},
      {"production-boost", [](CompanyState& s) { s.Phase = "Defeated"; }, "HOME LOST", false},
      {"production-boost", [](CompanyState& s) { s.Valor = 1; }, "NEED 2 VALOR", false},
      {"production-lore",
       [](CompanyState& s) {
         s.Valor = 5;
         s.Legacy.Mut().Upgrades.Set("production-lore", 1);
       },
       "LEVEL 1/2 / NEED 6 VALOR", false},
      {"production-lore", [](CompanyState& s) { s.Valor = 5; }, "LEVEL 0/2 / AVAILABLE", true},
      {"production-lore", [](CompanyState& s) { s.Legacy.Mut().Upgrades.Set("production-lore", 2); },
       "LEVEL 2/2 COMPLETE", false},
  };
  for (const Case& c : cases) {
    game->State = Ref<CompanyState>::New();
    // Set before the case's own change, so a case can still turn the phase to Defeated.
    state().Phase = "Defending";
    c.Set(state());
    EXPECT_EQ(Status(c.Purchase), std::make_pair(c.Status, c.Allowed)) << c.Purchase << " " << c.Status;
  }

  // A running boost cannot be bought again until it ends.
  state().Valor = 50;
  // Sixty-five minutes at 600 ticks a minute, which is the 39000 used in the expected text.
  Boost("production-boost", 65 * 600);
  EXPECT_EQ(Status("production-boost"),
            std::make_pair("ACTIVE " + game->Screens().Hours(game->ShownTick + 39000), false));
  // The button names the cost only while a level is left; the status colour follows.
  const auto texts = Front();
  EXPECT_TRUE(Find(texts, "PRODUCTION LORE"));
  EXPECT_EQ(Find(texts, "LEVEL 2/2 COMPLETE")->Color, C::Accent);
  EXPECT_EQ(Find(texts, "AVAILABLE")->Color, C::Good);
}

TEST_F(LegacyTest, BoostsAndRecentPurchases) {
  for (int i = 0; i < 6; ++i) {
    // Levels alternate 1, 2, 1, 2, 1, 2 from oldest to newest. Level 1 is drawn without a suffix
    // and level 2 as L2, and the stored generation 1 is shown as G2.
    state().Legacy.Mut().History.Add(Ref<ValorReceipt>::New(ValorReceipt(0, 1, "production-boost", 1 + i % 2, 30)));
  }
  struct Case {
    int Boosts;
    int HeadingY;
    int Listed;
  };
  // The word NONE takes the line of the first boost, so none and one give the same heading. Each
  // further boost moves it down 21 and costs one receipt: 661, 682, 703 with 4, 3, 2 listed.
  for (const Case& c : std::vector<Case>{{0, 661, 4}, {1, 661, 4}, {2, 682, 3}, {3, 703, 2}}) {
    state().Legacy.Mut().Boosts = Quorvane::Core::List<Ref<ActiveBoost>>::New();
    for (int i = 0; i < c.Boosts; ++i) Boost("recovery-boost", 6000);
    Boost("training-boost", -1);  // ended: not listed
    const auto texts = Front();
    EXPECT_EQ(Find(texts, "RECENT PURCHASES")->Y, c.HeadingY) << c.Boosts;
    int listed = 0;
    // Compares the beginning, so receipts with and without a level suffix both count.
    for (const Shown& s : texts) listed += s.Text.starts_with("G2 WORKSITE DRIVE") ? 1 : 0;
    EXPECT_EQ(listed, c.Listed) << c.Boosts;
    EXPECT_EQ(Has(texts, "NONE"), c.Boosts == 0);
  }
  // Three boosts are still running, so two receipts fit: the newest at level 2 and the one before
  // it at level 1.
  const auto texts = Front();
  EXPECT_TRUE(Has(texts, "G2 WORKSITE DRIVE L2 / 30 V"));  // the newest first
  EXPECT_TRUE(Has(texts, "G2 WORKSITE DRIVE / 30 V"));
}

TEST_F(LegacyTest, TrophyDisplayLimitBenefitsAndPages) {
  front().TrophiesOpen = true;
  auto texts = Front();
  EXPECT_TRUE(Has(texts, "NO TROPHIES YET."));
  EXPECT_TRUE(Has(texts, "NONE"));

  // Three fill the display. The sword is stored and adds nothing to the benefit, which stays at 3%
  // for the three shown.
  for (int i = 0; i < 3; ++i) AddTrophy("d" + std::to_string(i), true);
  AddTrophy("s0", false, "sword");
  texts = Front();
  EXPECT_TRUE(Has(texts, "4 TROPHIES / 3 OF 3 ON DISPLAY / KEPT BY EVERY FUTURE COMPANY"));
  EXPECT_TRUE(Find(texts, "BATTLE HONOURS 3%"));
  EXPECT_TRUE(Find(texts, "THE DISPLAY IS FULL: STOW ONE TO SWAP. EXCEPTIONAL ITEMS"));
  EXPECT_FALSE(TryFront("front.trophy.display.s0").Sent);
  const auto stow = TryFront("front.trophy.stow.d1");
  ASSERT_TRUE(stow.Sent);
  EXPECT_EQ(stow.Sent->Type, "stow-trophy");
  // The trophy's id travels in the order's value.
  EXPECT_EQ(stow.Sent->Value, "d1");

  // Frees a place by hand, because the stow order above was only recorded. The sword can then be
  // displayed.
  state().Legacy.Mut().Trophies[0].Mut().Displayed = false;
  const auto display = TryFront("front.trophy.display.s0");
  ASSERT_TRUE(display.Sent);
  EXPECT_EQ(display.Sent->Type, "display-trophy");
  EXPECT_EQ(display.Sent->Value, "s0");

  // A place is free at this point, so it is the final stand that refuses the display order, and it
  // refuses stowing as well.
  state().FinalStand.Mut().Active = true;
  texts = Front();
  EXPECT_TRUE(Find(texts, "DISPLAYS ARE LOCKED DURING A FINAL STAND. "));
  EXPECT_FALSE(TryFront("front.trophy.display.s0").Sent);
  EXPECT_FALSE(TryFront("front.trophy.stow.d1").Sent);
  state().FinalStand.Mut().Active = false;

  // Seven stored make two pages, the oldest on the second.
  state().Legacy.Mut().Trophies = Quorvane::Core::List<Ref<Trophy>>::New();
  // Added oldest first and listed newest first: a page holds six, so t6 to t1 fill the first and
  // t0 is left for the second.
  for (int i = 0; i < 7; ++i) AddTrophy("t" + std::to_string(i), false);
  Front();
  EXPECT_TRUE(Control("front.trophy.display.t6"));
  EXPECT_FALSE(Control("front.trophy.display.t0"));
  ClickControl("front.trophy.next");
  Front();
  // The frame before handles the click; this one reads the page it led to.
  texts = Front();
  EXPECT_EQ(front().TrophyPage, 1);
  EXPECT_TRUE(Has(texts, "PAGE 2/2"));
  EXPECT_TRUE(Control("front.trophy.display.t0"));
  // Displaying the last of a page moves the view back to the last page there is.
  state().Legacy.Mut().Trophies[0].Mut().Displayed = true;
  Front();
  EXPECT_EQ(front().TrophyPage, 0);
}

}  // namespace
}  // namespace Brindlemoor::Testing
