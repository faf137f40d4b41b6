/*
 * Builds large companies with their records filled in, as state objects or as JSON, and can then
 * shape them for screens that need known troops or depots. Company draws the ids first and passes
 * them with one Dice through the Fill steps, so a seed gives the same company, and an added,
 * removed or moved draw changes the values after it. FillEvacuation calls Company again for the
 * old camps. The Prepare functions rework a finished state in place and expect its records to be
 * present.
 */
#include "tests/Brindlemoor/json/CompanyFixture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Brindlemoor/json/CompanyStateJson.h"
#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor::Fixtures {

using namespace Quorvane::Domain;
using Quorvane::Content::ZoneDefinition;
using Quorvane::Core::Decimal;
using Quorvane::Core::List;
using Quorvane::Core::Map;
using Quorvane::Core::Ref;
using Quorvane::Core::Set;
using Quorvane::Core::Text;

namespace {

// Stock draws an amount for each name here in this order, so a new resource adds draws and changes
// what follows in the stream.
const char* const kResources[] = {"food", "timber", "iron", "gold", "medical"};
const char* const kJobs[] = {"recruit",     "shield-bearer", "field-medic", "supply-runner",
                             "weaponsmith", "lumberjack",    "archer",      "builder"};
const char* const kNames[] = {"Ada",   "Bram",  "Cora", "Dario", "Edda",  "Fenn", "Greta", "Hal",
                              "Ilsa",  "Joris", "Kaja", "Lenz",  "Mira",  "Nils", "Odile", "Piet",
                              "Quill", "Rosa",  "Sten", "Tova",  "Ulric", "Vera", "Wim",   "Ysolde"};
const char* const kEnemies[] = {"blightling", "ironhide", "hollow-arbalist", "husk-guard", "hollow-cantor"};
// The order matters here: FillWorks takes entries 1 to 6 for its sites and 2 to 4 for its projects
// by position, and FillFirstHalf copies all seven into Facilities.
const char* const kFacilities[] = {"forward-depot", "food-plot",     "workshop",        "timber-worksite",
                                   "iron-worksite", "recovery-tent", "medical-workshop"};
const char* const kTemplates[] = {"pike", "bow", "sword", "leather-armor", "shield", "charm"};
const char* const kSlots[] = {"MainHand", "OffHand", "Head", "Body", "Feet"};

// A small deterministic generator (xorshift64*), so that a seed always gives
// the same company.
class Dice {
 public:
  // A state of zero would stay zero for good, as shifts and exclusive-ors of zero give zero. The
  // added constant keeps seed 0 away from that, and the multiplication spreads neighbouring seeds
  // apart. Overflow wraps, which is well defined for unsigned types.
  explicit Dice(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  std::uint64_t Next() {
    // The comma fixes the order of the three steps, each of which works on the result of the one
    // before. The product in the return shapes the output and is not kept in the state.
    s_ ^= s_ >> 12, s_ ^= s_ << 25, s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  // Gives 0 up to below - 1. The argument must be above zero, since it is the divisor of the
  // modulo.
  std::int32_t Int(std::int32_t below) { return static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(below)); }
  // Gives 1,000,000 to 50,999,999, so a drawn tick is never zero or negative.
  std::int64_t Tick() { return 1'000'000 + static_cast<std::int64_t>(Next() % 50'000'000); }
  // Takes one of a million even steps from 0 up to, but not including, scale: a remainder of
  // 250,000 with scale 12 gives 3.
  double Real(double scale) { return static_cast<double>(Next() % 1'000'000) / 1'000'000.0 * scale; }
  bool Chance(int percent) { return Int(100) < percent; }
  // An amount with 0 to 2 fraction digits, as the server's goods come.
  Decimal Amount(std::int64_t below) {
    // Both draws are made before the cases part, so an amount costs two draws whatever its scale.
    // Units are hundredths: with below 20, units of 1234 give 12, 12.3 or 12.34 for scale 0, 1 or
    // 2. Rounding can reach the limit itself, as 1999 gives 19.99 and then 20.0 at scale 1.
    int scale = Int(3);
    std::int64_t units = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(below * 100));
    Decimal d(units);
    if (scale == 0) return Decimal(units / 100);
    return scale == 1 ? Decimal::Round(d / Decimal(100), 1) : d / Decimal(100);
  }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Next() % N];
  }
  // Makes twelve hex digits from the low 48 bits of one draw, lowest digit first: a draw ending in
  // 1a2 starts the digits with 2a1.
  std::string Id(const char* prefix) {
    static const char hex[] = "0123456789abcdef";
    std::string id(prefix);
    id += '-';
    std::uint64_t v = Next();
    for (int i = 0; i < 12; ++i, v >>= 4) id += hex[v & 15];
    return id;
  }

 private:
  std::uint64_t s_;
};

Map<std::string, Decimal> Stock(Dice& dice, std::int64_t below) {
  auto m = Map<std::string, Decimal>::New();
  for (const char* r : kResources) m.Set(r, dice.Amount(below));
  return m;
}

// Picks with replacement, so an id can appear twice. An empty pool gives an empty list, and the
// test in the loop also keeps the modulo from dividing by zero. A count of 0 still gives a list,
// not null.
List<Text> Ids(const std::vector<std::string>& pool, Dice& dice, int count) {
  auto list = List<Text>::New();
  for (int i = 0; i < count && !pool.empty(); ++i) list.Add(Text(pool[dice.Next() % pool.size()]));
  return list;
}

Ref<CombatEffect> Effect(Dice& dice, const std::string& source) {
  auto e = Ref<CombatEffect>::New();
  CombatEffect& x = e.Mut();
  x.Type = dice.Chance(50) ? "bleed" : "slow";
  x.SourceId = source;
  x.Power = dice.Real(12);
  x.UntilTick = dice.Tick();
  return e;
}

Ref<AbilityBuff> Buff(Dice& dice, const std::string& target) {
  auto b = Ref<AbilityBuff>::New();
  AbilityBuff& x = b.Mut();
  x.AbilityId = dice.Chance(50) ? "brace" : "interpose";
  x.TargetId = target;
  x.Effect = "defense";
  x.Power = dice.Real(0.5);
  x.UntilTick = dice.Tick();
  return b;
}

// Each troop gets known abilities, one order, one buff and readiness ticks. A full one also gets a
// running channel and a treatment routine, which cost two more draws. The ally is the target of
// both the buff and the channel.
Ref<AbilityState> Abilities(Dice& dice, bool full, const std::string& ally) {
  auto a = Ref<AbilityState>::New();
  AbilityState& x = a.Mut();
  x.Known.Add("brace");
  x.Known.Add("guard-recovery");
  x.Known.Add("interpose");
  // The null in the middle leaves a gap between two filled places, and it has to keep its position
  // when the document is written and read.
  x.Active = List<Text>{Text("brace"), Text(), Text("interpose")};
  x.Passive = List<Text>{Text("guard-recovery")};
  auto order = Ref<AbilityOrder>::New();
  order.Mut().Priority = dice.Int(100);
  order.Mut().Trigger = "injured";
  order.Mut().Target = "lowest-health";
  order.Mut().FriendlyFire = dice.Chance(20);
  x.Orders.Set("brace", order);
  x.Cooldowns.Set("brace", dice.Tick());
  x.Buffs.Add(Buff(dice, ally));
  x.Stamina = dice.Real(100);
  x.Mana = dice.Real(100);
  x.ActionReadyTick = dice.Tick();
  x.LastActivityTick = dice.Tick();
  x.LastRegenTick = dice.Tick();
  if (full) {
    auto channel = Ref<AbilityChannel>::New();
    channel.Mut().AbilityId = "sustained-treatment";
    channel.Mut().Effect = "heal";
    channel.Mut().TargetId = ally;
    channel.Mut().StepsLeft = 3;
    channel.Mut().NextStepTick = dice.Tick();
    channel.Mut().Cell = 2;
    channel.Mut().Squad = 1;
    channel.Mut().Treated = List<Text>{Text(ally)};
    x.Channel = channel;
    auto routine = Ref<TreatmentRoutine>::New();
    routine.Mut().Squad = 1;
    routine.Mut().Count = 4;
    routine.Mut().LastTick = dice.Tick();
    x.Routine = routine;
  }
  x.BlockRefundSecond = dice.Tick() / 10;
  x.BlockRefundInSecond = dice.Real(3);
  return a;
}

// The drawn job can be recruit again. A full troop also gets a discipline, a course under its
// teacher and a pending promotion; the others keep the defaults there.
Ref<ProgressionState> Progression(Dice& dice, bool full, const std::string& teacher) {
  auto p = Ref<ProgressionState>::New();
  ProgressionState& x = p.Mut();
  x.HeldJobs.Add("recruit");
  x.HeldJobs.Add(dice.Pick(kJobs));
  x.RetainedCourseTicks.Set("field-medic", dice.Int(3000));
  x.WorkExperience = dice.Real(5000);
  if (full) {
    x.Discipline = "Vanguard";
    auto course = Ref<AbilityCourse>::New();
    course.Mut().TargetId = "interpose";
    course.Mut().CompletesTick = dice.Tick();
    course.Mut().TeacherId = teacher;
    course.Mut().Method = "mentor";
    x.Course = course;
    x.PendingPromotionJobId = "bulwark";
  }
  return p;
}

// The index serves just to decide whether the troop is full; it need not be a position.
// FillEvacuation uses that and passes multiples of 8 to get full convoy troops. The ally becomes
// handler, caster, teacher and source of care, and callers pass the id of another troop for it.
Ref<TroopState> Troop(Dice& dice, std::size_t index, const std::string& id, const std::string& companyId,
                      const std::string& ally) {
  const bool full = index % 8 == 0;  // every eighth troop fills every nullable member
  auto t = Ref<TroopState>::New();
  TroopState& x = t.Mut();
  x.SetId(id);
  x.Name = std::string(dice.Pick(kNames)) + " of " + std::string(dice.Pick(kNames)) + "'s Hollow";
  x.Career = dice.Chance(70) ? "Military" : "Economic";
  x.OwnerCompanyId = companyId;
  x.JobId = dice.Pick(kJobs);
  x.IntroEligible = dice.Chance(10);
  x.Trait = dice.Chance(50) ? "Steady" : "Bold";
  x.Potential = dice.Chance(50) ? "Average" : "Gifted";
  x.Aptitudes = Map<std::string, std::int32_t>{{"strength", dice.Int(10)}, {"endurance", dice.Int(10)}};
  x.KnownAptitudes = Map<std::string, std::int32_t>{{"strength", dice.Int(10)}};
  x.Assessed = dice.Chance(90);
  x.AssessmentUntilTick = dice.Tick();
  x.MaxHealth = 60 + dice.Int(60);
  x.Health = dice.Real(x.MaxHealth);
  x.Cell = dice.Int(10) - 1;
  x.Assignment = dice.Chance(50) ? "idle" : "line";
  if (full) x.TrainingJobId = "archer";
  x.TrainingUntilTick = dice.Tick();
  x.AttackReadyTick = dice.Tick();
  x.Experience = dice.Real(20000);
  x.FoodDebtSeconds = dice.Real(30);
  x.WageDebtSeconds = dice.Real(30);
  x.Deserted = dice.Chance(2);
  x.Abilities = Abilities(dice, full, ally);
  x.Progression = Progression(dice, full, ally);
  // The tick is drawn just when the chance succeeds, so the number of draws per troop varies. A
  // changed percentage here moves the whole rest of the stream.
  x.TourUntilTick = dice.Chance(10) ? dice.Tick() : 0;
  x.Squad = dice.Int(12);
  x.TourMedical = dice.Amount(20);
  x.CarriedMedical = dice.Amount(20);
  x.ProtectedCarriedMedical = dice.Amount(5);
  x.MusterArrivalTick = dice.Tick();
  x.EnemyEffects.Add(Effect(dice, "enemy-1"));
  // For a full troop the || stops before Chance, which saves a draw. The same holds for the
  // withdrawal, march and gathering blocks below.
  if (full || dice.Chance(30)) x.CareEffects = List<Ref<CombatEffect>>{Effect(dice, ally)};
  // Since a full troop becomes a companion, troops 0, 8, 16 and so on are the companions of a
  // generated company. PrepareDossierTroops takes troops 1 to 4 and so does not meet one.
  if (full) {
    x.Kind = "Companion";
    x.HandlerId = ally;
    x.Bonded = true;
    x.HoldingTrained = true;
    x.CompanionReadyTick = dice.Tick();
    x.CasterId = ally;
    x.SummonAbilityId = "call-shade";
    x.ExpiresAtTick = dice.Tick();
  }
  if (full || dice.Chance(25)) {
    auto leg = Ref<WithdrawalLeg>::New();
    leg.Mut().Stage = dice.Chance(50) ? "Traveling" : "Covering";
    leg.Mut().RemainingTicks = dice.Int(900);
    leg.Mut().DelayedTicks = dice.Int(60);
    leg.Mut().Carry = dice.Real(40);
    leg.Mut().ImpairedTicks = dice.Int(100);
    x.Withdrawal = leg;
  }
  if (full || dice.Chance(20)) {
    auto march = Ref<DeploymentMarch>::New();
    march.Mut().From = dice.Real(6);
    march.Mut().ToZone = dice.Int(8);
    march.Mut().StartTick = dice.Tick();
    march.Mut().ArriveTick = dice.Tick();
    x.March = march;
  }
  if (full || dice.Chance(30)) {
    auto cycle = Ref<GatheringCycle>::New();
    GatheringCycle& c = cycle.Mut();
    c.Site = dice.Chance(50) ? "timber-worksite" : "iron-worksite";
    c.Completed = dice.Int(400);
    c.Elapsed = dice.Real(600);
    c.WorkTicks = 600;
    c.LoadTicks = 40;
    c.TravelTicks = dice.Real(300);
    c.Yield = 1 + dice.Real(0.5);
    c.Factor = dice.Real(1.2);
    c.WearScale = dice.Real(2);
    c.StaminaDraw = dice.Real(1);
    c.Technique = "select-stand";
    c.Pending = "size-loads";
    c.BatchId = dice.Id("batch");
    c.PendingBatchId = dice.Id("batch");
    c.StandCycles = dice.Int(5);
    c.StandActive = dice.Chance(50);
    c.SizedLoads = dice.Int(5);
    c.LoadsActive = dice.Chance(50);
    x.Gathering = cycle;
  }
  return t;
}

// An index that is a multiple of 10 makes the enemy part of a final assault with an id of its own.
// FillFirstHalf counts from 0, so its enemies 0, 10, 20 and so on are such; the other callers pass
// 1, 2 or 3 and get ordinary ones. The troop ids must not be empty, as they are picked by modulo.
Ref<EnemyState> Enemy(Dice& dice, std::size_t index, const std::vector<std::string>& troopIds) {
  auto e = Ref<EnemyState>::New();
  EnemyState& x = e.Mut();
  x.Id = dice.Id("enemy");
  x.TemplateId = dice.Pick(kEnemies);
  x.MaxHealth = 40 + dice.Int(400);
  x.Health = dice.Real(x.MaxHealth);
  x.Position = static_cast<float>(dice.Real(100));
  x.AttackReadyTick = dice.Tick();
  // Both draws can name the same troop, in which case the map ends with one entry. The threat list
  // below can hold two for one troop.
  for (int i = 0; i < 2; ++i) x.Contributions.Set(troopIds[dice.Next() % troopIds.size()], dice.Real(80));
  x.IsFinalAssault = index % 10 == 0;
  if (x.IsFinalAssault) x.FinalAssaultId = dice.Id("assault");
  x.AbilityEffects.Add(Buff(dice, x.Id.Get()));
  x.Elite = dice.Chance(10);
  x.RoleReadyTick = dice.Tick();
  x.RoleEffects.Add(Effect(dice, x.Id.Get()));
  for (int i = 0; i < 3; ++i) {
    auto threat = Ref<ThreatEntry>::New();
    threat.Mut().TroopId = troopIds[dice.Next() % troopIds.size()];
    threat.Mut().Value = dice.Real(500);
    x.Threat.Add(threat);
  }
  x.ThreatTick = dice.Tick();
  x.ContactTick = dice.Tick();
  return e;
}

// The index, not the dice, decides where the item is: of four in a row two are with a troop, one
// is in a forward depot and one at home. Item 9, for example, is with a troop (9 % 4 is 1), is
// also that troop's starter (9 % 9 is 0) and has no recipe (9 % 5 is 4).
Ref<EquipmentItem> Item(Dice& dice, std::size_t index, const std::string& companyId,
                        const std::vector<std::string>& troopIds) {
  auto item = Ref<EquipmentItem>::New();
  EquipmentItem& x = item.Mut();
  x.Id = dice.Id("item");
  x.TemplateId = dice.Pick(kTemplates);
  x.OwnerId = companyId;
  switch (index % 4) {
    case 0:
    case 1:
      x.SetLocation("Troop");
      // Troops are taken in turn. With 60 troops, items 0, 60, 120 and 180 go to troop 0, while 2,
      // 62, 122 and 182 fall in the depot case, so troop 2 gets none.
      x.SetTroopId(troopIds[index % troopIds.size()]);
      x.Slot = dice.Pick(kSlots);
      break;
    case 2:
      x.SetLocation("ForwardDepot");
      x.DepotZone = 1 + dice.Int(6);
      break;
    default:
      x.SetLocation("HomeDepot");
      break;
  }
  if (index % 9 == 0) x.StarterForTroopId = troopIds[index % troopIds.size()];
  x.HomeUseOnly = dice.Chance(5);
  x.Durability = dice.Real(100);
  x.PermanentWear = dice.Real(30);
  x.Quality = dice.Int(40);
  auto affix = Ref<EquipmentAffix>::New();
  affix.Mut().Id = "keen";
  affix.Mut().Value = dice.Real(0.2);
  x.Affixes.Add(affix);
  x.MaxDurability = 100;
  x.Handling = dice.Real(0.3);
  x.Protection = dice.Real(8);
  x.WeightReduction = dice.Real(0.25);
  if (index % 5 == 0) x.RecipeId = x.TemplateId;
  return item;
}

// Fills itemIds as well as the record: the ids are collected as the items are made, and repairs,
// deliveries and later the caravans and convoys pick from them. The count has to be above zero,
// because the picks take a modulo of the number of ids. Company has at least two troops and so
// asks for at least eight items.
Ref<EquipmentState> Equipment(Dice& dice, std::size_t count, const std::string& companyId,
                              const std::vector<std::string>& troopIds, std::vector<std::string>& itemIds) {
  auto eq = Ref<EquipmentState>::New();
  EquipmentState& x = eq.Mut();
  for (std::size_t i = 0; i < count; ++i) {
    auto item = Item(dice, i, companyId, troopIds);
    itemIds.push_back(item->Id.Get());
    x.Items.Add(item);
  }
  for (int i = 0; i < 3; ++i) {
    auto craft = Ref<CraftOrder>::New();
    CraftOrder& c = craft.Mut();
    c.Id = dice.Id("craft");
    c.SmithId = troopIds[dice.Next() % troopIds.size()];
    c.TemplateId = dice.Pick(kTemplates);
    c.CompletesTick = dice.Tick();
    c.WorkAdjustment = dice.Real(0.3);
    c.PaidTimber = dice.Amount(20);
    c.PaidIron = dice.Amount(20);
    c.ProtectedTimber = dice.Amount(5);
    c.ProtectedIron = dice.Amount(5);
    c.TimberSavings = dice.Amount(3);
    c.IronSavings = dice.Amount(3);
    c.Technique = "long-forging";
    c.SetupTicks = dice.Int(300);
    c.TechniqueTicks = dice.Int(300);
    c.ExtraTimber = dice.Amount(4);
    c.ExtraIron = dice.Amount(4);
    c.RecipeId = "ash-pike";
    c.PaidGold = dice.Amount(10);
    c.ProtectedGold = dice.Amount(2);
    x.Crafts.Add(craft);
    auto repair = Ref<RepairOrder>::New();
    repair.Mut().ItemId = itemIds[dice.Next() % itemIds.size()];
    repair.Mut().CompletesTick = dice.Tick();
    x.Repairs.Add(repair);
    auto delivery = Ref<GearDelivery>::New();
    GearDelivery& d = delivery.Mut();
    d.ItemId = itemIds[dice.Next() % itemIds.size()];
    d.RunnerId = troopIds[dice.Next() % troopIds.size()];
    d.TroopId = troopIds[dice.Next() % troopIds.size()];
    d.Slot = dice.Pick(kSlots);
    d.ReturningItemId = itemIds[dice.Next() % itemIds.size()];
    d.ArrivalTick = dice.Tick();
    d.ReturnTick = dice.Tick();
    d.Delivered = dice.Chance(50);
    d.StrandedAtExchange = dice.Chance(10);
    d.Purpose = i == 0 ? "Equip" : "Exchange";
    x.Deliveries.Add(delivery);
  }
  for (const auto& id : troopIds) {
    if (x.StarterIssued.Count() >= 10) break;
    x.StarterIssued.Add(Text(id));
  }
  x.SmithSkill.Set(troopIds.front(), dice.Real(50));
  auto smithing = Ref<SmithingState>::New();
  SmithingState& s = smithing.Mut();
  s.RapidService = true;
  s.ExtraTimberAllowance = dice.Amount(10);
  s.ExtraIronAllowance = dice.Amount(10);
  s.LastRecipe.Set(troopIds.front(), Text("ash-pike"));
  auto job = Ref<RepairTechniqueJob>::New();
  job.Mut().ArtisanId = troopIds.front();
  job.Mut().ItemId = itemIds.front();
  job.Mut().AbilityId = "careful-repair";
  s.RepairJobs.Add(job);
  s.PatchKits.Set("leather", dice.Amount(6));
  auto patch = Ref<FieldPatch>::New();
  patch.Mut().ItemId = itemIds.back();
  patch.Mut().ArtisanId = troopIds.back();
  patch.Mut().Points = dice.Real(20);
  patch.Mut().UntilTick = dice.Tick();
  patch.Mut().Expired = false;
  s.Patches.Add(patch);
  x.Smithing = smithing;
  return eq;
}

Ref<CompanyDisplay> Display(Dice& dice, const std::vector<std::string>& troopIds) {
  auto d = Ref<CompanyDisplay>::New();
  CompanyDisplay& x = d.Mut();
  for (std::int32_t zone = 0; zone < 8; ++zone) {
    auto z = Ref<ZoneDefinition>::New();
    z.Mut().Depth = zone;
    z.Mut().Seed = dice.Int(1 << 30);
    z.Mut().RoadWidth = 3 + dice.Int(3);
    z.Mut().Faction = zone % 2 ? "Hollow Host" : "Blighted Brood";
    z.Mut().BuildSites = List<std::int32_t>{1, 3, 5};
    x.Zones.Add(z);
  }
  x.EconomyRunning = true;
  for (const char* r : kResources) {
    auto f = Ref<ResourceForecast>::New();
    f.Mut().Gains.Add(Ref<FlowLine>::New(Text("workers"), dice.Amount(50)));
    f.Mut().Losses.Add(Ref<FlowLine>::New(Text("upkeep"), dice.Amount(30)));
    x.Forecast.Set(r, f);
  }
  x.InContact = true;
  x.SpawnPosition = dice.Real(100);
  for (const char* e : kEnemies) {
    auto k = Ref<EnemyKindDisplay>::New();
    k.Mut().AttackSeconds = dice.Real(3);
    k.Mut().Ranged = dice.Chance(40);
    x.EnemyKinds.Set(e, k);
  }
  x.ExceptionalItems = List<Text>{Text("item-legend")};
  // The two conditions overlap in a cycle of six: troop 0 has both damage and work figures, 1 and
  // 5 have neither, 2 and 4 have damage alone, 3 has work alone. Readers thus meet each mix of
  // absent and present values.
  for (std::size_t i = 0; i < troopIds.size(); ++i) {
    auto t = Ref<TroopDisplay>::New();
    TroopDisplay& y = t.Mut();
    if (i % 2 == 0) y.DamagePerSecond = dice.Real(20);
    y.VeteranDamage = dice.Real(0.3);
    y.VeteranHealth = dice.Real(0.3);
    if (i % 3 == 0) y.ExpectedWork = "woodcutting";
    y.WorkCapacity = dice.Int(5);
    if (i % 3 == 0) y.BaseOutputPerHour = dice.Amount(20);
    if (i % 3 == 0) y.OutputPerHour = dice.Real(25);
    y.Promotions.Set("bulwark", Text("Needs 2000 experience"));
    x.Troops.Set(troopIds[i], t);
  }
  x.MedicalWorkRate = dice.Real(2);
  x.Recovery.Mut().AttendantId = troopIds.front();
  x.Recovery.Mut().BonusHealthPerSecond = dice.Real(0.5);
  x.Recovery.Mut().MedicalPerBonusHealth = dice.Amount(2);
  return d;
}

// Company must have set Id, Revision, Generation and Kills before this, as items, receipts,
// trophies and the report are derived from them. Inside, the events have to be added before the
// report counts them, and the item ids collected here are needed by the logistics and evacuation
// steps.
void FillFirstHalf(CompanyState& c, Dice& dice, std::size_t troops, const std::vector<std::string>& troopIds,
                   std::vector<std::string>& itemIds) {
  c.ClearedZones = Set<std::int32_t>{1, 2, 3};
  for (int i = 0; i < 2; ++i) {
    auto a = Ref<FinalAssaultState>::New();
    a.Mut().Id = dice.Id("assault");
    a.Mut().Zone = 4 + i;
    a.Mut().Wave = 30 + i;
    c.PendingFinalAssaults.Add(a);
  }
  for (std::size_t i = 0; i < troops; ++i) {
    // The ally is the next troop in a ring, and the last one gets the first. With at least two
    // troops nobody is their own ally.
    c.Troops.Add(Troop(dice, i, troopIds[i], c.Id.Get(), troopIds[(i + 1) % troops]));
  }
  // Enemies, items and events grow with the troops (3, 4 and 12 for each), which lets
  // MakeCompanyDocument set the size by the number of troops alone: 60 troops give 180 enemies,
  // 240 items and 720 events in these lists.
  for (std::size_t i = 0; i < troops * 3; ++i) c.Enemies.Add(Enemy(dice, i, troopIds));
  c.Depot = Stock(dice, 5000);
  c.Exchange = Map<std::string, Decimal>{{"gold", dice.Amount(900)}, {"iron", dice.Amount(50)}};
  c.Facilities = List<Text>::New();
  for (const char* f : kFacilities) c.Facilities.Add(Text(f));
  // The sequence numbers run from 1 without a gap, so the last one equals the number of events;
  // the report below depends on that.
  for (std::size_t i = 0; i < troops * 12; ++i) {
    c.Events.Add(Ref<GameEvent>::New(dice.Tick(),
                                     Text("Zone " + std::to_string(i % 9) + " held: " + dice.Pick(kNames) +
                                          " drove back the " + dice.Pick(kEnemies) + "s."),
                                     Text(i % 3 ? "Combat" : "Supply"), Text("zone:" + std::to_string(i % 9)),
                                     static_cast<std::int64_t>(i + 1)));
  }
  // One id links the result, the stored command and the receipt order. With seed 1 the revision is
  // 100,001, so the results carry 100,001, 100,000 and 99,999, and the commands one less each. The
  // middle command is the refused one.
  for (int i = 0; i < 3; ++i) {
    std::string id = dice.Id("cmd");
    c.CommandResults.Set(
        id, Ref<CommandResult>::New(i != 1, Text(i != 1 ? "Order accepted." : "Not enough iron."), c.Revision - i));
    c.AcceptedCommandPayloads.Set(id, Ref<GameCommand>::New(Text(id), c.Revision - i - 1, Text("stock-order"),
                                                            Text("3"), Text(R"({"enabled":true,"food":40})")));
    c.CommandReceiptOrder.Add(Text(id));
  }
  for (int i = 0; i < 4; ++i) {
    auto r = Ref<RecruitCandidate>::New();
    r.Mut().Id = dice.Id("recruit");
    r.Mut().Name = dice.Pick(kNames);
    r.Mut().Cost = dice.Amount(20);
    r.Mut().Unusual = i == 0;
    if (i % 2 == 0) r.Mut().Aptitudes = Map<std::string, std::int32_t>{{"strength", dice.Int(10)}};
    c.Candidates.Add(r);
  }
  c.NextCandidateTick = dice.Tick();
  c.RecoveryProtected = Stock(dice, 50);
  c.Equipment = Equipment(dice, troops * 4, c.Id.Get(), troopIds, itemIds);
  c.Formation.Mut().Ranks = 2;
  c.Formation.Mut().Section = 1;
  for (std::int32_t squad = 0; squad < 3; ++squad) {
    auto s = Ref<SquadFormationState>::New();
    s.Mut().Squad = squad;
    s.Mut().ChosenCells.Set(troopIds[static_cast<std::size_t>(squad) % troopIds.size()], squad + 1);
    s.Mut().OriginalFrontTroopIds = Ids(troopIds, dice, 3);
    s.Mut().EmergencyReshaped = squad == 1;
    s.Mut().EmergencyCells = List<std::int32_t>{2, 4};
    c.Formation.Mut().Squads.Add(s);
  }
  c.Display = Display(dice, troopIds);
  c.ProvenMethods = Set<Text>{Text("select-stand"), Text("size-loads")};
  FinalStandState& fs = c.FinalStand.Mut();
  fs.Active = true;
  fs.StartedTick = dice.Tick();
  fs.StartZone = 4;
  fs.OverrunZones = 1;
  auto b = Ref<BreakthroughEnemy>::New();
  b.Mut().Id = dice.Id("enemy");
  b.Mut().TemplateId = "husk-guard";
  b.Mut().Threat = dice.Real(900);
  fs.Breakthrough.Add(b);
  fs.HomeEnemies.Add(Enemy(dice, 1, troopIds));
  fs.LineIds = Ids(troopIds, dice, 6);
  fs.HomeCasualties = 2;
  fs.ReservesCommitted = 3;
  fs.StrongestThreat = dice.Real(900);
  fs.StrongestTemplateId = "husk-guard";
  fs.RecoveryUntilTick = dice.Tick();
  fs.StandsWon = 1;
  fs.LastValorAwarded = 12;
  c.Territory.Mut().HeldZones = List<std::int32_t>{0, 1, 2, 3};
  auto lost = Ref<LostZone>::New();
  lost.Mut().Zone = 4;
  lost.Mut().Cause = "Overrun";
  lost.Mut().LostTick = dice.Tick();
  lost.Mut().RecaptureUntilTick = dice.Tick();
  c.Territory.Mut().LostZones.Add(lost);
  c.Territory.Mut().Recaptures = 1;
  ReportState& report = c.Report.Mut();
  // With 720 events the last sequence is 720, and the report is acknowledged up to 360.
  report.LastSequence = static_cast<std::int64_t>(c.Events.Count());
  report.AcknowledgedSequence = report.LastSequence / 2;
  report.LastAcknowledgedTick = dice.Tick();
  report.KillsAtAcknowledge = c.Kills / 2;
  // Goes over the categories that EventCategory names, so a new one gets totals without a change
  // here, but adds two draws.
  for (const std::string& category : EventCategory::All()) {
    report.Totals.Set(category, dice.Int(500));
    report.AcknowledgedTotals.Set(category, dice.Int(200));
  }
  // Needs the event list to be filled; the minimum of two troops gives 24 events.
  report.Highlights.Add(c.Events[0]);
  LegacyState& legacy = c.Legacy.Mut();
  legacy.Upgrades.Set("fallback-stores", 2);
  auto boost = Ref<ActiveBoost>::New();
  boost.Mut().Id = "production-boost";
  boost.Mut().StartedTick = dice.Tick();
  boost.Mut().UntilTick = dice.Tick();
  legacy.Boosts.Add(boost);
  legacy.BundleGeneration = c.Generation - 1;
  legacy.ValorSpent = 40;
  legacy.Record.Mut().FinalStandsWon = 3;
  legacy.Record.Mut().FinalStandsLost = 1;
  legacy.Record.Mut().HighestZone = 7;
  legacy.Record.Mut().ToursCompleted = 5;
  legacy.Record.Mut().BundlesBought = 1;
  legacy.Record.Mut().BoostsBought = 2;
  legacy.History.Add(Ref<ValorReceipt>::New(dice.Tick(), c.Generation, Text("fallback-stores"), 2, 20));
  auto trophy = Ref<Trophy>::New();
  trophy.Mut().Id = dice.Id("trophy");
  // Index 3 puts the item at home, without a starter troop or recipe. Its id is not added to
  // itemIds, so no delivery, caravan or convoy refers to the retired item.
  trophy.Mut().Item = Item(dice, 3, c.Id.Get(), troopIds);
  trophy.Mut().BenefitId = "guard";
  trophy.Mut().RetiredTick = dice.Tick();
  trophy.Mut().Generation = c.Generation - 1;
  trophy.Mut().LastWearer = dice.Pick(kNames);
  trophy.Mut().Displayed = true;
  legacy.Trophies = List<Ref<Trophy>>{trophy};
  c.Kennel.Mut().Stock = Map<std::string, std::int32_t>{{"hound", 2}, {"war-boar", 1}};
  c.Kennel.Mut().RestockedTick = dice.Tick();
  c.Kennel.Mut().Purchased = 3;
  auto cast = Ref<PendingAreaCast>::New();
  cast.Mut().AbilityId = "spark-bolt";
  cast.Mut().CasterId = troopIds.front();
  cast.Mut().OwnerCompanyId = c.Id;
  cast.Mut().Center = static_cast<float>(dice.Real(100));
  cast.Mut().Radius = 4.5f;
  cast.Mut().MaxTargets = 5;
  cast.Mut().Damage = dice.Real(40);
  cast.Mut().SlowPower = 0.25;
  cast.Mut().SlowTicks = 30;
  cast.Mut().ResolveTick = dice.Tick();
  c.PendingAreas = List<Ref<PendingAreaCast>>{cast};
}

void FillWorks(CompanyState& c, Dice& dice, const std::vector<std::string>& troopIds) {
  // The six sites fill places 0 to 2 of zones 0 and 1: i / 3 is the zone, i % 3 the place. Entry
  // 4, the recovery-tent at zone 1, place 1, is the damaged one.
  for (std::int32_t i = 0; i < 6; ++i) {
    auto site = Ref<FacilitySite>::New();
    site.Mut().FacilityId = kFacilities[static_cast<std::size_t>(i) + 1];
    site.Mut().Zone = i / 3;
    site.Mut().Site = i % 3;
    site.Mut().Damaged = i == 4;
    if (i == 4) site.Mut().DamageCause = "raid";
    c.Sites.Add(site);
  }
  ConstructionState& cs = c.Construction.Mut();
  // Each project stands for another case: 0 has setup time, a former builder and a technique, 1 is
  // a repair, and 2 has no plot (-1).
  for (int i = 0; i < 3; ++i) {
    auto p = Ref<ConstructionProject>::New();
    ConstructionProject& x = p.Mut();
    x.FacilityId = kFacilities[2 + i];
    x.BuilderId = troopIds[dice.Next() % troopIds.size()];
    x.PhaseIndex = i;
    x.CompletedPhaseTicks = dice.Real(3000);
    x.Zone = i;
    x.Site = i == 2 ? -1 : i;
    x.ArrivalTick = dice.Tick();
    x.Repair = i == 1;
    x.SetupTicks = i == 0 ? 120 : 0;
    if (i == 0) {
      x.LastBuilderId = troopIds.back();
      auto t = Ref<ConstructionPhaseTechnique>::New();
      t.Mut().Phase = 0;
      t.Mut().AbilityId = "overtime-build";
      t.Mut().WorkFactor = 0.8;
      t.Mut().SavedTimber = dice.Amount(10);
      t.Mut().SavedIron = dice.Amount(5);
      x.Techniques = List<Ref<ConstructionPhaseTechnique>>{t};
      x.DrawnPhases = 1;
    }
    cs.Projects.Add(p);
  }
  cs.OvertimeTimber = dice.Amount(20);
  cs.OvertimeIron = dice.Amount(20);
  // A default company has neither Gathering nor WorkQueue (both are null), so the two are made
  // here and attached. Records such as Construction and MedicalWork exist from the start and are
  // filled through Mut.
  auto gathering = Ref<GatheringSites>::New();
  // Even batches are wood, odd ones stone, and the kind, facility, assignment and resource of a
  // batch must agree. Batch 3 has no worker, and batch 0 is the one being carried and so has a
  // carrier as well.
  for (int i = 0; i < 5; ++i) {
    auto b = Ref<SiteBatch>::New();
    SiteBatch& x = b.Mut();
    x.Id = dice.Id("batch");
    x.Kind = i % 2 ? "stone" : "wood";
    x.Facility = i % 2 ? "iron-worksite" : "timber-worksite";
    x.Assignment = i % 2 ? "quarrying" : "woodcutting";
    x.Resource = i % 2 ? "iron" : "timber";
    x.Amount = dice.Amount(30);
    x.Reserved = dice.Amount(30);
    if (i != 3) x.WorkerId = troopIds[dice.Next() % troopIds.size()];
    if (i == 0) x.CarrierId = troopIds.back();
    x.State = i == 0 ? "carrying" : "gathering";
    x.LastWorkTick = dice.Tick();
    x.DueTick = dice.Tick();
    gathering.Mut().Batches.Add(b);
  }
  c.Gathering = gathering;
  auto queue = Ref<WorkQueueState>::New();
  for (int i = 0; i < 4; ++i) {
    auto w = Ref<QueuedWork>::New();
    QueuedWork& x = w.Mut();
    x.Id = dice.Id("work");
    x.Kind = i % 2 ? "collect" : "craft";
    if (i != 2) x.WorkerId = troopIds[dice.Next() % troopIds.size()];
    x.Subject = i % 2 ? "gold" : "pike";
    x.Total = dice.Amount(40);
    // Total must be drawn first. Halving keeps Remaining within it: 12.34 leaves 6.17.
    x.Remaining = x.Total / Decimal(2);
    if (i == 1) x.Waiting = "No runner is free.";
    x.NextAttemptTick = dice.Tick();
    queue.Mut().Orders.Add(w);
  }
  c.WorkQueue = queue;
  MedicalWorkState& mw = c.MedicalWork.Mut();
  for (int i = 0; i < 2; ++i) {
    auto b = Ref<MedicalBatch>::New();
    b.Mut().WorkerId = troopIds[dice.Next() % troopIds.size()];
    b.Mut().RemainingTicks = dice.Real(36000);
    b.Mut().ProtectedOutput = dice.Amount(3);
    b.Mut().ExtraOutput = dice.Amount(2);
    if (i == 0) b.Mut().TechniqueId = "fast-compounding";
    mw.Batches.Add(b);
  }
  mw.PackagedDoses = dice.Amount(40);
  mw.CompoundingTimber = dice.Amount(10);
  mw.CompoundingGold = dice.Amount(10);
  mw.QuietRestUntilTick = dice.Tick();
  mw.QuietRestTicks = 3000;
  mw.QuietRestAttendantId = troopIds.front();
}

void FillLogistics(CompanyState& c, Dice& dice, const std::vector<std::string>& troopIds,
                   const std::vector<std::string>& itemIds) {
  LogisticsState& l = c.Logistics.Mut();
  // Zones 1 to 4 get a stock and a stock order each, with the order of zone 3 switched off.
  // PrepareDepots later finds these stocks and adds new ones for higher zones alone.
  for (std::int32_t zone = 1; zone <= 4; ++zone) {
    auto d = Ref<ForwardDepotStock>::New();
    d.Mut().Zone = zone;
    d.Mut().Stock = Stock(dice, 200);
    d.Mut().Protected = Map<std::string, Decimal>{{"food", dice.Amount(20)}};
    l.Depots.Add(d);
    auto o = Ref<StockOrder>::New();
    StockOrder& x = o.Mut();
    x.Zone = zone;
    x.Enabled = zone != 3;
    x.Food = dice.Amount(100);
    x.Gold = dice.Amount(10);
    x.Medical = dice.Amount(30);
    x.Route = zone % 2 ? "road" : "off-road";
    x.Timber = dice.Amount(50);
    x.Iron = dice.Amount(20);
    l.Orders.Add(o);
  }
  const char* kinds[] = {"supply", "recall", "post", "leave-post", "transfer"};
  // One trip of each kind, to zones 1, 2, 3, 4 and 1 again. The last is the transfer, which goes
  // from zone 2 to zone 1 and alone carries items, picked from the ids of the equipment step.
  for (int i = 0; i < 5; ++i) {
    auto t = Ref<CaravanTrip>::New();
    CaravanTrip& x = t.Mut();
    x.Id = dice.Id("caravan");
    x.RunnerId = troopIds[dice.Next() % troopIds.size()];
    x.Kind = kinds[i];
    x.Zone = 1 + i % 4;
    x.Route = i % 2 ? "off-road" : "road";
    x.Cargo = Map<std::string, Decimal>{{"food", dice.Amount(40)}, {"medical", dice.Amount(10)}};
    x.Protected = Map<std::string, Decimal>{{"food", dice.Amount(5)}};
    x.LoadedWeight = dice.Amount(50);
    x.ArrivalTick = dice.Tick();
    x.ReturnTick = dice.Tick();
    x.Delivered = i % 2 == 0;
    x.Refuge = i == 3;
    if (i == 4) {
      x.SourceZone = 2;
      x.Items = Ids(itemIds, dice, 2);
    }
    x.Auto = i == 1;
    l.Caravans.Add(t);
  }
  for (int i = 0; i < 3; ++i) l.Posts.Set(troopIds[dice.Next() % troopIds.size()], 1 + i);
  l.CaravansDelivered = 41;
  l.StockWeightLost = dice.Amount(90);
  l.Priority = List<Text>{Text("medical"), Text("food"), Text("iron")};
  l.Reserves = Map<std::string, Decimal>{{"food", Decimal(100)}, {"gold", dice.Amount(20)}};
  l.AutoRecall = List<std::int32_t>{2, 4};
  l.AutoRecalls = 6;
  l.TransfersDelivered = 2;
  MedicalLogisticsState& ml = c.MedicalLogistics.Mut();
  for (int i = 0; i < 3; ++i) {
    // Takes troops 0, 3 and 6, and gives policy and usage to the same medic. In a company of two
    // the positions wrap to 0, 1 and 0, and the third entry replaces the first.
    const std::string& medic = troopIds[static_cast<std::size_t>(i) * 3 % troopIds.size()];
    auto p = Ref<MedicalRefillPolicy>::New();
    p.Mut().Enabled = i != 2;
    p.Mut().Threshold = dice.Amount(10);
    p.Mut().Load = dice.Amount(40);
    p.Mut().Route = i ? "road" : "off-road";
    p.Mut().Emergency = i == 0;
    ml.Policies.Set(medic, p);
    auto u = Ref<MedicUsage>::New();
    u.Mut().Level = dice.Amount(20);
    u.Mut().Rate = dice.Real(0.02);
    ml.Usage.Set(medic, u);
  }
  for (int i = 0; i < 2; ++i) {
    auto t = Ref<MedicalRefillTrip>::New();
    MedicalRefillTrip& x = t.Mut();
    x.Id = dice.Id("refill");
    x.RunnerId = troopIds[dice.Next() % troopIds.size()];
    x.MedicId = troopIds[dice.Next() % troopIds.size()];
    x.AdditionalMedicIds = Ids(troopIds, dice, i + 1);
    x.SourceZone = i;
    x.Amount = dice.Amount(20);
    x.ProtectedAmount = dice.Amount(5);
    x.OriginalAmount = dice.Amount(25);
    x.Zone = 2 + i;
    x.ArrivalTick = dice.Tick();
    // The largest 64-bit value also shows that ticks pass through JSON as integers; a double could
    // not hold it exactly.
    x.ReturnTick = i == 1 ? INT64_MAX : dice.Tick();  // waiting at the refuge for a successor
    x.Delivered = i == 0;
    x.Refuge = i == 1;
    ml.Trips.Add(t);
  }
}

void FillTransport(CompanyState& c, Dice& dice, const std::vector<std::string>& troopIds) {
  for (int i = 0; i < 6; ++i) {
    auto s = Ref<ShipmentState>::New();
    ShipmentState& x = s.Mut();
    x.RunnerId = troopIds[dice.Next() % troopIds.size()];
    x.Resource = dice.Pick(kResources);
    x.Amount = dice.Amount(80);
    x.ToExchange = i % 2 == 0;
    x.ArrivalTick = dice.Tick();
    x.ReturnTick = dice.Tick();
    x.Delivered = i < 2;
    x.StrandedAtExchange = i == 5;
    c.Shipments.Add(s);
  }
  TransportState& t = c.Transport.Mut();
  t.DefaultResponse = "reroute";
  const char* kinds[] = {"shipment", "gear", "caravan", "medical-refill"};
  // Eight legs pass twice through the four kinds. The rare states go to one leg each so that they
  // do not mix: 2 threatened, 3 escaped, 4 at the refuge, 5 orphaned, 7 holding. Odd legs are on
  // their way back and have a distance To.
  for (int i = 0; i < 8; ++i) {
    auto leg = Ref<TransportLeg>::New();
    TransportLeg& x = leg.Mut();
    x.Id = dice.Id("leg");
    x.Kind = kinds[i % 4];
    x.RunnerId = troopIds[dice.Next() % troopIds.size()];
    x.Zone = 1 + i % 5;
    x.From = dice.Real(2);
    if (i % 2) x.To = dice.Real(6);
    x.LegTicks = 300 + dice.Int(900);
    x.Route = i % 3 ? "road" : "off-road";
    x.Response = i % 2 ? "continue" : "return";
    x.EscortIds = Ids(troopIds, dice, i % 3);
    x.OutStartTick = dice.Tick();
    x.Returning = i % 2 == 1;
    x.ReturnStartTick = dice.Tick();
    x.TurnDistance = dice.Real(5);
    x.Threatened = i == 2;
    x.Escaped = i == 3;
    x.Refuge = i == 4;
    x.Orphaned = i == 5;
    x.EscortReturnTick = dice.Tick();
    // Leg 6 has the encounter marked as at home, leg 2 the other kind. The enemies are made with
    // indexes 2 and 3 and are thus not part of a final assault.
    if (i == 2 || i == 6) {
      auto e = Ref<TransportEncounter>::New();
      e.Mut().StartedTick = dice.Tick();
      e.Mut().EscapeTick = dice.Tick();
      e.Mut().Enemies.Add(Enemy(dice, 2, troopIds));
      e.Mut().Enemies.Add(Enemy(dice, 3, troopIds));
      e.Mut().Home = i == 6;
      x.Encounter = e;
    }
    x.Exchange = i % 4 == 0;
    x.Holding = i == 7;
    if (x.Returning) {
      x.ReturnedResource = "gold";
      x.ReturnedAmount = dice.Amount(30);
    }
    t.Legs.Add(leg);
    // Escorts leads back from an escort to its runner, so it has to be filled from the same list
    // as EscortIds. A troop that escorts several legs ends up under the runner of the last one.
    for (const Text& escort : x.EscortIds) t.Escorts.Set(escort.Get(), x.RunnerId);
  }
  t.Interceptions = 7;
  t.Escapes = 3;
  t.CrewsCaught = 1;
  t.EncountersWon = 9;
  t.EscortTarget = "lowest-health";
}

void FillNational(CompanyState& c, Dice& dice, const std::vector<std::string>& troopIds) {
  NationalCompanyState& n = c.National.Mut();
  const char* statuses[] = {"enrolled", "traveling", "accepted", "served", "returned"};
  // One tour for each status. The events run 12, 12, 13, 13, 14, as i / 2 drops the fraction.
  // Courier doses go to the tour that won its sector, a reason to the fallen one.
  for (int i = 0; i < 5; ++i) {
    auto t = Ref<TourEnrollment>::New();
    TourEnrollment& x = t.Mut();
    x.Id = dice.Id("tour");
    x.TroopId = troopIds[dice.Next() % troopIds.size()];
    x.Event = 12 + i / 2;
    x.Tier = i % 3 == 0 ? "high" : "standard";
    x.Duty = i % 2 ? "frontline" : "medic";
    x.Status = statuses[i];
    x.PrepaidFood = dice.Amount(30);
    x.PrepaidGold = dice.Amount(10);
    x.ProtectedFood = dice.Amount(5);
    x.ProtectedGold = dice.Amount(2);
    x.StartTick = dice.Tick();
    x.ReturnTick = dice.Tick();
    x.Legacy = i == 0;
    x.SectorWon = i == 3;
    x.Fallen = i == 4;
    x.Contribution = dice.Real(100);
    x.CourierDelivered = i == 3 ? dice.Amount(10) : Decimal();
    if (i == 4) x.Reason = "Fell at the north gate.";
    n.Tours.Add(t);
  }
  for (int i = 0; i < 4; ++i) {
    auto d = Ref<NationalDonation>::New();
    NationalDonation& x = d.Mut();
    x.Id = dice.Id("donation");
    // 5,000,000,000 does not fit in 32 bits, so a sequence cut to that size on its way through the
    // JSON would show.
    x.Sequence = 5'000'000'000LL + i;
    x.Event = 12;
    x.Purpose = i ? "iron-walls" : "reserve";
    x.Resource = dice.Pick(kResources);
    x.Amount = dice.Amount(100);
    x.Consumed = dice.Amount(50);
    x.Returned = dice.Amount(10);
    x.Settled = i < 2;
    n.Donations.Add(d);
  }
  // Couriers is null until set, and null differs from an empty list, so it needs a new list before
  // Add.
  n.Couriers = List<Ref<NationalCourierTrip>>::New();
  for (int i = 0; i < 2; ++i) {
    auto k = Ref<NationalCourierTrip>::New();
    NationalCourierTrip& x = k.Mut();
    x.Id = dice.Id("courier");
    x.SectorId = i ? "north-gate" : "river-ford";
    x.MedicId = troopIds[dice.Next() % troopIds.size()];
    x.TourDoses = dice.Amount(10);
    x.ReserveDoses = dice.Amount(10);
    x.DispatchTick = dice.Tick();
    x.ArrivalTick = dice.Tick();
    x.ReturnTick = dice.Tick();
    x.Delivered = i == 0;
    x.DeliveredDoses = dice.Amount(10);
    n.Couriers.Add(k);
  }
}

// The values agree with each other and with the company, which stands in zone 4: the order leads
// from 4 to 3, and 3 is the first fallback. Change them together.
void FillWithdrawal(CompanyState& c, Dice& dice, const std::vector<std::string>& troopIds) {
  WithdrawalState& w = c.Withdrawal.Mut();
  w.Mode = "Staged";
  w.Fallbacks = List<std::int32_t>{3, 1, 0};
  w.TriggerKind = "health";
  w.TriggerThreshold = 35;
  for (int i = 0; i < 4; ++i) w.Stationed.Set(troopIds[dice.Next() % troopIds.size()], i % 2 ? 1 : 3);
  auto order = Ref<WithdrawalOrder>::New();
  order.Mut().FromZone = 4;
  order.Mut().Destination = 3;
  order.Mut().Automatic = true;
  order.Mut().Mode = "Staged";
  order.Mut().StartedTick = dice.Tick();
  order.Mut().Stage = 2;
  w.Current = order;
}

// Declared ahead because FillEvacuation and Company call each other.
Ref<CompanyState> Company(std::size_t troops, std::uint64_t seed, int oldCamps);

void FillEvacuation(CompanyState& c, Dice& dice, std::size_t troops, std::uint64_t seed, int oldCamps,
                    const std::vector<std::string>& troopIds, const std::vector<std::string>& itemIds) {
  EvacuationState& e = c.Evacuation.Mut();
  e.Committed = true;
  e.Destination = "aurelmark";
  e.CommittedTick = dice.Tick();
  e.Relocated = oldCamps > 0;
  e.EstablishedTick = dice.Tick();
  for (int i = 0; i < 2; ++i) {
    auto v = Ref<EvacuationConvoy>::New();
    EvacuationConvoy& x = v.Mut();
    x.Id = dice.Id("convoy");
    x.DepartedTick = dice.Tick();
    x.ArrivalTick = dice.Tick();
    x.Stage = i ? "Arrived" : "Marching";
    for (int k = 0; k < 2; ++k) {
      // Numbers the convoy troops 0 to 3. Times 8 this gives 0, 8, 16 and 24, which Troop takes as
      // full, so the four have a withdrawal, which the document test looks for. Their ids are
      // drawn anew and are not added to the company's own list.
      std::size_t at = static_cast<std::size_t>(i * 2 + k);
      x.Troops.Add(Troop(dice, at * 8, dice.Id("troop"), c.Id.Get(), troopIds[at % troopIds.size()]));
    }
    x.Cargo = Stock(dice, 100);
    x.ProtectedCargo = Map<std::string, Decimal>{{"gold", dice.Amount(10)}};
    x.ItemIds = Ids(itemIds, dice, 3);
    e.Convoys.Add(v);
  }
  // The recursion ends when oldCamps reaches 0. Each camp has a quarter of the troops, at least
  // two, and a seed of its own, so it draws nothing from this stream. From 60 troops, seed 1 and
  // two camps follow 15 troops with seed 38 and then 3 troops with seed 1185.
  if (oldCamps > 0) e.OldCamp = Company(std::max<std::size_t>(troops / 4, 2), seed * 31 + 7, oldCamps - 1);
  e.OldCampOutcome = oldCamps > 0 ? "overrun" : "";
  for (int i = 0; i < 3; ++i) {
    auto a = Ref<ArmyWithdrawalEntry>::New();
    a.Mut().TroopId = troopIds[dice.Next() % troopIds.size()];
    a.Mut().Name = dice.Pick(kNames);
    a.Mut().Survived = i != 1;
    a.Mut().ArrivalTick = dice.Tick();
    a.Mut().Reunited = i == 0;
    e.ArmyWithdrawal.Add(a);
  }
  e.DeadlineSettled = true;
  EvacuationTotals& t = e.Totals.Mut();
  t.PersonnelArrived = 14;
  t.PersonnelLostOnMarch = 2;
  t.PersonnelLostAtDeadline = 1;
  t.ArmyLosses = 3;
  t.CargoArrived = dice.Amount(500);
  t.CargoLostOnMarch = dice.Amount(80);
  t.GoodsLostAtDeadline = dice.Amount(60);
  t.ItemsLost = 4;
}

// Projects of catalogue facilities for the CAMP tab, without a plot (so the
// field's sites stay as they were), drawn from a stream of their own so that
// every value generated before stays the same.
void FillCampProjects(CompanyState& c, std::uint64_t seed, const std::vector<std::string>& troopIds) {
  Dice dice(seed ^ 0xCA3Bu);
  const char* facilities[] = {"workshop", "medical-workshop"};
  for (int i = 0; i < 2; ++i) {
    auto p = Ref<ConstructionProject>::New();
    ConstructionProject& x = p.Mut();
    x.FacilityId = facilities[i];
    x.BuilderId = i == 0 ? troopIds[dice.Next() % troopIds.size()] : "";
    x.PhaseIndex = i;
    x.CompletedPhaseTicks = dice.Real(3000);
    x.Zone = 0;
    x.Site = -1;
    // PhaseIndex counts from 0 and DrawnPhases is a number of phases, so the project in phase 1
    // has two drawn.
    x.DrawnPhases = i + 1;
    c.Construction.Mut().Projects.Add(p);
  }
}

// The order of the Fill steps is part of the result for a seed. FillCampProjects comes last, as it
// adds to the projects that FillWorks made.
Ref<CompanyState> Company(std::size_t troops, std::uint64_t seed, int oldCamps) {
  // Two troops are the least that gives each one an ally other than itself.
  // MakeSmallCompanyDocument asks for 1 and so gets 2.
  troops = std::max<std::size_t>(troops, 2);
  Dice dice(seed);
  auto state = Ref<CompanyState>::New();
  CompanyState& c = state.Mut();
  c.Id = dice.Id("company");
  c.Name = std::string("The ") + dice.Pick(kNames) + " Company";
  c.Revision = 100'000 + static_cast<std::int64_t>(seed);
  c.Generation = 3;
  c.Phase = "Defending";
  c.Zone = 4;
  c.Wave = 37;
  c.Qualified = true;
  c.NextWaveTick = dice.Tick();
  c.SetupUntilTick = dice.Tick();
  c.Kills = 4120;
  c.Losses = 57;
  c.Desertions = 4;
  c.Valor = 260;
  c.LastCombatTick = dice.Tick();
  c.NextCandidateTick = dice.Tick();
  c.Allegiance = "brindlemark";
  std::vector<std::string> troopIds, itemIds;
  // The ids come before the troops, since a troop may name one that is built later.
  for (std::size_t i = 0; i < troops; ++i) troopIds.push_back(dice.Id("troop"));
  FillFirstHalf(c, dice, troops, troopIds, itemIds);
  FillWorks(c, dice, troopIds);
  FillLogistics(c, dice, troopIds, itemIds);
  FillTransport(c, dice, troopIds);
  FillNational(c, dice, troopIds);
  FillWithdrawal(c, dice, troopIds);
  FillEvacuation(c, dice, troops, seed, oldCamps, troopIds, itemIds);
  FillCampProjects(c, seed, troopIds);
  return state;
}

}  // namespace

Ref<CompanyState> MakeCompanyState(std::size_t troops, std::uint64_t seed, int oldCamps) {
  return Company(troops, seed, oldCamps);
}

// Writes a company of 60 troops first and measures it. A document that already reaches the target
// is returned as it is, so a small target does not shrink it. The result can differ from the
// target, because the correction is made once and not measured again.
std::string MakeCompanyDocument(std::size_t targetBytes, std::uint64_t seed) {
  constexpr std::size_t kMinTroops = 60;
  std::size_t troops = kMinTroops;
  std::string doc = JsonWrite(MakeCompanyState(troops, seed));
  // The document grows about linearly with the troops: one correction step.
  if (doc.size() < targetBytes) {
    // Multiplying before dividing keeps the fraction in the integer arithmetic: 60 troops, a
    // target of 1,000,000 and 400,000 bytes measured give 150, where dividing first would give
    // 120.
    troops = std::max(kMinTroops, troops * targetBytes / doc.size());
    doc = JsonWrite(MakeCompanyState(troops, seed));
  }
  return doc;
}

// Turns troops 1 to 4 into four known people and returns their ids in the order of the jobs:
// shield-bearer, farmer, forge-artisan, field-medic. With fewer than five troops it changes
// nothing and returns an empty list, so a caller has to have enough troops before it indexes the
// result. Entries of the shipment, craft and delivery lists must not be null.
std::vector<std::string> PrepareDossierTroops(CompanyState& c) {
  std::vector<std::string> ids;
  if (c.Troops.Count() < 5) return ids;
  const char* const jobs[] = {"shield-bearer", "farmer", "forge-artisan", "field-medic"};
  const char* const careers[] = {"Military", "Economic", "Economic", "Military"};
  const char* const assignments[] = {"idle", "food", "idle", "idle"};
  if (c.Display.IsNull()) c.Display = Ref<CompanyDisplay>::New();
  for (std::size_t k = 0; k < 4; ++k) {
    TroopState& t = c.Troops[k + 1].Mut();
    ids.push_back(t.Id().Get());
    t.Kind = "Person";
    t.JobId = jobs[k];
    t.Career = careers[k];
    t.Assignment = assignments[k];
    t.TrainingJobId = Text();
    t.Health = t.MaxHealth;
    t.Cell = -1;
    t.TourUntilTick = 0;
    t.Deserted = false;
    t.Assessed = k != 1;
    t.Aptitudes = Map<std::string, std::int32_t>{{"martial", 2}, {"agriculture", 1}, {"smithing", 3}, {"medicine", 2}};
    t.KnownAptitudes = Map<std::string, std::int32_t>{{"agriculture", 1}};
    t.AssessmentUntilTick = 0;
    auto& p = t.Progression.Mut();
    p.Course = {};
    p.PendingPromotionJobId = Text();
    p.Discipline = Text();
    auto& a = t.Abilities.Mut();
    // New lists drop the generated abilities, including the null place among the active ones. The
    // shield-bearer gets two back further down.
    a.Active = List<Text>::New();
    a.Passive = List<Text>::New();
    a.ActionReadyTick = 0;
    // Replaces the generated entry whole, so work figures drawn for a troop such as 3 vanish, and
    // the farmer is later the one of the four with any.
    auto shown = Ref<TroopDisplay>::New();
    shown.Mut().DamagePerSecond = 3.4;
    shown.Mut().VeteranDamage = 0.12;
    shown.Mut().VeteranHealth = 0.08;
    c.Display.Mut().Troops.Set(t.Id().Get(), shown);
  }
  // None of the four carries, smiths, delivers or escorts for the generated company.
  const auto ours = [&ids](const Text& id) { return std::find(ids.begin(), ids.end(), id.Get()) != ids.end(); };
  // The lists are built anew without the four and then swapped in, so nothing is removed from a
  // list while it is being walked.
  auto shipments = List<Ref<ShipmentState>>::New();
  for (const auto& s : c.Shipments)
    if (!ours(s->RunnerId)) shipments.Add(s);
  c.Shipments = shipments;
  auto crafts = List<Ref<CraftOrder>>::New();
  for (const auto& o : c.Equipment->Crafts)
    if (!ours(o->SmithId)) crafts.Add(o);
  c.Equipment.Mut().Crafts = crafts;
  auto deliveries = List<Ref<GearDelivery>>::New();
  for (const auto& d : c.Equipment->Deliveries)
    if (!ours(d->RunnerId)) deliveries.Add(d);
  c.Equipment.Mut().Deliveries = deliveries;
  for (const std::string& id : ids) c.Transport.Mut().Escorts.Remove(id);

  // Position 1 is ids[0], the shield-bearer, and position 4 is ids[3], the medic.
  c.Troops[1].Mut().Abilities.Mut().Active.Add("brace");
  c.Troops[1].Mut().Abilities.Mut().Passive.Add("guard-recovery");
  c.Troops[4].Mut().CarriedMedical = Decimal(6);

  // The farmer's work and its cycle.
  TroopDisplay& farm = c.Display->Troops.TryGet(ids[1])->Mut();
  farm.ExpectedWork = "food";
  farm.WorkCapacity = 2;
  farm.BaseOutputPerHour = Decimal(10);
  farm.OutputPerHour = 11.25;
  // Replaces a cycle the generator may have given this troop (a 30 percent chance), so the numbers
  // do not depend on the seed.
  auto cycle = Ref<GatheringCycle>::New();
  cycle.Mut().Site = "food";
  cycle.Mut().WorkTicks = 600;
  cycle.Mut().LoadTicks = 40;
  cycle.Mut().TravelTicks = 200;
  cycle.Mut().Elapsed = 240;
  cycle.Mut().Yield = 1.25;
  cycle.Mut().Completed = 3;
  c.Troops[2].Mut().Gathering = cycle;

  // Adds a facility just when it is missing, so it is not listed twice. A generated company has
  // both already.
  for (const char* facility : {"workshop", "food-plot"}) {
    bool present = false;
    for (const Text& f : c.Facilities) present = present || f == facility;
    if (!present) c.Facilities.Add(facility);
  }
  c.Depot.Set("timber", Decimal(400));
  c.Depot.Set("iron", Decimal(250));
  c.Depot.Set("gold", Decimal(90));

  // Tools for the farmer and the smith.
  const auto wear = [&](const std::string& troopId, const char* templateId) {
    // The item id is made from the troop and the template, so it can be foretold from the troop
    // id, but a second run on the same company would repeat it.
    auto item = Ref<EquipmentItem>::New();
    item.Mut().Id = "dossier-" + troopId + "-" + templateId;
    item.Mut().TemplateId = templateId;
    item.Mut().SetLocation("Troop");
    item.Mut().SetTroopId(Text(troopId));
    item.Mut().Slot = "main-hand";
    c.Equipment.Mut().Items.Add(item);
  };
  wear(ids[1], "farm-tool");
  wear(ids[2], "smith-tools");

  // The smith: skill, a craft under way and twenty queued crafts.
  EquipmentState& equipment = c.Equipment.Mut();
  equipment.SmithSkill.Set(ids[2], 45);
  // Added after the filter above has removed the crafts of the four; before it, this one would be
  // dropped too.
  auto craft = Ref<CraftOrder>::New();
  craft.Mut().Id = "dossier-craft";
  craft.Mut().SmithId = ids[2];
  craft.Mut().TemplateId = "sword";
  craft.Mut().RecipeId = "sword";
  craft.Mut().CompletesTick = 5'000'000;
  equipment.Crafts.Add(craft);
  if (c.WorkQueue.IsNull()) c.WorkQueue = Ref<WorkQueueState>::New();
  const char* const subjects[] = {"sword", "pike", "shield", "smith-tools"};
  // Goes round the four subjects five times. Order 1, a pike, is the one that shows a reason for
  // waiting.
  for (int i = 0; i < 20; ++i) {
    auto order = Ref<QueuedWork>::New();
    order.Mut().Id = "dossier-queue-" + std::to_string(i);
    order.Mut().Kind = "craft";
    order.Mut().WorkerId = ids[2];
    order.Mut().Subject = subjects[i % 4];
    order.Mut().Remaining = Decimal(1);
    order.Mut().Total = Decimal(1);
    if (i == 1) order.Mut().Waiting = "Waiting for iron at the home depot";
    c.WorkQueue.Mut().Orders.Add(order);
  }
  return ids;
}

// Gives the company forward depots in zones 1 to depots, items in the first of them and at home,
// two runners and a number of trips. It adds to what is there, except for the posts, which it
// replaces. The depot stocks must have no null entries, as their zones are read.
void PrepareDepots(CompanyState& c, int depots, int spareItems, int caravans) {
  // A stream of its own, so that the company's other values stay as they are.
  Dice dice(0xD3907);
  // The zones of the trips are found by a modulo of depots, so it has to be at least 1.
  depots = std::max(depots, 1);
  // The generator leaves a final stand running and the company in zone 4. The stand is ended, and
  // the zone is raised when more than four depots are asked for.
  c.FinalStand.Mut().Active = false;
  c.Zone = std::max(c.Zone, depots);
  LogisticsState& l = c.Logistics.Mut();
  for (std::int32_t zone = 1; zone <= depots; ++zone) {
    auto site = Ref<FacilitySite>::New();
    site.Mut().FacilityId = "forward-depot";
    site.Mut().Zone = zone;
    site.Mut().Site = 1;
    // With three or more depots the last one is damaged; with one or two none is.
    site.Mut().Damaged = depots > 2 && zone == depots;
    c.Sites.Add(site);
    // A zone that has a stock keeps it, so this loop gives no zone a second one. In a generated
    // company zones 1 to 4 are stocked, and amounts are drawn from zone 5 up alone.
    bool stocked = false;
    for (const auto& d : l.Depots) stocked = stocked || d->Zone == zone;
    if (!stocked) {
      auto d = Ref<ForwardDepotStock>::New();
      d.Mut().Zone = zone;
      d.Mut().Stock = Map<std::string, Decimal>{{"food", dice.Amount(60)}, {"timber", dice.Amount(40)}};
      l.Depots.Add(d);
    }
  }
  const char* const templates[] = {"sword", "pike", "bow", "shield", "leather-armor", "charm", "medic-kit"};
  const auto item = [&](const std::string& id, const char* location, std::int32_t zone) {
    auto x = Ref<EquipmentItem>::New();
    x.Mut().Id = id;
    x.Mut().TemplateId = dice.Pick(templates);
    x.Mut().OwnerId = c.Id;
    x.Mut().SetLocation(location);
    x.Mut().DepotZone = zone;
    x.Mut().Durability = 40 + dice.Real(60);
    c.Equipment.Mut().Items.Add(x);
  };
  // The stored items go to zone 1, which has a depot whatever their number; the spares at home
  // have zone 0.
  for (int i = 0; i < 8; ++i) item(dice.Id("stored"), "ForwardDepot", 1);
  for (int i = 0; i < spareItems; ++i) item(dice.Id("spare"), "HomeDepot", 0);

  // Two supply runners with carrying frames: one ready at home, one posted at zone 1.
  std::vector<std::string> runners;
  // The runners are added at the end, so the four dossier troops keep positions 1 to 4. Each frame
  // has its runner's id in its own, which ties the pair together.
  for (const char* name : {"Wren Haller", "Osk Tamber"}) {
    auto t = Ref<TroopState>::New();
    t.Mut().SetId(dice.Id("runner"));
    t.Mut().Name = name;
    t.Mut().Kind = "Person";
    t.Mut().JobId = "supply-runner";
    t.Mut().Career = "Economic";
    t.Mut().Assignment = "idle";
    t.Mut().Health = t->MaxHealth;
    t.Mut().Cell = -1;
    runners.push_back(t->Id().Get());
    c.Troops.Add(t);
    auto frame = Ref<EquipmentItem>::New();
    frame.Mut().Id = "frame-" + runners.back();
    frame.Mut().TemplateId = "carrying-frame";
    frame.Mut().OwnerId = c.Id;
    frame.Mut().SetLocation("Troop");
    frame.Mut().SetTroopId(Text(runners.back()));
    frame.Mut().Slot = "main-hand";
    c.Equipment.Mut().Items.Add(frame);
  }
  // The last troop is the second runner just added. The new map drops the generated posts, so
  // runners[1] is the one troop left in it.
  c.Troops[c.Troops.Count() - 1].Mut().Assignment = "depot-post";
  l.Posts = Map<std::string, std::int32_t>{{runners[1], 1}};

  const char* const kinds[] = {"supply", "recall", "post", "leave-post", "transfer"};
  for (int i = 0; i < caravans; ++i) {
    auto t = Ref<CaravanTrip>::New();
    CaravanTrip& x = t.Mut();
    x.Id = dice.Id("trip");
    x.RunnerId = c.Troops[static_cast<std::size_t>(dice.Int(static_cast<std::int32_t>(c.Troops.Count())))]->Id();
    x.Kind = kinds[i % 5];
    x.Zone = 1 + i % depots;
    // A transfer comes from the next zone, counted round: with 3 depots trip 4 goes to zone 2 from
    // zone 3. With two or more depots source and target differ. The other kinds get 0.
    x.SourceZone = x.Kind == "transfer" ? 1 + (i + 1) % depots : 0;
    x.Cargo = Map<std::string, Decimal>{{"food", dice.Amount(30)}, {"gold", dice.Amount(200)}};
    x.ArrivalTick = 1000 + dice.Int(3000);
    // Counted from the arrival, so the return is not before it.
    x.ReturnTick = x.ArrivalTick + dice.Int(3000);
    x.Delivered = i % 3 == 0;
    l.Caravans.Add(t);
  }
}

}  // namespace Brindlemoor::Fixtures

namespace Brindlemoor::Fixtures {

// Asks for 1 troop and gets 2, without an old camp. The evacuation, transport and national records
// are replaced by fresh ones, not by null, which removes the convoys with their four full troops,
// the legs and the tours. This happens after the build, so the other members are the same as
// MakeCompanyState gives for these arguments.
std::string MakeSmallCompanyDocument(std::uint64_t seed) {
  Ref<CompanyState> state = MakeCompanyState(1, seed, 0);
  CompanyState& c = state.Mut();
  c.Evacuation = Ref<EvacuationState>::New();
  c.Transport = Ref<TransportState>::New();
  c.National = Ref<NationalCompanyState>::New();
  return JsonWrite(state);
}

}  // namespace Brindlemoor::Fixtures
