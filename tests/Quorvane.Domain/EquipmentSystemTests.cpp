// EquipmentSystem's item queries over the real equipment and curriculum tables.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/EquipmentSystem.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Ref;
using Core::Text;
using Domain::EquipmentAffix;
using Domain::EquipmentBonuses;
using Domain::EquipmentItem;
using Domain::EquipmentState;
using Domain::EquipmentSystem;

Ref<EquipmentAffix> Affix(const char* id, double value) {
  auto affix = Ref<EquipmentAffix>::New();
  affix.Mut().Id = id;
  affix.Mut().Value = value;
  return affix;
}

// A functional item worn by troop "t1" (unless changed afterwards).
Ref<EquipmentItem> Wear(EquipmentState& equipment, const char* templateId, const char* slot,
                        std::initializer_list<Ref<EquipmentAffix>> affixes = {}) {
  // The returned handle refers to the object already in the list, so a test can go on changing the
  // item, as in Wear(...).Mut().Quality = 20, and the equipment sees it.
  auto item = Ref<EquipmentItem>::New();
  EquipmentItem& it = item.Mut();
  it.TemplateId = templateId;
  it.SetLocation("Troop");
  it.SetTroopId("t1");
  it.Slot = slot;
  for (const auto& a : affixes) it.Affixes.Add(a);
  equipment.Items.Add(item);
  return item;
}

TEST(EquipmentSystem, ItemWeightClampsTheReduction) {
  struct Case {
    const char* templateId;
    double reduction;
    Core::Decimal weight;
  };
  // Weight is the template's weight times one minus the reduction, held between -0.5 and 0.9.
  // Leather armour weighs 8, so 0.25 gives 8 * 0.75 = 6 and -2 gives 8 * 1.5 = 12. Not-a-number
  // counts as no reduction, infinity as the upper limit, and an unknown template weighs nothing.
  const Case cases[] = {
      {"leather-armor", 0, 8_m},
      {"leather-armor", 0.25, 6_m},
      {"leather-armor", 1.5, 0.8_m},  // clamped to 0.9
      {"leather-armor", -2, 12_m},    // clamped to -0.5: heavier by half at most
      {"leather-armor", std::numeric_limits<double>::quiet_NaN(), 8_m},
      {"leather-armor", std::numeric_limits<double>::infinity(), 0.8_m},
      {"no-such-template", 0.25, 0_m},
  };
  for (const auto& c : cases) {
    EquipmentItem item;
    item.TemplateId = c.templateId;
    item.WeightReduction = c.reduction;
    EXPECT_EQ(EquipmentSystem::ItemWeight(item), c.weight) << c.templateId << " " << c.reduction;
  }
  EquipmentItem noTemplate;
  noTemplate.TemplateId = nullptr;
  EXPECT_EQ(EquipmentSystem::ItemWeight(noTemplate), 0_m);
}

TEST(EquipmentSystem, CompatibleJob) {
  struct Case {
    const char* templateId;
    Text job;
    bool compatible;
  };
  // A template without listed jobs fits everyone, even a null job. Otherwise the job must be
  // listed or share a discipline with a listed one; the recruit, having no curriculum, gets no
  // such match for the pike.
  const Case cases[] = {
      {"sword", "recruit", true},          // the recruit's template
      {"leather-armor", "recruit", true},  // no listed jobs
      {"pike", "recruit", false},          // a recruit has no curriculum
      {"pike", "pikeman", true},           // listed
      {"pike", "shield-bearer", true},     // same discipline as the listed pikeman
      {"crossbow", "archer", true},        // same discipline as the listed crossbowman
      {"sword", "farmer", false},          // another discipline
      {"sword", "no-such-job", false},    {"sword", Text(), false}, {"leather-armor", Text(), true},
  };
  for (const auto& c : cases) {
    const auto* tmpl = Content::EquipmentContent::Templates().TryGet(c.templateId);
    // Stops the test here, since the pointer is dereferenced on the next line.
    ASSERT_NE(tmpl, nullptr) << c.templateId;
    EXPECT_EQ(EquipmentSystem::CompatibleJob(*tmpl, c.job), c.compatible) << c.templateId << " " << c.job.Get();
  }
}

TEST(EquipmentSystem, IsBusyWithCraftsOrDeliveries) {
  EquipmentState equipment;
  auto craft = Ref<Domain::CraftOrder>::New();
  craft.Mut().SmithId = "smith";
  equipment.Crafts.Add(craft);
  auto delivery = Ref<Domain::GearDelivery>::New();
  delivery.Mut().RunnerId = "runner";
  equipment.Deliveries.Add(delivery);
  equipment.Deliveries.Add(nullptr);

  // A troop is busy as the smith of a craft or the runner of a delivery. Ids are compared by exact
  // case, and null ids, null entries and null lists all mean not busy.
  EXPECT_TRUE(EquipmentSystem::IsBusy(equipment, "smith"));
  EXPECT_TRUE(EquipmentSystem::IsBusy(equipment, "runner"));
  EXPECT_FALSE(EquipmentSystem::IsBusy(equipment, "Smith"));
  EXPECT_FALSE(EquipmentSystem::IsBusy(equipment, Text()));
  EquipmentState empty;
  empty.Crafts = nullptr;
  empty.Deliveries = nullptr;
  EXPECT_FALSE(EquipmentSystem::IsBusy(empty, "smith"));
}

TEST(EquipmentSystem, AffixTotalCountsOnlyKnownImplementedAffixesOfTheStat) {
  EquipmentItem item;
  item.Affixes.Add(Affix("keen", 0.5));
  item.Affixes.Add(Affix("keen", 0.25));
  item.Affixes.Add(Affix("reinforced", 0.1));
  item.Affixes.Add(Affix("no-such-affix", 9));
  item.Affixes.Add(nullptr);
  item.Affixes.Add(Ref<EquipmentAffix>::New());
  // The two keen affixes add up, 0.5 + 0.25. The unknown id, the null entry and the affix without
  // an id contribute nothing, and the 0.1 of "reinforced" belongs to armor.
  EXPECT_DOUBLE_EQ(EquipmentSystem::AffixTotal(item, "damage"), 0.75);
  EXPECT_DOUBLE_EQ(EquipmentSystem::AffixTotal(item, "armor"), 0.1);
  EXPECT_EQ(EquipmentSystem::AffixTotal(item, "production"), 0);
}

TEST(EquipmentSystem, BonusesOfAFunctionalTool) {
  EquipmentState equipment;
  Wear(equipment, "farm-tool", "main-hand").Mut().Quality = 20;
  const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
  // Quality is a percentage on top of the tool's base bonus: 20 turns 0.05 into 0.05 * 1.2 = 0.06,
  // for a multiplier of 1.06.
  EXPECT_DOUBLE_EQ(b.ProductionMultiplier, 1 + 0.05 * 1.2);
  EXPECT_TRUE(b.HasTool);
  EXPECT_FALSE(b.HasWeapon);
  EXPECT_EQ(b.WeaponRange, 1);
  EXPECT_EQ(b.Handling, 0);
  EXPECT_EQ(b.Penetration, 0);

  // Another troop wears nothing: the neutral bonuses.
  const EquipmentBonuses none = EquipmentSystem::GetBonuses(equipment, "t2");
  // Neutral means a multiplier of 1 and a range of 1, not 0, so a troop without equipment still
  // produces and reaches the next field.
  EXPECT_EQ(none.ProductionMultiplier, 1);
  EXPECT_FALSE(none.HasTool || none.HasWeapon);
  EXPECT_EQ(none.WeaponRange, 1);
}

TEST(EquipmentSystem, StartersAreNeitherWeaponNorTool) {
  for (const char* starter : {"starter-weapon", "starter-tool"}) {
    EquipmentState equipment;
    Wear(equipment, starter, "main-hand");
    const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
    // Both starters sit in the main hand yet leave the flags unset and the range at the neutral 1.
    EXPECT_FALSE(b.HasWeapon) << starter;
    EXPECT_FALSE(b.HasTool) << starter;
    EXPECT_EQ(b.WeaponRange, 1) << starter;
  }
}

TEST(EquipmentSystem, WeaponInTheMainHandWithHandlingClamped) {
  // Handling is held between 0 and 0.06: 0.03 passes through, 0.1 is cut to 0.06, and -0.2 is
  // raised to 0 so that it cannot become a penalty.
  const std::pair<double, double> handling[] = {{0.03, 0.03}, {0.1, 0.06}, {-0.2, 0}};
  for (const auto& [given, counted] : handling) {
    EquipmentState equipment;
    Wear(equipment, "crossbow", "main-hand").Mut().Handling = given;
    const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
    EXPECT_TRUE(b.HasWeapon);
    EXPECT_FALSE(b.HasTool);
    EXPECT_EQ(b.Penetration, 3);
    EXPECT_EQ(b.WeaponRange, 3);
    EXPECT_DOUBLE_EQ(b.DamageBonus, 2);
    EXPECT_DOUBLE_EQ(b.Handling, counted) << given;
  }
}

TEST(EquipmentSystem, BrokenItemsAddNothing) {
  // Each round disables both items in one way: full wear, no durability, or a location that is
  // neither worn nor functional.
  for (int broken = 0; broken < 3; ++broken) {
    EquipmentState equipment;
    auto sword = Wear(equipment, "sword", "main-hand", {Affix("keen", 0.5)});
    auto armour = Wear(equipment, "leather-armor", "armor");
    armour.Mut().Protection = 1;
    for (auto* item : {&sword.Mut(), &armour.Mut()}) {
      if (broken == 0) item->PermanentWear = 100;
      if (broken == 1) item->Durability = 0;
      if (broken == 2) item->SetLocation("Repair");
    }
    const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
    // The whole bonus value is compared with that of an empty state, so a leftover from the affix,
    // the protection or the templates would show in whichever field it lands.
    EXPECT_EQ(b, EquipmentSystem::GetBonuses(EquipmentState(), "t1")) << broken;
    EXPECT_FALSE(b.HasWeapon);
  }
}

TEST(EquipmentSystem, QualityAffixesAndProtectionAddUp) {
  EquipmentState equipment;
  auto sword = Wear(equipment, "sword", "main-hand", {Affix("keen", 0.5)});
  sword.Mut().Quality = 50;
  auto armour = Wear(equipment, "leather-armor", "armor", {Affix("reinforced", 0.1)});
  armour.Mut().Protection = 0.2;
  const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
  // Quality 50 scales the sword's own damage of 1 to 1.5, while the affix is added unscaled: 0.5 +
  // 1.5 = 2.
  EXPECT_DOUBLE_EQ(b.DamageBonus, 0.5 + 1 * 1.5);
  // The affix's 0.1, the template's 0.3 and the item's own protection of 0.2 make 0.6.
  EXPECT_DOUBLE_EQ(b.FlatArmor, 0.1 + 0.3 + 0.2);
  EXPECT_TRUE(b.HasWeapon);
}

TEST(EquipmentSystem, RegenerationAndWardAreCapped) {
  EquipmentState equipment;
  Wear(equipment, "leather-armor", "armor", {Affix("regenerating", 0.2), Affix("warded", 0.4)});
  Wear(equipment, "charm", "accessory", {Affix("regenerating", 0.2), Affix("warded", 0.3)});
  const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
  // The limits apply to the sum over the items, since no single affix here exceeds one: 0.2 + 0.2
  // = 0.4 is cut to 0.3, and a ward of 0.4 + 0.3 = 0.7 to 0.5.
  EXPECT_DOUBLE_EQ(b.Regeneration, 0.3);
  EXPECT_DOUBLE_EQ(b.Ward, 0.5);

  EquipmentState under;
  Wear(under, "charm", "accessory", {Affix("regenerating", 0.1), Affix("warded", 0.2)});
  const EquipmentBonuses u = EquipmentSystem::GetBonuses(under, "t1");
  // Below the limits the sums pass through unchanged.
  EXPECT_DOUBLE_EQ(u.Regeneration, 0.1);
  EXPECT_DOUBLE_EQ(u.Ward, 0.2);
}

TEST(EquipmentSystem, VenomCountsOnlyOnAMainHandWeapon) {
  struct Case {
    const char* mainHand;
    const char* venomSlot;
    double venom;
  };
  // Venom needs both conditions at once: the affix must be on the main-hand item itself, and that
  // item must be a known weapon.
  const Case cases[] = {
      {"sword", "main-hand", 0.5},    // on the weapon
      {"sword", "accessory", 0},      // on another slot
      {"farm-tool", "main-hand", 0},  // on a main-hand tool: no weapon
      {"no-such-template", "main-hand", 0},
  };
  for (const auto& c : cases) {
    EquipmentState equipment;
    // Wrapped in a string_view so that the characters are compared; two plain char pointers would
    // be compared by address.
    const bool onMainHand = std::string_view(c.venomSlot) == "main-hand";
    auto main = Wear(equipment, c.mainHand, "main-hand");
    if (onMainHand) {
      main.Mut().Affixes.Add(Affix("venomous", 0.5));
    } else {
      Wear(equipment, "charm", c.venomSlot, {Affix("venomous", 0.5)});
    }
    EXPECT_DOUBLE_EQ(EquipmentSystem::GetBonuses(equipment, "t1").Venom, c.venom) << c.mainHand << " " << c.venomSlot;
  }
}

TEST(EquipmentSystem, OnlyTheFirstMainHandItemAndOnlyTheTroopsItemsCount) {
  EquipmentState equipment;
  Wear(equipment, "farm-tool", "main-hand");
  Wear(equipment, "crossbow", "main-hand");  // a second main-hand item does not replace the first
  Wear(equipment, "bow", "main-hand").Mut().SetTroopId("t2");
  Wear(equipment, "pike", "main-hand").Mut().SetLocation("HomeDepot");  // wearer kept, but not worn
  // The first main-hand item in list order decides the flags and the range, so the order of the
  // Wear calls above matters. With the crossbow first, t1 would have a weapon and a range of 3.
  const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
  EXPECT_TRUE(b.HasTool);
  EXPECT_FALSE(b.HasWeapon);
  EXPECT_EQ(b.WeaponRange, 1);
  EXPECT_DOUBLE_EQ(b.DamageBonus, 2);  // the crossbow still adds its damage
  EXPECT_EQ(EquipmentSystem::GetBonuses(equipment, "t2").WeaponRange, 3);
}

TEST(EquipmentSystem, NullTroopIdLooksAtItemsWornByNobodyInParticular) {
  EquipmentState equipment;
  Wear(equipment, "sword", "main-hand");                               // worn by t1
  Wear(equipment, "crossbow", "main-hand").Mut().SetTroopId(nullptr);  // "Troop" without a wearer
  // A null id matches a null wearer here, unlike SimulationIndexes::Worn, which returns an empty
  // list for it. The sword belongs to t1, so its damage must not join the crossbow's 2.
  const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, Text());
  EXPECT_TRUE(b.HasWeapon);
  EXPECT_EQ(b.Penetration, 3);
  EXPECT_DOUBLE_EQ(b.DamageBonus, 2);
}

TEST(EquipmentSystem, UnknownTemplatesAndNullRecordsAreSkipped) {
  EquipmentState equipment;
  equipment.Items.Add(nullptr);
  auto odd = Wear(equipment, "no-such-template", "armor", {Affix("reinforced", 0.1)});
  odd.Mut().Protection = 5;
  Wear(equipment, "leather-armor", "armor");
  const EquipmentBonuses b = EquipmentSystem::GetBonuses(equipment, "t1");
  // An item with an unknown template is dropped whole, including its affix and its protection of
  // 5; what remains is the leather armour's 0.3.
  EXPECT_DOUBLE_EQ(b.FlatArmor, 0.3);
}

}  // namespace
