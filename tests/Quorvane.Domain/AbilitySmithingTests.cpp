// AbilitySmithing over small states with repair artisans, pinned repairs and
// field patches, and the real repair and crafting techniques.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/AbilitySmithing.h"
#include "Quorvane.Domain/CompanyState.h"

#include "tests/Quorvane.Domain/SmallStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace SmallStates;
using Content::AbilityDefinition;
using Domain::AbilityOrder;
using Domain::AbilitySmithing;
using Domain::CraftOrder;
using Domain::FieldPatch;
using Domain::RepairPreview;
using Domain::RepairTechniqueJob;
using Domain::SmithingState;

// The id must be in the ability table, since the lookup result is dereferenced without a check. It
// returns a reference, not a copy, because the tests compare its address with the pointers
// AbilitySmithing hands back.
const AbilityDefinition& Ability(const char* id) { return *Content::AbilityContent::Abilities().TryGet(id); }

// A company "c1" with a living repair artisan "a1" wearing smith's tools, a
// smithing state, and an item "i1" of 100 durability at the home depot.
struct Workshop {
  Ref<CompanyState> company = Company();
  Ref<TroopState> artisan;
  Ref<EquipmentItem> item;

  // The order counts: the tools enter the company's items before i1 and so sit at index 0, where
  // the NoTools case of the prediction test breaks them.
  Workshop() {
    artisan = AddTroop(company.Mut(), "a1", "repair-artisan");
    Wear(company.Mut(), "a1", "smith-tools");
    // Smithing() and Pin() write into this state, so it must exist before either is used. Tests of
    // a company without one set it back to null.
    company.Mut().Equipment.Mut().Smithing = Ref<SmithingState>::New();
    item = Ref<EquipmentItem>::New();
    item.Mut().Id = "i1";
    item.Mut().TemplateId = "sword";
    item.Mut().OwnerId = "c1";
    // The list and the item member refer to one object, so a change made through w.item is what
    // AbilitySmithing sees when it looks i1 up in the company.
    company.Mut().Equipment.Mut().Items.Add(item);
  }

  CompanyState& State() { return company.Mut(); }
  SmithingState& Smithing() { return company.Mut().Equipment.Mut().Smithing.Mut(); }
  Domain::AbilityState& Abilities() { return artisan.Mut().Abilities.Mut(); }

  // The artisan knows the ability and has it slotted (active or passive by its kind).
  void Slot(const char* id) {
    // Knowing and slotting are separate lists, and a technique needs both to be picked.
    Abilities().Known.Add(id);
    (Ability(id).Kind == "Passive" ? Abilities().Passive : Abilities().Active).Add(id);
  }
  // The returned handle refers to the stored order, so a caller can still change its priority,
  // trigger or enabled flag afterwards.
  Ref<AbilityOrder> Order(const char* id) {
    auto order = Ref<AbilityOrder>::New();
    order.Mut().Trigger = Ability(id).Trigger;
    Abilities().Orders.Set(id, order);
    return order;
  }
  // Appends without looking for an earlier pin of the same artisan and without checking that the
  // item or technique exists; tests use this to build second pins and pins to unknown ids.
  Ref<RepairTechniqueJob> Pin(const char* itemId, const char* abilityId, const char* artisanId = "a1") {
    auto job = Ref<RepairTechniqueJob>::New();
    job.Mut().ArtisanId = artisanId;
    job.Mut().ItemId = itemId;
    job.Mut().AbilityId = abilityId;
    Smithing().RepairJobs.Add(job);
    return job;
  }
};

// The rate factor multiplies repair speed and the wear factor multiplies the permanent wear added,
// with 1 as neutral. Careful repair is slower and gentler, rapid service quicker and harsher.
TEST(AbilitySmithing, FactorsOfTheRepairTechniques) {
  EXPECT_NEAR(AbilitySmithing::RepairRateFactor(&Ability("careful-repair")), 0.7, 1e-12);
  EXPECT_NEAR(AbilitySmithing::RepairWearFactor(&Ability("careful-repair")), 0.4, 1e-12);
  EXPECT_EQ(AbilitySmithing::RepairRateFactor(&Ability("rapid-service")), 1.5);
  EXPECT_EQ(AbilitySmithing::RepairWearFactor(&Ability("rapid-service")), 2);
  // An effect other than the two repair modes leaves the rate at 1, and so does null, so a caller
  // can pass on the null that RepairMode or JobTechnique returns.
  EXPECT_EQ(AbilitySmithing::RepairRateFactor(&Ability("field-patch")), 1);
  EXPECT_EQ(AbilitySmithing::RepairRateFactor(nullptr), 1);
  EXPECT_EQ(AbilitySmithing::RepairWearFactor(nullptr), 1);

  // The clamps: a careful repair never falls below rate 0.1 nor below wear 0.
  AbilityDefinition extreme = Ability("careful-repair");
  // This works on a copy, so powers pushed out of range here do not reach the shared ability
  // table.
  extreme.Power = 5;
  extreme.SecondaryPower = 3;
  EXPECT_NEAR(AbilitySmithing::RepairRateFactor(&extreme), 0.1, 1e-12);
  EXPECT_EQ(AbilitySmithing::RepairWearFactor(&extreme), 0);
  // The formula is chosen by Effect: the copy still stems from careful-repair, yet this field
  // alone switches it to the rapid rule, where a negative power stops at factor 1 instead of
  // slowing the work.
  extreme.Effect = "rapid-service";
  extreme.Power = -1;
  EXPECT_EQ(AbilitySmithing::RepairRateFactor(&extreme), 1);
}

TEST(AbilitySmithing, JobAndJobTechnique) {
  Workshop w;
  EXPECT_TRUE(AbilitySmithing::Job(*w.company, "a1").IsNull());
  // A null entry ahead of the real pins must be stepped over, not dereferenced.
  w.Smithing().RepairJobs.Add(nullptr);
  const auto first = w.Pin("i1", "careful-repair");
  // This second pin for a1 shows that Job returns the first match in list order.
  w.Pin("i2", "rapid-service");
  EXPECT_EQ(AbilitySmithing::Job(*w.company, "a1"), first);
  EXPECT_EQ(AbilitySmithing::JobTechnique(first.Get()), &Ability("careful-repair"));
  // The pin goes to a2 so that a1's first job stays the same for the checks below. A technique id
  // missing from the table resolves to null.
  EXPECT_EQ(AbilitySmithing::JobTechnique(w.Pin("i3", "no-such-technique", "a2").Get()), nullptr);
  EXPECT_EQ(AbilitySmithing::JobTechnique(nullptr), nullptr);

  EXPECT_EQ(AbilitySmithing::RepairMode(*w.company, *w.artisan, *w.item), &Ability("careful-repair"));
  EquipmentItem other;
  other.Id = "i2";  // the artisan's first pin is for i1
  EXPECT_EQ(AbilitySmithing::RepairMode(*w.company, *w.artisan, other), nullptr);

  w.State().Equipment.Mut().Smithing = nullptr;
  EXPECT_TRUE(AbilitySmithing::Job(*w.company, "a1").IsNull());
}

// PinnedTarget reads and also cleans up: it returns the pinned item while that item can still be
// repaired at home, and otherwise removes the pin and returns null. Each case after the first
// spoils one condition.
TEST(AbilitySmithing, PinnedTargetDropsAStalePin) {
  enum class Change { None, Away, Repaired, Foreign, WornOut, Missing };
  struct Case {
    Change change;
    bool kept;
  };
  const Case cases[] = {
      {Change::None, true},     {Change::Away, false},    {Change::Repaired, false},
      {Change::Foreign, false}, {Change::WornOut, false}, {Change::Missing, false},
  };
  for (const auto& c : cases) {
    Workshop w;
    // At full durability there would be nothing to repair, and even the unchanged case would lose
    // its pin, as Repaired does.
    w.item.Mut().Durability = 60;
    // The pin of a2 stands first and names an item the company does not have, yet it must survive,
    // because the call is made for a1.
    const auto other = w.Pin("i9", "careful-repair", "a2");
    const auto job = w.Pin(c.change == Change::Missing ? "no-such-item" : "i1", "careful-repair");
    switch (c.change) {
      case Change::Away:
        w.item.Mut().SetLocation("Troop");
        break;
      case Change::Repaired:
        w.item.Mut().Durability = 100;
        break;
      case Change::Foreign:
        w.item.Mut().OwnerId = "c2";
        break;
      case Change::WornOut:
        // Durability stays at 60, so the permanent wear alone makes this pin stale.
        w.item.Mut().PermanentWear = 100;
        break;
      default:
        break;
    }
    const auto target = AbilitySmithing::PinnedTarget(*w.company, *w.artisan);
    const auto& jobs = w.company->Equipment->Smithing->RepairJobs;
    EXPECT_EQ(target, c.kept ? w.item : Ref<EquipmentItem>()) << static_cast<int>(c.change);
    // This is an ASSERT because the next line reads jobs[0], which would be out of range on an
    // empty list.
    ASSERT_EQ(jobs.Count(), c.kept ? 2u : 1u) << static_cast<int>(c.change);
    EXPECT_EQ(jobs[0], other);  // only that artisan's own pin goes
  }
  Workshop none;
  EXPECT_TRUE(AbilitySmithing::PinnedTarget(*none.company, *none.artisan).IsNull());
}

// The unpatched durability is the durability less the points of the item's running patch: 70 with
// a patch of 20 gives 50. The one patch object is changed in place between the checks.
TEST(AbilitySmithing, PatchesAndUnpatchedDurability) {
  Workshop w;
  w.item.Mut().Durability = 70;
  EXPECT_EQ(AbilitySmithing::UnpatchedDurability(*w.company, *w.item), 70);
  auto patch = Ref<FieldPatch>::New();
  patch.Mut().ItemId = "i1";
  patch.Mut().Points = 20;
  w.Smithing().Patches.Add(nullptr);
  w.Smithing().Patches.Add(patch);
  EXPECT_EQ(AbilitySmithing::PatchOf(*w.company->Equipment->Smithing, "i1"), patch);
  EXPECT_TRUE(AbilitySmithing::PatchOf(*w.company->Equipment->Smithing, "i2").IsNull());
  EXPECT_EQ(AbilitySmithing::UnpatchedDurability(*w.company, *w.item), 50);
  // 70 less 90 would be -20; the result stops at 0.
  patch.Mut().Points = 90;
  EXPECT_EQ(AbilitySmithing::UnpatchedDurability(*w.company, *w.item), 0);
  // The patch keeps its 90 points but no longer counts once expired, so the full 70 comes back.
  patch.Mut().Expired = true;
  EXPECT_EQ(AbilitySmithing::UnpatchedDurability(*w.company, *w.item), 70);
  w.State().Equipment.Mut().Smithing = nullptr;
  EXPECT_EQ(AbilitySmithing::UnpatchedDurability(*w.company, *w.item), 70);
}

// A technique is a candidate only if it is known, in the table, enabled, off cooldown, affordable
// in stamina and fitted with a suitable trigger. Rapid service needs the company's permission as
// well, and the artisan needs working tools.
TEST(AbilitySmithing, PredictedModePicksByStandingOrders) {
  enum class Setup {
    Careful,
    BothEqual,
    RapidFirst,
    RapidWithoutPermission,
    Disabled,
    Cooldown,
    CooldownEndsNow,
    Tired,
    NoTools,
    Injured,
    NullTrigger,
    Unknown,
  };
  struct Case {
    Setup setup;
    const char* predicted;  // nullptr for none
  };
  // BothEqual expects careful-repair although rapid-service is slotted first, so with no orders
  // set the earlier slot does not decide.
  const Case cases[] = {
      {Setup::Careful, "careful-repair"},
      {Setup::BothEqual, "careful-repair"},
      {Setup::RapidFirst, "rapid-service"},
      {Setup::RapidWithoutPermission, "careful-repair"},
      {Setup::Disabled, "rapid-service"},
      {Setup::Cooldown, "rapid-service"},
      {Setup::CooldownEndsNow, "careful-repair"},
      {Setup::Tired, nullptr},
      {Setup::NoTools, nullptr},
      {Setup::Injured, "rapid-service"},
      {Setup::NullTrigger, "careful-repair"},
      {Setup::Unknown, nullptr},
  };
  const std::int64_t now = 1000;
  for (const auto& c : cases) {
    Workshop w;
    w.Smithing().RapidService = true;
    w.Abilities().Active.Add(nullptr);
    // Slot() would also mark the techniques as known, which is just what the Unknown case has to
    // avoid.
    if (c.setup != Setup::Unknown) {
      w.Slot("rapid-service");
      w.Slot("careful-repair");
    }
    switch (c.setup) {
      case Setup::Careful:
        w.Smithing().RapidService = false;
        break;
      case Setup::RapidFirst:
        w.Order("rapid-service").Mut().Priority = 40;  // a lower number wins over the slot order
        break;
      case Setup::RapidWithoutPermission:
        w.Order("rapid-service").Mut().Priority = 40;
        // Priority 40 alone would let rapid-service win, as in the case above, so the return to
        // careful-repair comes from the missing permission.
        w.Smithing().RapidService = false;
        break;
      case Setup::Disabled:
        w.Order("careful-repair").Mut().Enabled = false;
        break;
      case Setup::Cooldown:
        // Together with the next case this fixes the boundary: a cooldown until now + 1 still
        // blocks, one until now does not.
        w.Abilities().Cooldowns.Set("careful-repair", now + 1);
        break;
      case Setup::CooldownEndsNow:
        w.Abilities().Cooldowns.Set("careful-repair", now);
        w.Abilities().Cooldowns.Set("rapid-service", now + 1);
        break;
      case Setup::Tired:
        w.Abilities().Stamina = 11.5;  // both cost 12
        break;
      case Setup::NoTools:
        w.State().Equipment.Mut().Items[0].Mut().Durability = 0;
        break;
      case Setup::Injured:
        // A trigger meant for another situation does not fire for a repair, so the choice falls to
        // rapid-service.
        w.Order("careful-repair").Mut().Trigger = "injured";
        break;
      case Setup::NullTrigger:
        // A missing trigger does not rule the technique out: careful-repair is still the answer.
        w.Order("careful-repair").Mut().Trigger = nullptr;
        w.Order("rapid-service").Mut().Trigger = "self-injured";
        break;
      case Setup::Unknown:
        w.Abilities().Active.Add("careful-repair");  // slotted but not known
        w.Abilities().Known.Add("no-such-technique");
        w.Abilities().Active.Add("no-such-technique");
        break;
      default:
        break;
    }
    const AbilityDefinition* mode = AbilitySmithing::PredictedMode(now, *w.company, *w.artisan);
    EXPECT_EQ(mode, c.predicted ? &Ability(c.predicted) : nullptr) << static_cast<int>(c.setup);
  }
}

// Without technique or efficiency, one point costs 0.05 iron, 2 seconds and 0.02% permanent wear.
// From 62.5 to 100 is 37.5 points, hence 1.875 iron, 75 s and 0.75%. The 44.7 days are 45 days
// less that 0.75%.
TEST(AbilitySmithing, PreviewOfAPlainPreciseRepair) {
  Workshop w;
  w.Slot("restoration-sense");
  w.item.Mut().Durability = 62.5;
  ASSERT_TRUE(AbilitySmithing::HasRestorationSense(*w.company, 0));
  const RepairPreview preview = AbilitySmithing::Preview(0, *w.company, *w.item);
  EXPECT_EQ(preview.Points, 37.5);
  EXPECT_EQ(preview.Iron, 1.875_m);
  EXPECT_EQ(preview.Iron.Scale(), 3);
  EXPECT_EQ(preview.Seconds, 75);
  EXPECT_EQ(preview.PermanentWearAdded, 0.75);
  EXPECT_TRUE(preview.Technique.IsNull());
  EXPECT_TRUE(preview.Precise);
  EXPECT_EQ(AbilitySmithing::Describe(preview),
            "Company repair: 37.5 durability, 1.875 iron, 75 s, +0.75% permanent wear; 44.7 days of use left after.");
}

TEST(AbilitySmithing, PreviewWithTechniquesAndEfficiency) {
  struct Case {
    const char* active;      // slotted repair technique, or nullptr
    const char* pinned;      // technique of a pin for the item, or nullptr
    const char* passive;     // slotted passive, or nullptr
    double extraEfficiency;  // a running repair-efficiency buff of material judgment
    double seconds;
    double wear;
    Core::Decimal iron;
    Core::Text technique;
  };
  // Material judgment alone gives efficiency 0.2, so the iron is 2 times 0.8, or 1.6. With the
  // buff of 0.9 the sum is 1.1, which is capped at 0.5, so half the iron is still paid.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, 0, 80, 0.8, 2_m, Core::Text()},
      {"careful-repair", nullptr, nullptr, 0, 40 / (0.7 * 0.5), 0.32, 2_m, "Careful repair"},
      {nullptr, "rapid-service", nullptr, 0, 40 / 0.75, 1.6, 2_m, "Rapid service"},
      {"careful-repair", "rapid-service", nullptr, 0, 40 / 0.75, 1.6, 2_m, "Rapid service"},  // the pin wins
      {nullptr, nullptr, "material-judgment", 0, 80, 0.8, 1.6_m, Core::Text()},
      {nullptr, nullptr, "material-judgment", 0.9, 80, 0.8, 1_m, Core::Text()},  // 1.1 counts as 0.5
  };
  for (const auto& c : cases) {
    Workshop w;
    w.item.Mut().Durability = 60;
    if (c.active) w.Slot(c.active);
    // A pin works without the technique being known or slotted, as the case with only a pin shows.
    if (c.pinned) w.Pin("i1", c.pinned);
    if (c.passive) w.Slot(c.passive);
    if (c.extraEfficiency > 0) {
      auto buff = Ref<Domain::AbilityBuff>::New();
      buff.Mut().AbilityId = "material-judgment";
      buff.Mut().Effect = "repair-efficiency";
      buff.Mut().Power = c.extraEfficiency;
      // The preview is taken at tick 0, so a buff until tick 10 is still running.
      buff.Mut().UntilTick = 10;
      w.Abilities().Buffs.Add(buff);
    }
    const RepairPreview p = AbilitySmithing::Preview(0, *w.company, *w.item);
    const std::string label = std::string(c.active ? c.active : "-") + " " + (c.pinned ? c.pinned : "-") + " " +
                              (c.passive ? c.passive : "-");
    EXPECT_EQ(p.Points, 40) << label;
    EXPECT_NEAR(p.Seconds, c.seconds, 1e-9) << label;
    EXPECT_NEAR(p.PermanentWearAdded, c.wear, 1e-12) << label;
    EXPECT_EQ(p.Iron, c.iron) << label;
    EXPECT_EQ(p.Technique, c.technique) << label;
    EXPECT_FALSE(p.Precise) << label;
  }
}

TEST(AbilitySmithing, PreviewPicksTheArtisanAndItsPin) {
  // Two artisans: a2 is assigned to repair and has material judgment, so its
  // efficiency shows in the iron although a1 comes first by id.
  Workshop w;
  w.item.Mut().Durability = 60;
  auto second = AddTroop(w.State(), "a2", "repair-artisan");
  Wear(w.State(), "a2", "smith-tools");
  second.Mut().Abilities.Mut().Known.Add("material-judgment");
  second.Mut().Abilities.Mut().Passive.Add("material-judgment");
  EXPECT_EQ(AbilitySmithing::Preview(0, *w.company, *w.item).Iron, 2_m);  // a1 first by id
  // Only the assignment changes between the two checks, so the drop from 2 to 1.6 iron shows that
  // it outranks the order by id.
  second.Mut().Assignment = "repair";
  EXPECT_EQ(AbilitySmithing::Preview(0, *w.company, *w.item).Iron, 1.6_m);
  second.Mut().Health = 0;  // the dead do not repair
  EXPECT_EQ(AbilitySmithing::Preview(0, *w.company, *w.item).Iron, 2_m);

  // An artisan pinned to another item repairs this one without a technique,
  // even when its orders would fire one.
  w.Slot("careful-repair");
  EXPECT_EQ(AbilitySmithing::Preview(0, *w.company, *w.item).Technique, "Careful repair");
  w.Pin("i7", "rapid-service");
  EXPECT_TRUE(AbilitySmithing::Preview(0, *w.company, *w.item).Technique.IsNull());
}

TEST(AbilitySmithing, PreviewEdges) {
  Workshop w;
  const RepairPreview full = AbilitySmithing::Preview(0, *w.company, *w.item);  // full durability
  EXPECT_EQ(full.Points, 0);
  EXPECT_EQ(full.Iron, 0_m);
  EXPECT_EQ(full.Seconds, 0);
  EXPECT_EQ(full.PermanentWearAdded, 0);
  // 3888000 seconds are 45 days of 86400 seconds, the service life without permanent wear or wear
  // resistance.
  EXPECT_EQ(full.ServiceSeconds, 3888000);

  w.item.Mut().PermanentWear = 100;
  EXPECT_EQ(AbilitySmithing::Preview(0, *w.company, *w.item).ServiceSeconds, 0);
  // Wear beyond 100 must not turn the remaining life negative.
  w.item.Mut().PermanentWear = 150;
  EXPECT_EQ(AbilitySmithing::Preview(0, *w.company, *w.item).ServiceSeconds, 0);

  // Wear resistance stretches the service life, up to twice.
  w.item.Mut().PermanentWear = 0;
  auto affix = Ref<Domain::EquipmentAffix>::New();
  affix.Mut().Id = "durable";
  affix.Mut().Value = 0.2;
  w.item.Mut().Affixes.Add(affix);
  // The life is divided by what the resistance leaves: 3888000 / (1 - 0.2) is 4860000. A
  // resistance of 0.9 would stretch it tenfold, but the gain stops at twofold.
  EXPECT_NEAR(AbilitySmithing::Preview(0, *w.company, *w.item).ServiceSeconds, 3888000 / 0.8, 1e-6);
  affix.Mut().Value = 0.9;
  EXPECT_EQ(AbilitySmithing::Preview(0, *w.company, *w.item).ServiceSeconds, 3888000 * 2);

  // No artisan at all: plain, efficiency 0, imprecise.
  auto lone = Company();
  EquipmentItem item;
  item.Durability = 90;
  const RepairPreview plain = AbilitySmithing::Preview(0, *lone, item);
  EXPECT_EQ(plain.Points, 10);
  EXPECT_EQ(plain.Iron, 0.5_m);
  EXPECT_FALSE(plain.Precise);

  // A durability that is not a number previews without failing.
  item.Durability = std::numeric_limits<double>::quiet_NaN();
  const RepairPreview odd = AbilitySmithing::Preview(0, *lone, item);
  EXPECT_EQ(odd.Iron, 0_m);
  EXPECT_FALSE(AbilitySmithing::Describe(odd).empty());
}

// Without Precise the figures are blurred. Iron is rounded up to the next half, so 1.6 reads 2 and
// 0.4 reads 0.5. Days are cut down to a multiple of 5, so 44.7 reads 40 and 4.9 reads 0.
TEST(AbilitySmithing, DescribeRoughFigures) {
  struct Case {
    Core::Decimal iron;
    double seconds;
    double days;
    const char* line;
  };
  const Case cases[] = {
      {1.6_m, 20, 44.7,
       "Company repair: about 2 iron and 1 min; roughly 40+ days of use left "
       "(Restoration sense gives exact figures)."},
      {0.4_m, 150, 45,
       "Company repair: about 0.5 iron and 2 min; roughly 45+ days of use left "
       "(Restoration sense gives exact figures)."},  // 2.5 min rounds to even
      {0_m, 210, 4.9,
       "Company repair: about 0 iron and 4 min; roughly 0+ days of use left "
       "(Restoration sense gives exact figures)."},
      {2.5_m, 0, 0,
       "Company repair: about 2.5 iron and 1 min; roughly 0+ days of use left "
       "(Restoration sense gives exact figures)."},
  };
  for (const auto& c : cases) {
    RepairPreview p;
    p.Iron = c.iron;
    // Minutes are rounded to the nearest, halves to the even one, with a floor of 1: 150 s is 2.5
    // and reads 2, 210 s is 3.5 and reads 4, while 0 s and 20 s read 1.
    p.Seconds = c.seconds;
    p.ServiceSeconds = c.days * 86400;
    EXPECT_EQ(AbilitySmithing::Describe(p), c.line);
  }
  RepairPreview precise;
  precise.Precise = true;
  precise.Points = 40;
  precise.Iron = 1.6_m;
  // This is about 114.29 s and prints as 114. The service seconds below are 44.856 days and print
  // as 44.9.
  precise.Seconds = 40 / 0.35;
  precise.PermanentWearAdded = 0.32;
  precise.ServiceSeconds = 3875558.4;
  precise.Technique = "Careful Repair";
  EXPECT_EQ(AbilitySmithing::Describe(precise),
            "Company repair: 40 durability, 1.6 iron, 114 s (careful repair), +0.32% permanent wear; 44.9 days of "
            "use left after.");
  // Rounding to halves belongs to the rough line, so Precise is switched off to send the largest
  // Decimal through it.
  precise.Iron = Core::Decimal::MaxValue();
  precise.Precise = false;
  EXPECT_FALSE(AbilitySmithing::Describe(precise).empty());  // too much iron to round still reads
}

// The line joins up to three parts: work time if the ticks are not 0, extra materials if their sum
// is above 0, and the technique's own text, which for forge-rhythm is just its name.
TEST(AbilitySmithing, Tradeoff) {
  struct Case {
    const char* ability;
    // Ten ticks make a second and the remainder is dropped toward zero: -35 reads -3 s, 25 reads
    // +2 s and 5 reads +0 s.
    std::int64_t ticks;
    Core::Decimal timber;
    Core::Decimal iron;
    const char* line;
  };
  const Case cases[] = {
      {"fit-plates", -35, 0_m, 0_m, "-3 s work, 50% chance a second protection draw replaces a worse first."},
      {"fit-plates", 25, 0_m, 0_m, "+2 s work, 50% chance a second protection draw replaces a worse first."},
      {"fit-plates", 5, 0_m, 0_m, "+0 s work, 50% chance a second protection draw replaces a worse first."},
      {"fit-plates", 0, 0_m, 0_m, "50% chance a second protection draw replaces a worse first."},
      {"fast-quench", 0, 1.50_m, 0_m,
       "1.5 extra timber and 0 extra iron, initial maximum durability rolls 15 points lower."},
      {"lighten-fit", 0, -1_m, 0.5_m,  // the extras sum below 0: not shown
       "rolls 15\u201330% lighter, giving up 50% of the weight cut as a share of base armor."},
      {"long-forging", 10, 0.333_m, 2_m,
       "+1 s work, 0.33 extra timber and 2 extra iron, 60% chance a second quality draw replaces a worse first."},
      {"balance-weapon", 0, 0_m, 0_m, "50% chance a second handling draw replaces a worse first."},
      {"reinforce-seams", 0, 0_m, 0_m, "60% chance a second initial-durability draw replaces a worse first."},
      {"deliberate-finish", 0, 0_m, 0_m, "40% chance a second quality draw replaces a worse first."},
      {"forge-rhythm", -10, 0_m, 0_m, "-1 s work, Forge rhythm"},
  };
  for (const auto& c : cases) {
    CraftOrder order;
    order.TechniqueTicks = c.ticks;
    order.ExtraTimber = c.timber;
    order.ExtraIron = c.iron;
    EXPECT_EQ(AbilitySmithing::Tradeoff(Ability(c.ability), order), c.line) << c.ability;
  }
  CraftOrder huge;
  // Two of the largest values cannot be added within Decimal's range, yet the extras must still
  // count as above 0 and be shown.
  huge.ExtraTimber = Core::Decimal::MaxValue();
  huge.ExtraIron = Core::Decimal::MaxValue();
  EXPECT_NE(AbilitySmithing::Tradeoff(Ability("fit-plates"), huge).find("extra iron, "), std::string::npos);
}

}  // namespace
