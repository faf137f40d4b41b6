/*
 * Holds ability, job and curriculum data as literal rows and hands it out in two ways. Functions
 * that return by value build fresh rows from the literals on each call, while the accessors that
 * return a reference read one constant set of tables, built whole on first use. That build takes
 * its rows through the by-value functions, here and in CompanionContent, so those must not call
 * back into the shared tables. String ids tie the data together: an ability names its job, and a
 * curriculum names its job and two of that job's abilities. Discipline checks and a line of
 * attribute text build on this.
 */
#include "Quorvane.Content/AbilityContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Content/KeyedTable.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Quorvane::Content {

namespace {

using namespace Quorvane::Core::Literals;

// Jobs whose abilities each sequence yields; the ability table below lists the
// groups in this order.
constexpr std::array<std::string_view, 16> CreateJobs = {
    "shield-bearer",     "pikeman",       "archer",   "field-medic",   "farmer",
    "lumberjack",        "miner",         "builder",  "forge-artisan", "medical-supplier",
    "medical-attendant", "supply-runner", "sentinel", "rearguard",     "weaponsmith",
    "armorsmith"};
// These two ids, CreateJobs, RosterJobIds and ArmorJobIds split the 28 jobs of the ability table
// into four groups, with no job in two of them. The shared ability map is filled group by group,
// so the rows of a new job reach it only when its id is added to one of the four arrays.
constexpr std::array<std::string_view, 2> CompanionJobs = {"handler", "conjurer"};
// The same seven ids, in the same order, head the rows of RosterJobs and RosterCurricula. Change
// the three together: a job that has a curriculum but is absent here would name basic abilities
// that the shared ability map does not hold.
constexpr std::array<std::string_view, 7> RosterJobIds = {"elemental-novice",  "frost-adept", "antidote-specialist",
                                                          "trauma-specialist", "bulwark",     "bondwarden",
                                                          "repair-artisan"};
// Kept in step with ArmorJobs and ArmorCurricula, which list the same three ids.
constexpr std::array<std::string_view, 3> ArmorJobIds = {"crossbowman", "arbalester", "armor-breaker"};
// These are ability ids, not effect names. Each stands for one entry of areaEffects in the Tables
// constructor, though in another order: sweeping-thrust has the effect line-strike, track-quarry
// has quarry, cold-study has frost-retention. AreaTechnique refuses every id that is not in this
// array, so a new area technique needs an entry in both lists.
constexpr std::array<std::string_view, 7> AreaTechniqueIds = {
    "sweeping-thrust", "scatter-volley", "track-quarry", "cold-study", "ember-fan", "rime-ring", "unravel"};

// N is deduced from the argument, which lets the arrays of 2, 3, 7 and 16 ids share one function.
// The search is linear and the match exact, including case; an empty id gives false, as none of
// the arrays holds an empty entry.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& ids, std::string_view id) {
  // The views compare by content and not by address, so an id held in a std::string matches the
  // literal with the same characters.
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Every ability, in table order, as new records. Fields: Id, JobId, Name, Kind,
// Effect, Power, Resource, Cost, CooldownTicks, DurationTicks, Range, RequiredTool,
// Basic, ActionTicks, MedicalCost, SecondaryPower, Supported, DeferredReason, Trigger.
std::vector<AbilityDefinition> AbilityRows() {
  // Each of the 28 jobs has five rows, three Active and two Passive, and one row of each kind has
  // Basic set. For the curricula listed below, those two rows are the ones they name. Passive rows
  // have the resource None, zero cost, cooldown, duration, range and action ticks, and the trigger
  // always. The values are positional, so two swapped numbers still compile. Power has no common
  // unit: brace has 0.25, aimed-arrow 1.8 and dress-wounds 18, so read it together with Effect.
  // The rows of handler, bondwarden and armor-breaker pass a null RequiredTool.
  return {
      {"brace", "shield-bearer", "Brace", "Active", "guard", 0.25, "Stamina", 12, 80, 40, 1, "shield", true, 8, 0_m, 0,
       true, nullptr, "pressure"},
      {"shield-check", "shield-bearer", "Shield check", "Active", "damage-stun", 1.1, "Stamina", 24, 160, 15, 1,
       "shield", false, 12, 0_m, 0, true, nullptr, "pressure"},
      {"interpose", "shield-bearer", "Interpose", "Active", "interpose", 0.3, "Stamina", 24, 160, 50, 2, "shield",
       false, 12, 0_m, 0, true, nullptr, "injured"},
      {"guard-recovery", "shield-bearer", "Guard recovery", "Passive", "block-recovery", 2, "None", 0, 0, 0, 0,
       "shield", true, 0, 0_m, 0, true, nullptr, "always"},
      {"shield-husbandry", "shield-bearer", "Shield husbandry", "Passive", "tool-wear", 0.15, "None", 0, 0, 0, 0,
       "shield", false, 0, 0_m, 0, true, nullptr, "always"},
      {"sweeping-thrust", "pikeman", "Sweeping thrust", "Active", "line-strike", 0.9, "Stamina", 24, 160, 0, 2, "pike",
       false, 12, 0_m, 0, true, nullptr, "cluster"},
      {"set-pike", "pikeman", "Set pike", "Active", "set-pike", 0.8, "Stamina", 12, 80, 100, 2, "pike", true, 8, 0_m, 0,
       true, nullptr, "pressure"},
      {"arrest-advance", "pikeman", "Arrest advance", "Active", "damage-slow", 1.15, "Stamina", 24, 160, 30, 2, "pike",
       false, 12, 0_m, 0.35, true, nullptr, "pressure"},
      {"ranked-reach", "pikeman", "Ranked reach", "Passive", "ranked-reach", 0.6, "None", 0, 0, 0, 0, "pike", true, 0,
       0_m, 0, true, nullptr, "always"},
      {"first-contact", "pikeman", "First contact", "Passive", "first-contact-threat", 1, "None", 0, 0, 0, 0, "pike",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"aimed-arrow", "archer", "Aimed arrow", "Active", "damage", 1.8, "Stamina", 24, 160, 0, 3, "bow", true, 12, 0_m,
       0, true, nullptr, "pressure"},
      {"scatter-volley", "archer", "Scatter volley", "Active", "area-volley", 0.75, "Stamina", 40, 300, 0, 3, "bow",
       false, 20, 0_m, 0, true, nullptr, "cluster"},
      {"pinning-arrow", "archer", "Pinning arrow", "Active", "damage-slow", 1.1, "Stamina", 24, 160, 30, 3, "bow",
       false, 12, 0_m, 0.3, true, nullptr, "pressure"},
      {"clear-arc", "archer", "Clear arc", "Passive", "range", 0.5, "None", 0, 0, 0, 0, "bow", true, 0, 0_m, 0, true,
       nullptr, "always"},
      {"fletcher-care", "archer", "Fletcher care", "Passive", "tool-wear", 0.12, "None", 0, 0, 0, 0, "bow", false, 0,
       0_m, 0, true, nullptr, "always"},
      {"dress-wounds", "field-medic", "Dress wounds", "Active", "heal", 18, "Stamina", 12, 80, 0, 3, "medic-kit", true,
       10, 1_m, 0, true, nullptr, "injured"},
      {"sustained-treatment", "field-medic", "Sustained treatment", "Active", "sustained-heal", 9, "Stamina", 24, 160,
       40, 3, "medic-kit", false, 10, 3_m, 0, true, nullptr, "injured"},
      {"bind-bleeding", "field-medic", "Bind bleeding", "Active", "cleanse-bleeding", 1, "Stamina", 24, 160, 0, 3,
       "medic-kit", false, 12, 1_m, 0, true, nullptr, "pressure"},
      {"careful-use", "field-medic", "Careful use", "Passive", "heal-efficiency", 0.15, "None", 0, 0, 0, 0, "medic-kit",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"field-routine", "field-medic", "Field routine", "Passive", "treatment-routine", 0.08, "None", 0, 0, 0, 0,
       "medic-kit", false, 0, 0_m, 0, true, nullptr, "always"},
      {"tend-row", "farmer", "Tend row", "Active", "work", 0.2, "Stamina", 12, 3000, 600, 1, "farm-tool", true, 50, 0_m,
       0, true, nullptr, "working"},
      {"bulk-harvest", "farmer", "Bulk harvest", "Active", "bulk-harvest", 2, "Stamina", 24, 3000, 0, 1, "farm-tool",
       false, 50, 0_m, 2, true, nullptr, "working"},
      {"rotate-work", "farmer", "Rotate work", "Active", "work", 0.1, "Stamina", 18, 3000, 1800, 1, "farm-tool", false,
       100, 0_m, 0, true, nullptr, "working"},
      {"patient-cultivation", "farmer", "Patient cultivation", "Passive", "work", 0.05, "None", 0, 0, 0, 0, "farm-tool",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"field-footing", "farmer", "Field footing", "Passive", "field-footing", 0.4, "None", 0, 0, 0, 0, "farm-tool",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"select-stand", "lumberjack", "Select stand", "Active", "select-stand", 0.4, "Stamina", 12, 3000, 0, 1,
       "logging-axe", true, 100, 0_m, 3, true, nullptr, "working"},
      {"size-loads", "lumberjack", "Size loads", "Active", "size-loads", 0.5, "Stamina", 12, 3000, 0, 1, "logging-axe",
       false, 50, 0_m, 3, true, nullptr, "working"},
      {"careful-felling", "lumberjack", "Careful felling", "Active", "careful-felling", 0.25, "Stamina", 12, 3000, 0, 1,
       "logging-axe", false, 50, 0_m, 0.5, true, nullptr, "working"},
      {"forest-pace", "lumberjack", "Forest pace", "Passive", "forest-pace", 0.25, "None", 0, 0, 0, 0, "logging-axe",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"felling-rhythm", "lumberjack", "Felling rhythm", "Passive", "work", 0.06, "None", 0, 0, 0, 0, "logging-axe",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"clean-extraction", "miner", "Clean extraction", "Active", "clean-extraction", 0.3, "Stamina", 12, 3000, 0, 1,
       "pickaxe", true, 50, 0_m, 0.25, true, nullptr, "working"},
      {"measured-cut", "miner", "Measured cut", "Active", "tool-wear", 0.25, "Stamina", 12, 3000, 600, 1, "pickaxe",
       false, 50, 0_m, 0, true, nullptr, "working"},
      {"bulk-lift", "miner", "Bulk lift", "Active", "bulk-lift", 0.5, "Stamina", 24, 3000, 0, 1, "pickaxe", false, 50,
       0_m, 0.5, true, nullptr, "working"},
      {"rockcraft", "miner", "Rockcraft", "Passive", "work", 0.07, "None", 0, 0, 0, 0, "pickaxe", true, 0, 0_m, 0, true,
       nullptr, "always"},
      {"hard-hands", "miner", "Hard hands", "Passive", "hard-hands", 0.4, "None", 0, 0, 0, 0, "pickaxe", false, 0, 0_m,
       0, true, nullptr, "always"},
      {"stage-materials", "builder", "Stage materials", "Active", "stage-materials", 0.2, "Stamina", 12, 3000, 0, 1,
       "builders-tools", true, 50, 0_m, 0, true, nullptr, "working"},
      {"overtime-build", "builder", "Overtime build", "Active", "overtime-build", 0.25, "Stamina", 18, 3000, 0, 1,
       "builders-tools", false, 50, 0_m, 0.1, true, nullptr, "working"},
      {"careful-measure", "builder", "Careful measure", "Active", "careful-measure", 0.15, "Stamina", 12, 3000, 0, 1,
       "builders-tools", false, 50, 0_m, 0.2, true, nullptr, "working"},
      {"field-carpentry", "builder", "Field carpentry", "Passive", "construction-work", 0.08, "None", 0, 0, 0, 0,
       "builders-tools", true, 0, 0_m, 0, true, nullptr, "always"},
      {"tools-on-site", "builder", "Tools on site", "Passive", "setup-continuity", 0.5, "None", 0, 0, 0, 0,
       "builders-tools", false, 0, 0_m, 0, true, nullptr, "always"},
      {"forge-rhythm", "forge-artisan", "Forge rhythm", "Active", "work", 0.2, "Stamina", 12, 3000, 600, 1,
       "smith-tools", true, 50, 0_m, 0, true, nullptr, "working"},
      {"deliberate-finish", "forge-artisan", "Deliberate finish", "Active", "deliberate-finish", 0.25, "Stamina", 12,
       3000, 0, 1, "smith-tools", false, 50, 0_m, 0.4, true, nullptr, "working"},
      {"recover-offcuts", "forge-artisan", "Recover offcuts", "Active", "material-efficiency", 0.05, "Stamina", 12,
       3000, 600, 1, "smith-tools", false, 50, 0_m, 0, true, nullptr, "working"},
      {"workshop-practice", "forge-artisan", "Workshop practice", "Passive", "work", 0.08, "None", 0, 0, 0, 0,
       "smith-tools", true, 0, 0_m, 0, true, nullptr, "always"},
      {"heat-control", "forge-artisan", "Heat control", "Passive", "quality", 0.08, "None", 0, 0, 0, 0, "smith-tools",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"pack-doses", "medical-supplier", "Pack doses", "Active", "pack-doses", 0.25, "Stamina", 12, 3000, 0, 0,
       "compounding-kit", true, 50, 0_m, 0.2, true, nullptr, "working"},
      {"fast-compounding", "medical-supplier", "Fast compounding", "Active", "fast-compounding", 0.25, "Stamina", 18,
       3000, 0, 0, "compounding-kit", false, 50, 0_m, 0.5, true, nullptr, "working"},
      {"dispatch-preparation", "medical-supplier", "Dispatch preparation", "Active", "dispatch-preparation", 0.6,
       "Stamina", 12, 3000, 0, 0, "compounding-kit", false, 50, 0_m, 0, true, nullptr, "working"},
      {"bench-practice", "medical-supplier", "Bench practice", "Passive", "medical-work", 0.08, "None", 0, 0, 0, 0,
       "compounding-kit", true, 0, 0_m, 0, true, nullptr, "always"},
      {"measured-ingredients", "medical-supplier", "Measured ingredients", "Passive", "material-efficiency", 0.04,
       "None", 0, 0, 0, 0, "compounding-kit", false, 0, 0_m, 0, true, nullptr, "always"},
      {"focused-nursing", "medical-attendant", "Focused nursing", "Active", "focused-nursing", 1, "Stamina", 12, 3000,
       300, 0, "nursing-kit", true, 300, 0_m, 0, true, nullptr, "working"},
      {"recovery-rounds", "medical-attendant", "Recovery rounds", "Active", "recovery-rounds", 0.3, "Stamina", 18, 3000,
       600, 0, "nursing-kit", false, 600, 0_m, 3, true, nullptr, "working"},
      {"quiet-rest", "medical-attendant", "Quiet rest", "Active", "quiet-rest", 0.5, "Stamina", 12, 3000, 1800, 0,
       "nursing-kit", false, 50, 0_m, 0, true, nullptr, "working"},
      {"bedside-routine", "medical-attendant", "Bedside routine", "Passive", "attendance", 0.15, "None", 0, 0, 0, 0,
       "nursing-kit", true, 0, 0_m, 0, true, nullptr, "always"},
      {"conserve-supplies", "medical-attendant", "Conserve supplies", "Passive", "recovery-efficiency", 0.1, "None", 0,
       0, 0, 0, "nursing-kit", false, 0, 0_m, 0, true, nullptr, "always"},
      {"rapid-refill", "supply-runner", "Rapid refill", "Active", "refill-speed", 0.3, "Stamina", 12, 600, 0, 1,
       "carrying-frame", true, 1, 0_m, 0, true, nullptr, "working"},
      {"emergency-route", "supply-runner", "Emergency route", "Active", "emergency-route", 0.5, "Stamina", 24, 1200, 0,
       1, "carrying-frame", false, 1, 0_m, 0, true, nullptr, "working"},
      {"batch-refill", "supply-runner", "Batch refill", "Active", "batch-refill", 2, "Stamina", 12, 300, 0, 1,
       "carrying-frame", false, 1, 0_m, 0, true, nullptr, "working"},
      {"supply-awareness", "supply-runner", "Supply awareness", "Passive", "supply-awareness", 1, "None", 0, 0, 0, 0,
       "carrying-frame", true, 0, 0_m, 0, true, nullptr, "always"},
      {"reserved-satchel", "supply-runner", "Reserved satchel", "Passive", "medical-capacity", 10, "None", 0, 0, 0, 0,
       "carrying-frame", false, 0, 0_m, 0, true, nullptr, "always"},
      {"watchful-guard", "sentinel", "Watchful guard", "Active", "interpose", 0.2, "Stamina", 12, 80, 30, 2, "shield",
       true, 8, 0_m, 0, true, nullptr, "injured"},
      {"challenge", "sentinel", "Challenge", "Active", "taunt", 1, "Stamina", 24, 160, 30, 1, "shield", false, 12, 0_m,
       0, true, nullptr, "pressure"},
      {"cover-withdrawal", "rearguard", "Cover withdrawal", "Active", "cover-withdrawal", 0.5, "Stamina", 24, 160, 80,
       2, "sword", true, 12, 0_m, 0, true, nullptr, "pressure"},
      {"shield-link", "sentinel", "Shield link", "Active", "shield-link", 0.3, "Stamina", 40, 300, 50, 2, "shield",
       false, 20, 0_m, 0, true, nullptr, "pressure"},
      {"vigilance", "sentinel", "Vigilance", "Passive", "guard-threat", 0.5, "None", 0, 0, 0, 0, "shield", true, 0, 0_m,
       0, true, nullptr, "always"},
      {"measured-protection", "sentinel", "Measured protection", "Passive", "intercept-mitigation", 0.2, "None", 0, 0,
       0, 0, "shield", false, 0, 0_m, 0, true, nullptr, "always"},
      {"check-pursuit", "rearguard", "Check pursuit", "Active", "damage-slow", 1.2, "Stamina", 24, 160, 40, 1, "sword",
       false, 12, 0_m, 0.4, true, nullptr, "pressure"},
      {"screening-step", "rearguard", "Screening step", "Active", "screening-step", 0.4, "Stamina", 40, 300, 300, 2,
       "shield", false, 20, 0_m, 0, true, nullptr, "pressure"},
      {"rear-discipline", "rearguard", "Rear discipline", "Passive", "rear-discipline", 0.6, "None", 0, 0, 0, 0,
       "sword", true, 0, 0_m, 0, true, nullptr, "always"},
      {"safe-footwork", "rearguard", "Safe footwork", "Passive", "safe-footwork", 0.5, "None", 0, 0, 0, 0, "sword",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"balance-weapon", "weaponsmith", "Balance weapon", "Active", "balance-weapon", 0.15, "Stamina", 12, 3000, 0, 1,
       "smith-tools", true, 50, 0_m, 0.5, true, nullptr, "working"},
      {"fast-quench", "weaponsmith", "Fast quench", "Active", "fast-quench", 0.2, "Stamina", 12, 3000, 0, 1,
       "smith-tools", false, 50, 0_m, 15, true, nullptr, "working"},
      {"long-forging", "weaponsmith", "Long forging", "Active", "long-forging", 0.3, "Stamina", 12, 3000, 0, 1,
       "smith-tools", false, 50, 0_m, 0.5, true, nullptr, "working"},
      {"edge-knowledge", "weaponsmith", "Edge knowledge", "Passive", "quality", 0.12, "None", 0, 0, 0, 0, "smith-tools",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"production-setup", "weaponsmith", "Production setup", "Passive", "production-setup", 0.5, "None", 0, 0, 0, 0,
       "smith-tools", false, 0, 0_m, 0, true, nullptr, "always"},
      {"fit-plates", "armorsmith", "Fit plates", "Active", "fit-plates", 0.15, "Stamina", 12, 3000, 0, 1, "smith-tools",
       true, 50, 0_m, 0.5, true, nullptr, "working"},
      {"lighten-fit", "armorsmith", "Lighten fit", "Active", "lighten-fit", 0.3, "Stamina", 12, 3000, 0, 1,
       "smith-tools", false, 50, 0_m, 0.5, true, nullptr, "working"},
      {"reinforce-seams", "armorsmith", "Reinforce seams", "Active", "reinforce-seams", 0.6, "Stamina", 12, 3000, 0, 1,
       "smith-tools", false, 50, 0_m, 0.5, true, nullptr, "working"},
      {"coverage-craft", "armorsmith", "Coverage craft", "Passive", "quality", 0.1, "None", 0, 0, 0, 0, "smith-tools",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"iron-care", "armorsmith", "Iron care", "Passive", "material-efficiency", 0.06, "None", 0, 0, 0, 0,
       "smith-tools", false, 0, 0_m, 0, true, nullptr, "always"},
      {"bond-command", "handler", "Bond command", "Active", "command", 0.5, "Stamina", 12, 80, 50, 3, nullptr, true, 8,
       0_m, 0, true, nullptr, "pressure"},
      {"heel-guard", "handler", "Heel guard", "Active", "companion-guard", 0.3, "Stamina", 18, 160, 50, 3, nullptr,
       false, 8, 0_m, 0, true, nullptr, "pressure"},
      {"track-quarry", "handler", "Track quarry", "Active", "quarry", 0.2, "Stamina", 24, 160, 150, 3, nullptr, false,
       12, 0_m, 0.1, true, nullptr, "pressure"},
      {"kennel-lore", "handler", "Kennel lore", "Passive", "companion-training", 0.2, "None", 0, 0, 0, 0, nullptr, true,
       0, 0_m, 0, true, nullptr, "always"},
      {"field-rations", "handler", "Field rations", "Passive", "companion-upkeep", 0.25, "None", 0, 0, 0, 0, nullptr,
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"call-shade", "conjurer", "Call shade", "Active", "summon", 1, "Mana", 40, 600, 300, 3, "focus", true, 15, 0_m,
       0, true, nullptr, "pressure"},
      {"bind-servant", "conjurer", "Bind servant", "Active", "summon", 1, "Mana", 55, 900, 450, 3, "focus", false, 15,
       0_m, 0, true, nullptr, "pressure"},
      {"unravel", "conjurer", "Unravel", "Active", "dispel", 1, "Mana", 20, 180, 0, 3, "focus", false, 18, 0_m, 0, true,
       nullptr, "pressure"},
      {"steady-binding", "conjurer", "Steady binding", "Passive", "summon-duration", 0.25, "None", 0, 0, 0, 0, "focus",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"quiet-focus", "conjurer", "Quiet focus", "Passive", "mana-regen", 1, "None", 0, 0, 0, 0, "focus", false, 0, 0_m,
       0, true, nullptr, "always"},
      {"spark-bolt", "elemental-novice", "Spark bolt", "Active", "damage", 1.6, "Mana", 8, 80, 0, 3, "focus", true, 12,
       0_m, 0, true, nullptr, "pressure"},
      {"ember-fan", "elemental-novice", "Ember fan", "Active", "burning-cone", 0.7, "Mana", 20, 180, 40, 2, "focus",
       false, 18, 0_m, 0.25, true, nullptr, "cluster"},
      {"gather-focus", "elemental-novice", "Gather focus", "Active", "gather-focus", 0.5, "Mana", 20, 180, 300, 3,
       "focus", false, 18, 0_m, 0, true, nullptr, "pressure"},
      {"arcane-basics", "elemental-novice", "Arcane basics", "Passive", "mana-efficiency", 0.25, "None", 0, 0, 0, 0,
       "focus", true, 0, 0_m, 0, true, nullptr, "always"},
      {"channel-discipline", "elemental-novice", "Channel discipline", "Passive", "channel-discipline", 1, "None", 0, 0,
       0, 0, "focus", false, 0, 0_m, 0, true, nullptr, "always"},
      {"chilling-shard", "frost-adept", "Chilling shard", "Active", "damage-slow", 1.3, "Mana", 8, 80, 30, 3, "focus",
       true, 12, 0_m, 0.3, true, nullptr, "pressure"},
      {"freezing-word", "frost-adept", "Freezing word", "Active", "stun", 1, "Mana", 20, 180, 15, 3, "focus", false, 18,
       0_m, 0, true, nullptr, "pressure"},
      {"rime-ring", "frost-adept", "Rime ring", "Active", "rime-area", 1, "Mana", 35, 300, 30, 3, "focus", false, 25,
       0_m, 0.4, true, nullptr, "cluster"},
      {"cold-study", "frost-adept", "Cold study", "Passive", "frost-retention", 0.5, "None", 0, 0, 0, 0, "focus", true,
       0, 0_m, 0, true, nullptr, "always"},
      {"rime-edge", "frost-adept", "Rime edge", "Passive", "frost-bonus", 0.2, "None", 0, 0, 0, 0, "focus", false, 0,
       0_m, 0, true, nullptr, "always"},
      {"detoxify", "antidote-specialist", "Detoxify", "Active", "cleanse-poison", 1, "Stamina", 12, 80, 0, 3,
       "medic-kit", true, 8, 1_m, 0, true, nullptr, "pressure"},
      {"preventive-dose", "antidote-specialist", "Preventive dose", "Active", "poison-ward", 0.35, "Stamina", 24, 160,
       150, 3, "medic-kit", false, 12, 2_m, 0, true, nullptr, "pressure"},
      {"antitoxic-care", "antidote-specialist", "Antitoxic care", "Active", "antitoxic-heal", 12, "Stamina", 24, 160, 0,
       3, "medic-kit", false, 12, 2_m, 0.75, true, nullptr, "injured"},
      {"efficient-dosing", "antidote-specialist", "Efficient dosing", "Passive", "cleanse-efficiency", 0.25, "None", 0,
       0, 0, 0, "medic-kit", true, 0, 0_m, 0, true, nullptr, "always"},
      {"toxicology", "antidote-specialist", "Toxicology", "Passive", "prevention-bonus", 0.25, "None", 0, 0, 0, 0,
       "medic-kit", false, 0, 0_m, 0, true, nullptr, "always"},
      {"urgent-treatment", "trauma-specialist", "Urgent treatment", "Active", "urgent-heal", 16, "Stamina", 24, 160, 0,
       3, "medic-kit", true, 12, 2_m, 0.75, true, nullptr, "injured"},
      {"rouse", "trauma-specialist", "Rouse", "Active", "cleanse-stun", 1, "Stamina", 24, 160, 0, 3, "medic-kit", false,
       12, 1_m, 0, true, nullptr, "pressure"},
      {"triage-round", "trauma-specialist", "Triage round", "Active", "triage", 14, "Stamina", 40, 300, 0, 3,
       "medic-kit", false, 12, 1_m, 3, true, nullptr, "injured"},
      {"field-triage", "trauma-specialist", "Field triage", "Passive", "triage-threat", 0.5, "None", 0, 0, 0, 0,
       "medic-kit", true, 0, 0_m, 0, true, nullptr, "always"},
      {"on-call", "trauma-specialist", "On call", "Passive", "quick-response", 0.5, "None", 0, 0, 0, 0, "medic-kit",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"heavy-brace", "bulwark", "Heavy brace", "Active", "guard", 0.45, "Stamina", 24, 160, 50, 1, "shield", true, 12,
       0_m, 0, true, nullptr, "pressure"},
      {"crowd-challenge", "bulwark", "Crowd challenge", "Active", "taunt-group", 3, "Stamina", 40, 300, 30, 1, "shield",
       false, 20, 0_m, 0, true, nullptr, "cluster"},
      {"fortress-cover", "bulwark", "Fortress cover", "Active", "fortress-cover", 0.25, "Stamina", 40, 300, 30, 2,
       "shield", false, 20, 0_m, 0, true, nullptr, "pressure"},
      {"set-foundation", "bulwark", "Set foundation", "Passive", "foundation-threat", 0.5, "None", 0, 0, 0, 0, "shield",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"staunch", "bulwark", "Staunch", "Passive", "stun-resistance", 0.4, "None", 0, 0, 0, 0, "shield", false, 0, 0_m,
       0, true, nullptr, "always"},
      {"beast-bulwark", "bondwarden", "Beast bulwark", "Active", "companion-bulwark", 0.45, "Stamina", 24, 160, 60, 3,
       nullptr, true, 12, 0_m, 0, true, nullptr, "pressure"},
      {"handlers-shelter", "bondwarden", "Handler's shelter", "Active", "shelter", 0.35, "Stamina", 40, 300, 50, 3,
       nullptr, false, 20, 0_m, 0, true, nullptr, "pressure"},
      {"release-grip", "bondwarden", "Release grip", "Active", "release-companion", 1, "Stamina", 24, 160, 0, 3,
       nullptr, false, 12, 0_m, 0, true, nullptr, "pressure"},
      {"bonded-tenacity", "bondwarden", "Bonded tenacity", "Passive", "companion-tenacity", 0.3, "None", 0, 0, 0, 0,
       nullptr, true, 0, 0_m, 0, true, nullptr, "always"},
      {"covering-bond", "bondwarden", "Covering bond", "Passive", "covering-bond", 0.15, "None", 0, 0, 0, 0, nullptr,
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"careful-repair", "repair-artisan", "Careful repair", "Active", "careful-repair", 0.3, "Stamina", 12, 3000, 0, 1,
       "smith-tools", true, 50, 0_m, 0.6, true, nullptr, "working"},
      {"rapid-service", "repair-artisan", "Rapid service", "Active", "rapid-service", 0.5, "Stamina", 12, 3000, 0, 1,
       "smith-tools", false, 50, 0_m, 1, true, nullptr, "working"},
      {"field-patch", "repair-artisan", "Field patch", "Active", "field-patch", 20, "Stamina", 12, 3000, 3000, 1,
       "smith-tools", false, 50, 0_m, 0.5, true, nullptr, "working"},
      {"material-judgment", "repair-artisan", "Material judgment", "Passive", "repair-efficiency", 0.2, "None", 0, 0, 0,
       0, "smith-tools", true, 0, 0_m, 0, true, nullptr, "always"},
      {"restoration-sense", "repair-artisan", "Restoration sense", "Passive", "restoration-sense", 1, "None", 0, 0, 0,
       0, "smith-tools", false, 0, 0_m, 0, true, nullptr, "always"},
      {"power-bolt", "crossbowman", "Power bolt", "Active", "pierce-damage", 1.6, "Stamina", 24, 160, 0, 3, "crossbow",
       true, 12, 0_m, 4, true, nullptr, "pressure"},
      {"piercing-line", "crossbowman", "Piercing line", "Active", "line-shot", 1, "Stamina", 40, 300, 0, 3, "crossbow",
       false, 20, 0_m, 3, true, nullptr, "cluster"},
      {"prepared-shot", "crossbowman", "Prepared shot", "Active", "prepared-shot", 0.8, "Stamina", 24, 160, 60, 3,
       "crossbow", false, 12, 0_m, 0, true, nullptr, "pressure"},
      {"stable-sight", "crossbowman", "Stable sight", "Passive", "stable-sight", 0.1, "None", 0, 0, 0, 0, "crossbow",
       true, 0, 0_m, 0, true, nullptr, "always"},
      {"quick-latch", "crossbowman", "Quick latch", "Passive", "quick-latch", 0.3, "None", 0, 0, 0, 0, "crossbow",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"siege-bolt", "arbalester", "Siege bolt", "Active", "pierce-damage", 2.6, "Stamina", 40, 300, 0, 3, "crossbow",
       true, 20, 0_m, 6, true, nullptr, "pressure"},
      {"seam-shot", "arbalester", "Seam shot", "Active", "pierce-damage", 1.4, "Stamina", 24, 160, 0, 3, "crossbow",
       false, 12, 0_m, 99, true, nullptr, "pressure"},
      {"concussive-bolt", "arbalester", "Concussive bolt", "Active", "damage-stun", 1.2, "Stamina", 40, 300, 15, 3,
       "crossbow", false, 20, 0_m, 0, true, nullptr, "pressure"},
      {"weighted-stock", "arbalester", "Weighted stock", "Passive", "stun-resistance", 0.3, "None", 0, 0, 0, 0,
       "crossbow", true, 0, 0_m, 0, true, nullptr, "always"},
      {"reset-stance", "arbalester", "Reset stance", "Passive", "reset-stance", 0.25, "None", 0, 0, 0, 0, "crossbow",
       false, 0, 0_m, 0, true, nullptr, "always"},
      {"sunder-plate", "armor-breaker", "Sunder plate", "Active", "sunder", 1, "Stamina", 24, 160, 80, 1, nullptr, true,
       12, 0_m, 2, true, nullptr, "pressure"},
      {"crushing-blow", "armor-breaker", "Crushing blow", "Active", "crushing-blow", 2, "Stamina", 40, 300, 0, 1,
       nullptr, false, 20, 0_m, 5, true, nullptr, "pressure"},
      {"break-rhythm", "armor-breaker", "Break rhythm", "Active", "break-rhythm", 1, "Stamina", 24, 160, 10, 1, nullptr,
       false, 12, 0_m, 0, true, nullptr, "pressure"},
      {"armor-sense", "armor-breaker", "Armor sense", "Passive", "armor-sense", 0.2, "None", 0, 0, 0, 0, nullptr, true,
       0, 0_m, 0, true, nullptr, "always"},
      {"deliberate-force", "armor-breaker", "Deliberate force", "Passive", "deliberate-force", 1, "None", 0, 0, 0, 0,
       nullptr, false, 0, 0_m, 0, true, nullptr, "always"},
  };
}

// Every selection of abilities goes through here. It builds the complete table, keeps the rows
// that pred accepts in table order, and drops the rest. The result belongs to the caller and
// shares nothing with the map in Tables, so it may be changed freely. When pred accepts nothing
// the result is an empty vector, not an error. The cost is one full table build per call, whatever
// the number of rows kept.
template <typename Pred>
std::vector<AbilityDefinition> SelectAbilities(Pred pred) {
  // A private copy of the table, which is what permits the loop below to move rows out of it.
  std::vector<AbilityDefinition> rows = AbilityRows();
  std::vector<AbilityDefinition> selected;
  // The predicate sees the row intact, and only an accepted row is moved from afterwards. The loop
  // variable must stay a non-const reference: with a const one, std::move would quietly copy the
  // strings.
  for (auto& row : rows)
    if (pred(row)) selected.push_back(std::move(row));
  return selected;
}

// The result follows the order of the table, not of jobIds. With CreateJobs, for example, sentinel
// and rearguard rows come out mixed as challenge, cover-withdrawal, shield-link, because they
// stand so in the table. At five rows per job, the 16 ids of CreateJobs give 80 rows. An id that
// has no rows adds nothing and is not reported.
template <std::size_t N>
std::vector<AbilityDefinition> AbilitiesOfJobs(const std::array<std::string_view, N>& jobIds) {
  // Capturing by reference is enough, since SelectAbilities has finished with the predicate before
  // jobIds can go out of scope.
  return SelectAbilities([&](const AbilityDefinition& a) { return Contains(jobIds, a.JobId); });
}

// Leaves out the job's two passives, so a known job gives three rows: medical-supplier yields
// pack-doses, fast-compounding and dispatch-preparation. An unknown job id gives an empty vector.
std::vector<AbilityDefinition> ActivesOfJob(std::string_view jobId) {
  // Kind is compared as exact text, so a row spelled "active" would be skipped without notice.
  return SelectAbilities([&](const AbilityDefinition& a) { return a.JobId == jobId && a.Kind == "Active"; });
}

// All tables of the class, built together in this order on first use. Building
// reads CompanionContent; nothing here reads GameContent.
struct Tables {
  // Holds only the four jobs that the constructor lists. The roster and armor jobs are not merged
  // in; callers get those from RosterJobs and ArmorJobs.
  std::vector<JobDefinition> jobs;
  // Keyed by ability id and filled from all four job groups, so it covers the 140 rows of the
  // ability table.
  Core::OrderedMap<std::string, AbilityDefinition> abilities;
  // Keyed by job id. It covers more jobs than the jobs field does, because the curricula of all
  // groups are merged here; InDiscipline relies on that.
  Core::OrderedMap<std::string, JobCurriculum> curricula;
  // This and the other effect lists hold values of AbilityDefinition::Effect, not ability ids. No
  // effect stands in two of the lists, and general ones such as guard, damage, heal and work stand
  // in none.
  std::vector<std::string> areaEffects;
  // Maps an effect name to a tag, unlike the plain lists of effect names around it.
  Core::OrderedMap<std::string, std::string> effectTags;
  std::vector<std::string> armorEffects;
  std::vector<std::string> medicalEffects;
  std::vector<std::string> gatheringEffects;
  std::vector<std::string> formationEffects;
  std::vector<std::string> constructionEffects;
  std::vector<std::string> rosterEffects;
  std::vector<std::string> smithingEffects;
  std::vector<std::string> sustainedEffects;
  std::vector<std::string> withdrawalEffects;

  // Runs inside the initialization of the static in Get. Whatever is called from here must
  // therefore not reach Get, directly or through an accessor such as Curricula or a check such as
  // InDiscipline, because entering that initialization again from the same thread is undefined
  // behavior. The functions of AbilityContent used below keep to this by returning literal rows or
  // selecting from AbilityRows. The functions of CompanionContent are bound by the same rule.
  Tables() {
    // Id, Name, Career, Health, Damage, Range, AttackSeconds, FoodPerHour, GoldPerHour.
    jobs = {
        {"sentinel", "Sentinel", "Military", 195, 7, 1, 2.2, 1.6_m, 2.5_m},
        {"rearguard", "Rearguard", "Military", 155, 10, 1, 2, 1.5_m, 2.5_m},
        {"weaponsmith", "Weaponsmith", "Economic", 70, 2, 1, 3, 1_m, 2_m},
        {"armorsmith", "Armorsmith", "Economic", 75, 2, 1, 3, 1_m, 2_m},
    };

    // The four calls bring in 80, 10, 35 and 15 rows, together the whole table of 140. Each one
    // builds the literal table anew, which is acceptable because this constructor runs for a
    // single object. The member pointer tells AddKeyed which field serves as the key.
    AddKeyed(abilities, AbilityContent::CreateAbilities(), &AbilityDefinition::Id);
    // CompanionContent::Abilities is defined near the end of this file and selects from the same
    // ability table, so the handler and conjurer rows are edited there with all the others.
    AddKeyed(abilities, CompanionContent::Abilities(), &AbilityDefinition::Id);
    // Without this call and the next, the basic abilities named by the roster and armor curricula
    // would have no entry in the map.
    AddKeyed(abilities, AbilityContent::RosterAbilities(), &AbilityDefinition::Id);
    AddKeyed(abilities, AbilityContent::ArmorAbilities(), &AbilityDefinition::Id);

    // JobId, Discipline, Rank, BasicActiveId, BasicPassiveId, RequiredExperience.
    std::vector<JobCurriculum> baseCurricula = {
        {"shield-bearer", "Infantry", 1, "brace", "guard-recovery", 0},
        {"pikeman", "Infantry", 1, "set-pike", "ranked-reach", 0},
        {"archer", "Ranged combat", 1, "aimed-arrow", "clear-arc", 0},
        {"field-medic", "Field medicine", 1, "dress-wounds", "careful-use", 0},
        {"farmer", "Food Production", 1, "tend-row", "patient-cultivation", 0},
        {"lumberjack", "Resource Extraction", 1, "select-stand", "forest-pace", 0},
        {"miner", "Resource Extraction", 1, "clean-extraction", "rockcraft", 0},
        {"builder", "Construction", 1, "stage-materials", "field-carpentry", 0},
        {"forge-artisan", "Smithing", 1, "forge-rhythm", "workshop-practice", 0},
        {"medical-supplier", "Medical production", 1, "pack-doses", "bench-practice", 0},
        {"medical-attendant", "Medical production", 1, "focused-nursing", "bedside-routine", 0},
        {"supply-runner", "Logistics", 1, "rapid-refill", "supply-awareness", 0},
        {"sentinel", "Infantry", 2, "watchful-guard", "vigilance", 200},
        {"rearguard", "Infantry", 2, "cover-withdrawal", "rear-discipline", 200},
        {"weaponsmith", "Smithing", 2, "balance-weapon", "edge-knowledge", 200},
        {"armorsmith", "Smithing", 2, "fit-plates", "coverage-craft", 200},
    };
    // The rank goes with the experience in these rows: rank 1 asks for 0 and rank 2 for 200. The
    // roster and armor curricula keep to the same steps and add rank 3 at 600. The vector can be
    // moved because it is not read again.
    AddKeyed(curricula, std::move(baseCurricula), &JobCurriculum::JobId);
    // The curricula of the companion jobs are the one part of these tables whose rows are not
    // written in this file.
    AddKeyed(curricula, CompanionContent::Curricula(), &JobCurriculum::JobId);
    // The roster and armor curricula extend disciplines begun above. Field medicine, for instance,
    // runs from field-medic at rank 1 through antidote-specialist at rank 2 to trauma-specialist
    // at rank 3.
    AddKeyed(curricula, AbilityContent::RosterCurricula(), &JobCurriculum::JobId);
    AddKeyed(curricula, AbilityContent::ArmorCurricula(), &JobCurriculum::JobId);

    // One effect for each id in AreaTechniqueIds. Two of the seven come from rows that do not
    // strike an area themselves: frost-retention belongs to the passive cold-study, and dispel to
    // unravel.
    areaEffects = {"line-strike", "area-volley", "burning-cone", "rime-area", "frost-retention", "dispel", "quarry"};
    // The only tag set here. An effect without an entry simply has no tag, so readers of the map
    // must allow for a missing key.
    effectTags.Set("empower", "magical");
    // Effects of the crossbowman, arbalester and armor-breaker rows. Two effects of the arbalester
    // are left out: damage-stun, which shield-check of the shield-bearer also uses, and
    // stun-resistance, which is listed in rosterEffects.
    armorEffects = {"pierce-damage", "line-shot",    "prepared-shot",   "stable-sight",
                    "quick-latch",   "reset-stance", "sunder",          "crushing-blow",
                    "break-rhythm",  "armor-sense",  "deliberate-force"};
    // Exactly the effects of the six rows that SupplierAbilities and AttendantAbilities return.
    // The passives of both jobs, such as bench-practice with medical-work, are not represented, so
    // a new active for either job belongs here as well.
    medicalEffects = {"pack-doses",      "fast-compounding", "dispatch-preparation",
                      "focused-nursing", "recovery-rounds",  "quiet-rest"};
    // Effects found only in farmer, lumberjack and miner rows. The effects work and tool-wear,
    // which these jobs also have, are absent because other jobs share them: forge-artisan uses
    // work, and archer uses tool-wear.
    gatheringEffects = {"bulk-harvest", "field-footing",    "select-stand", "size-loads", "careful-felling",
                        "forest-pace",  "clean-extraction", "bulk-lift",    "hard-hands"};
    // Drawn from five jobs: shield-bearer, pikeman, sentinel, bulwark and trauma-specialist. The
    // last gives only triage-threat, from its passive field-triage; its active triage is a
    // different effect and stands in sustainedEffects.
    formationEffects = {"block-recovery",    "set-pike",     "ranked-reach",         "first-contact-threat",
                        "shield-link",       "guard-threat", "intercept-mitigation", "fortress-cover",
                        "foundation-threat", "triage-threat"};
    // Four of the builder's five effects. The fifth, construction-work of the passive
    // field-carpentry, is not listed.
    constructionEffects = {"stage-materials", "overtime-build", "careful-measure", "setup-continuity"};
    // Not the full set of effects of the roster jobs. Those that stand in another list are left
    // out here, such as rime-area (area), fortress-cover (formation), careful-repair (smithing)
    // and poison-ward (sustained). So are shared ones like damage and guard. One entry reaches
    // beyond the roster: stun-resistance is also the effect of the arbalester's weighted-stock.
    rosterEffects = {"cleanse-poison",     "cleanse-stun",    "cleanse-efficiency", "urgent-heal", "quick-response",
                     "taunt-group",        "stun-resistance", "companion-bulwark",  "shelter",     "release-companion",
                     "companion-tenacity", "covering-bond",   "mana-efficiency",    "frost-bonus", "repair-efficiency"};
    // Covers forge-artisan, weaponsmith, armorsmith and repair-artisan, but not their general
    // effects work, quality and material-efficiency. The repair-artisan's repair-efficiency is
    // found in rosterEffects instead.
    smithingEffects = {"deliberate-finish", "balance-weapon", "fast-quench", "long-forging",
                       "production-setup",  "fit-plates",     "lighten-fit", "reinforce-seams",
                       "careful-repair",    "rapid-service",  "field-patch", "restoration-sense"};
    // Spans field-medic, antidote-specialist, trauma-specialist and elemental-novice. Membership
    // does not depend on a duration: sustained-heal lasts 40 ticks, while cleanse-bleeding and
    // antitoxic-heal have a DurationTicks of 0.
    sustainedEffects = {"sustained-heal", "cleanse-bleeding", "treatment-routine",
                        "poison-ward",    "antitoxic-heal",   "prevention-bonus",
                        "triage",         "gather-focus",     "channel-discipline"};
    // All rearguard effects except damage-slow of check-pursuit, which pikeman, archer and
    // frost-adept rows use too.
    withdrawalEffects = {"cover-withdrawal", "screening-step", "rear-discipline", "safe-footwork"};
  }
};

// The single way to the shared tables. The reference stays valid until static objects are
// destroyed at program exit, and being const it lets several threads read at once.
const Tables& Get() {
  // The language guarantees that one thread runs the constructor while others arriving here wait
  // for it. If the constructor throws, the static counts as not built and the next call tries
  // again.
  static const Tables tables;
  return tables;
}

}  // namespace

// This and the accessors below return references into the one Tables object, so callers need no
// copy. Whichever is called first pays for building all the tables, not just its own.
const std::vector<JobDefinition>& AbilityContent::Jobs() { return Get().jobs; }
// For looking up abilities again and again this is the cheap way, as the by-value functions below
// build the whole table on each call.
const Core::OrderedMap<std::string, AbilityDefinition>& AbilityContent::Abilities() { return Get().abilities; }
const Core::OrderedMap<std::string, JobCurriculum>& AbilityContent::Curricula() { return Get().curricula; }
const std::vector<std::string>& AbilityContent::AreaEffects() { return Get().areaEffects; }
const Core::OrderedMap<std::string, std::string>& AbilityContent::EffectTags() { return Get().effectTags; }
const std::vector<std::string>& AbilityContent::ArmorEffects() { return Get().armorEffects; }
const std::vector<std::string>& AbilityContent::MedicalEffects() { return Get().medicalEffects; }
const std::vector<std::string>& AbilityContent::GatheringEffects() { return Get().gatheringEffects; }
const std::vector<std::string>& AbilityContent::FormationEffects() { return Get().formationEffects; }
const std::vector<std::string>& AbilityContent::ConstructionEffects() { return Get().constructionEffects; }
const std::vector<std::string>& AbilityContent::RosterEffects() { return Get().rosterEffects; }
const std::vector<std::string>& AbilityContent::SmithingEffects() { return Get().smithingEffects; }
const std::vector<std::string>& AbilityContent::SustainedEffects() { return Get().sustainedEffects; }
const std::vector<std::string>& AbilityContent::WithdrawalEffects() { return Get().withdrawalEffects; }

// The columns follow the order noted above the jobs list in the Tables constructor. As an example,
// bulwark has 235 health, 5 damage, range 1, 2.6 seconds per attack, and uses 1.75 food and 3 gold
// per hour. The two medical specialists have 0 damage with range 3, so code that divides by damage
// must allow for zero. The rows are not part of Jobs.
std::vector<JobDefinition> AbilityContent::RosterJobs() {
  return {
      {"elemental-novice", "Elemental novice", "Military", 70, 6, 1, 2.5, 1_m, 2_m},
      {"frost-adept", "Frost adept", "Military", 75, 7, 1, 2.5, 1_m, 2.5_m},
      {"antidote-specialist", "Antidote specialist", "Military", 85, 0, 3, 3, 1_m, 2.25_m},
      {"trauma-specialist", "Trauma specialist", "Military", 80, 0, 3, 3, 1.25_m, 3_m},
      {"bulwark", "Bulwark", "Military", 235, 5, 1, 2.6, 1.75_m, 3_m},
      {"bondwarden", "Bondwarden", "Military", 130, 8, 2, 2.4, 1.5_m, 3_m},
      {"repair-artisan", "Repair artisan", "Economic", 70, 2, 1, 3, 1_m, 2.5_m},
  };
}

// Same columns as RosterJobs, and likewise separate from Jobs; a caller that wants every job has
// to combine the lists itself.
std::vector<JobDefinition> AbilityContent::ArmorJobs() {
  return {
      {"crossbowman", "Crossbowman", "Military", 85, 13, 3, 3, 1_m, 1.75_m},
      {"arbalester", "Arbalester", "Military", 95, 17, 3, 3.4, 1.25_m, 3_m},
      {"armor-breaker", "Armor breaker", "Military", 150, 16, 1, 2.8, 1.5_m, 3_m},
  };
}

// Columns are those noted above baseCurricula. The discipline text must be spelled exactly as in
// the other curricula, since InDiscipline compares strings: "Field medicine" here is what makes
// both specialists count as combat medics. The fourth and fifth columns must name the job's Basic
// active and Basic passive, as with bulwark, heavy-brace and set-foundation.
std::vector<JobCurriculum> AbilityContent::RosterCurricula() {
  return {
      {"elemental-novice", "Spellcraft", 1, "spark-bolt", "arcane-basics", 0},
      {"frost-adept", "Spellcraft", 2, "chilling-shard", "cold-study", 200},
      {"antidote-specialist", "Field medicine", 2, "detoxify", "efficient-dosing", 200},
      {"trauma-specialist", "Field medicine", 3, "urgent-treatment", "field-triage", 600},
      {"bulwark", "Infantry", 3, "heavy-brace", "set-foundation", 600},
      {"bondwarden", "Beast bonding", 3, "beast-bulwark", "bonded-tenacity", 600},
      {"repair-artisan", "Smithing", 3, "careful-repair", "material-judgment", 600},
  };
}

// Each row needs its counterpart in ArmorJobIds, or the two abilities it names stay out of the
// shared map. These jobs join existing disciplines: crossbowman and arbalester share "Ranged
// combat" with archer, and armor-breaker shares "Infantry" with shield-bearer.
std::vector<JobCurriculum> AbilityContent::ArmorCurricula() {
  return {
      {"crossbowman", "Ranged combat", 1, "power-bolt", "stable-sight", 0},
      {"arbalester", "Ranged combat", 3, "siege-bolt", "weighted-stock", 600},
      {"armor-breaker", "Infantry", 3, "sunder-plate", "armor-sense", 600},
  };
}

// Gives the rows of the sixteen CreateJobs, passives included. The Tables constructor calls it, so
// it has to keep working from AbilityRows and not from Abilities.
std::vector<AbilityDefinition> AbilityContent::CreateAbilities() { return AbilitiesOfJobs(CreateJobs); }
// Only the three actives; the passives bench-practice and measured-ingredients have to be looked
// up in Abilities.
std::vector<AbilityDefinition> AbilityContent::SupplierAbilities() { return ActivesOfJob("medical-supplier"); }
std::vector<AbilityDefinition> AbilityContent::AttendantAbilities() { return ActivesOfJob("medical-attendant"); }
// Gives 35 rows, five for each of the seven jobs, and is bound by the same rule as CreateAbilities
// because the Tables constructor calls it too.
std::vector<AbilityDefinition> AbilityContent::RosterAbilities() { return AbilitiesOfJobs(RosterJobIds); }
std::vector<AbilityDefinition> AbilityContent::ArmorAbilities() { return AbilitiesOfJobs(ArmorJobIds); }

// The companion jobs' abilities live in the one ability table above.
std::vector<AbilityDefinition> CompanionContent::Abilities() { return AbilitiesOfJobs(CompanionJobs); }

// Returns a fresh copy of one area technique, found by ability id. For example, "ember-fan" gives
// the elemental-novice row with the effect burning-cone, while "spark-bolt" throws although that
// ability exists, because it is not in AreaTechniqueIds. It does not touch the shared tables, so
// it can also be used while they are being built.
AbilityDefinition AbilityContent::AreaTechnique(std::string_view id) {
  // Checking the id first means that a refused one costs no table build.
  if (Contains(AreaTechniqueIds, id)) {
    // The id is unique in the table, so one row is expected. Selecting by id and not by effect
    // matters, because several abilities can share an effect.
    std::vector<AbilityDefinition> found = SelectAbilities([&](const AbilityDefinition& a) { return a.Id == id; });
    // Exactly one match is demanded: a listed id whose row was removed or duplicated falls through
    // to the exception. The explicit move is needed because front() returns a reference into the
    // vector, which would otherwise be copied.
    if (found.size() == 1) return std::move(found.front());
  }
  // Reached both for an id outside the list and for a listed id without exactly one row, so the
  // message alone does not tell the two apart. The id is turned into a std::string for the
  // concatenation.
  throw std::invalid_argument("Not an area-domain technique: " + std::string(id));
}

// Answers from the merged curricula, so it works for base, companion, roster and armor jobs alike.
// A null job id, an unknown one and a job of another discipline all give false; a caller cannot
// tell these cases apart. The comparison is exact, including case, and the data is not uniform
// there: it has "Food Production" but "Field medicine".
bool AbilityContent::InDiscipline(const Core::Text& jobId, std::string_view discipline) {
  // Must come before Get() on the Text, which is only read here once it is known not to be null.
  if (jobId.IsNull()) return false;
  const JobCurriculum* curriculum = Curricula().TryGet(jobId.Get());
  // The null test has to stand first, so that an id without a curriculum ends as false and is not
  // dereferenced.
  return curriculum != nullptr && curriculum->Discipline == discipline;
}

// Of the jobs listed in this file, field-medic, antidote-specialist and trauma-specialist pass.
// The medical-supplier and medical-attendant do not, as their discipline is "Medical production".
bool AbilityContent::IsCombatMedic(const Core::Text& jobId) { return InDiscipline(jobId, "Field medicine"); }

// Builds one line from the attributes that differ from their neutral value, which is 0 for the
// first three and 100 for maxDurability. With 0.05, 0.5, 0.1 and 115 the line reads "HANDLING +5%
// ATTACK SPEED, PROTECTION +0.50 ARMOR, WEIGHT -10%, MAX DURABILITY 115". When all four are
// neutral the result is an empty string, so a caller can use that to leave the line out.
std::string AbilityContent::DescribeAttributes(double handling, double protection, double weightReduction,
                                               double maxDurability) {
  using Core::Format;
  // Collected first and joined afterwards, so no part needs to know whether another one precedes
  // it.
  std::vector<std::string> parts;
  // Handling is a fraction, so it is multiplied by 100 to give a percentage: 0.05 becomes 5.
  if (handling != 0) parts.push_back("HANDLING +" + Format(handling * 100, "0.#") + "% ATTACK SPEED");
  // Protection is shown as given, without a factor of 100. Only a positive value needs its sign
  // added, because a negative number brings its own minus from the formatting.
  if (protection != 0)
    parts.push_back("PROTECTION " + std::string(protection > 0 ? "+" : "") + Format(protection, "0.00") + " ARMOR");
  // The sign is turned round because the argument is a reduction: 0.1 means lighter and prints as
  // -10%, while -0.1 means heavier and prints as +10%. Taking the absolute value keeps the
  // number's own minus from appearing after the chosen sign.
  if (weightReduction != 0)
    parts.push_back("WEIGHT " + std::string(weightReduction > 0 ? "-" : "+") +
                    Format(std::fabs(weightReduction) * 100, "0.#") + "%");
  // Compared with 100 and not with 0, so a durability of 0 is printed. The value is the total and
  // not the difference from 100.
  if (maxDurability != 100) parts.push_back("MAX DURABILITY " + Format(maxDurability, "0.#"));
  std::string line;
  for (const auto& part : parts) {
    // The line is still empty only at the first part, because no part is ever empty; this keeps a
    // comma from leading the text.
    if (!line.empty()) line += ", ";
    line += part;
  }
  return line;
}

}  // namespace Quorvane::Content
