// The technique sentences over every effect key, their conditions, the
// generic sentence, and the facts line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {
namespace {

using Quorvane::Content::AbilityDefinition;
using Quorvane::Core::Decimal;

// Values chosen so that every pattern shows its rounding: halves go away from
// zero (0.125 -> "0.13", 12.5% -> "13%"), and a double is cut to 15 digits
// first (2.45 -> "2.5").
AbilityDefinition Sample(std::string_view effect) {
  // Starts from a default definition and sets the fields that the sentences read. The same numbers
  // serve every key, so a sentence shows by its own text which field it uses and in which form:
  // 0.125 is Power or MedicalCost, 2.45 is SecondaryPower, 4.5 s is the duration.
  AbilityDefinition definition;
  definition.Effect = std::string(effect);
  // Needed for the sentence table to be reached at all: with Supported false, AbilityText answers
  // with the deferral text whatever the effect key is.
  definition.Supported = true;
  // One value, several forms. It prints as 0.1 where a sentence keeps one decimal (armor), as 0.13
  // where it keeps two (a damage factor), and as 13% where it is a share. Changing it means
  // recomputing nearly the whole table below.
  definition.Power = 0.125;
  // Prints as 2.5 where it is an amount, such as extra penetration, and as 245% where it is a
  // share. The percentages look absurd as game values, but they can't be mistaken for Power.
  definition.SecondaryPower = 2.45;
  // Ten ticks make a second, so 45 ticks read as 4.5 s. The fraction shows that the seconds aren't
  // cut to whole numbers.
  definition.DurationTicks = 45;
  // Differs from the duration on purpose of the check: sentences that speak of the time to act,
  // such as gather-focus and triage, show 1.5 s and not 4.5 s.
  definition.ActionTicks = 15;
  definition.MedicalCost = Decimal::Parse("0.125");
  return definition;
}

// Runs one fixed definition through every key in the list and compares the whole sentence, so a
// change in wording, punctuation, rounding or choice of field fails here. Cases that depend on
// other values, such as a zero duration, belong to the Conditions test.
TEST(TechniqueTextsTest, EveryEffectKey) {
  // Some sentences work a figure out instead of printing a field. quiet-rest shows what is left of
  // the delay, 1 - 0.125 = 0.875, as 88%. treatment-routine caps at three times the power, 0.375,
  // as 38%. lighten-fit runs from half the power to the power, 6.25% to 12.5%, as 6% to 13%. When
  // Sample changes, these must be worked out again from the unrounded value.
  const std::vector<std::pair<std::string_view, std::string_view>> sentences{
      {"antitoxic-heal",
       "Treats an ally for 0.1 health, 245% more if their poison was cleansed in the last 10 s (0.13 doses)."},
      {"area-volley",
       "Arcs a volley onto a cluster, up to 5 enemies for 0.13x damage each; holds fire if allies are under it."},
      {"armor", "Adds 0.1 armor."},
      {"armor-sense", "Deals 13% more damage to armored enemies."},
      {"attendance", "Adds 13% to recovery-tent care."},
      {"balance-weapon",
       "Adds 13% work to the next weapon for a 245% chance of a second, better handling (attack speed) draw."},
      {"block-recovery", "Each successful shield or guard block restores 0.1 stamina, at most 4 per second."},
      {"break-rhythm",
       "Stuns a reachable enemy for 4.5 s and restarts its special action, preferring archers, healers and hexers."},
      {"bulk-harvest",
       "Gathers a 0.1x batch with 2.5x work and loading but one walk home; needs free field-store space."},
      {"bulk-lift",
       "Stages a 13% heavier iron batch (245% more work) for an idle supply runner to carry; needs ore-buffer space."},
      {"burning-cone",
       "Fans fire over up to 4 reachable enemies for 0.13x damage and sets them burning for 4.5 s; holds fire near "
       "allies."},
      {"careful-felling", "The next timber batch takes 13% more work but wears the axe 245% less."},
      {"careful-measure", "The next phase takes 13% more work but returns 245% of its materials."},
      {"careful-repair", "Repairs one item at 13% speed with 245% less new permanent wear."},
      {"channel-discipline",
       "While standing still, only hits 13% heavier than usual interrupt channels; stuns still do."},
      {"clean-extraction", "The next iron batch yields 13% more for 245% more work."},
      {"cleanse-bleeding", "Binds the worst bleeding wound on a nearby ally using 0.13 medical dose."},
      {"construction-work", "Builds 13% faster."},
      {"cover-withdrawal",
       "While covering a withdrawal in contact, nearby disengaging allies break away 13% faster for 4.5 s."},
      {"crushing-blow",
       "A heavy blow for 0.13x damage with 2.5 extra penetration, aimed at the most armored enemy in reach."},
      {"damage", "Strikes for 0.13x normal damage."},
      {"damage-slow", "Strikes for 0.13x damage and slows the target by 245% for 4.5 s."},
      {"damage-stun", "Strikes for 0.13x damage and stuns the target for 4.5 s."},
      {"deliberate-finish",
       "Adds 13% work to the next order for a 245% chance that a second quality draw replaces a worse one."},
      {"deliberate-force", "Each consecutive basic hit on the same armored enemy gains 0.1 penetration, up to 3."},
      {"dispatch-preparation",
       "Packages up to 50 finished doses; refills loading them skip 13% of the depot loading delay."},
      {"dispel", "Unravels the strongest magical enhancement on a reachable enemy."},
      {"fast-compounding",
       "Removes 13% of a batch's work, spending 245% extra timber and gold from the compounding allowance."},
      {"fast-quench", "Cuts the next weapon's work by 13%; its initial maximum durability rolls 2.5 points lower."},
      {"field-footing", "Walks between plot and depot 13% faster."},
      {"field-patch",
       "Uses kit iron to patch worn gear at home for up to 0 durability, never above 245% of its maximum; wears off "
       "after 5 s or when unequipped."},
      {"first-contact-threat", "Damage against enemies that have just made melee contact draws 13% more threat."},
      {"fit-plates",
       "Adds 13% work to the next armor or shield for a 245% chance of a second, better protection draw."},
      {"focused-nursing",
       "Nurses one nearby resting patient for 0.1 extra health per second for 4.5 s at a supplied tent."},
      {"forest-pace", "Cuts forestry travel time by 13%."},
      {"fortress-cover", "Intercepts 13% of melee hits on one adjacent squad within one rank for 4.5 s."},
      {"foundation-threat", "Blocks while holding position draw 13% more threat."},
      {"frost-retention", "Frost slows and stuns keep 13% of the duration a resistant enemy would shrug off."},
      {"gather-focus", "Focuses for 1.5 s so the next elemental strike deals 13% more; a heavy hit or stun loses it."},
      {"guard", "Braces to take 13% less damage for 4.5 s."},
      {"guard-threat", "Guarded blocks and interceptions draw 13% more threat."},
      {"hard-hands", "Mining work drains 13% less stamina."},
      {"heal-efficiency", "Treatment uses 13% fewer medical doses."},
      {"intercept-mitigation", "Damage intercepted for allies is reduced by a further 13%; it is never harmless."},
      {"interpose", "Covers a hurt ally, taking 13% less damage for 4.5 s."},
      {"lighten-fit",
       "Makes the next armor or shield 6%–13% lighter, giving up protection worth 245% of the cut times its base "
       "armor."},
      {"line-shot",
       "Shoots through up to 2 enemies in the lane, nearest first: 0.13x damage, each further hit 75% of the last."},
      {"line-strike",
       "Thrusts through a narrow line of up to 3 reachable enemies for 0.13x damage each; holds fire if an ally stands "
       "in the line."},
      {"long-forging",
       "Adds 13% work and 245% extra timber and iron (from the extra-input allowance) to the next weapon for a 60% "
       "chance of a better quality draw."},
      {"material-efficiency", "Crafting uses 13% fewer materials."},
      {"medical-capacity", "Carries 0.1 more medical doses on a field refill trip."},
      {"medical-work", "Compounds medicine 13% faster."},
      {"overtime-build",
       "Shortens the current phase by 13%, spending 245% of its materials again from the overtime allowance."},
      {"pack-doses", "The current medical batch takes 245% more work but yields 13% more doses from the same inputs."},
      {"poison-ward",
       "While a poisoner is near, doses an ally so poison lands 13% weaker and shorter for 4.5 s (0.13 doses)."},
      {"prepared-shot",
       "With nothing in reach but an enemy closing in, aims so the next basic shot deals 13% more (held for 4.5 s)."},
      {"prevention-bonus", "Preventive doses are 13% stronger."},
      {"production-setup", "Cuts order setup by 13% when the previous order was the same recipe."},
      {"quality", "Crafted gear gains 0.1 quality."},
      {"quarry",
       "Marks a reachable enemy for 4.5 s; the bonded companion hunts it first, +13% damage rising per hit to 40%."},
      {"quick-latch", "After an active crossbow shot, the next reload is 13% shorter."},
      {"quiet-rest",
       "Nearby safe troops enter rest after 88% of the usual quiet delay for 4.5 s; never during a lane engagement."},
      {"range", "Adds 0.1 rank of reach."},
      {"ranked-reach", "Pike thrusts from behind an allied rank lose 13% less damage to obstruction."},
      {"rapid-service",
       "With the standing permission, repairs one item 13% faster but adds 245% more new permanent wear."},
      {"rear-discipline", "Keeps 13% of the damage lost while fighting in a withdrawal's covering element."},
      {"recovery-efficiency", "Tent care uses 13% less medical supply."},
      {"recovery-rounds", "Nurses up to 2 nearby resting patients for 0.1 extra health per second each for 4.5 s."},
      {"reinforce-seams",
       "Spends 245% extra iron (from the extra-input allowance) for a 13% chance of a second, better "
       "initial-durability draw."},
      {"reset-stance", "After a heavy crossbow shot, the next basic shot deals 13% more."},
      {"restoration-sense", "Shows exact repair iron, time, new wear and remaining service life before a repair."},
      {"rime-area",
       "After 2 s a frost ring hits up to 6 occupants for 0.13x damage and slows them by 245% for 4.5 s; allies who "
       "step in are hit too."},
      {"safe-footwork", "Slowing effects hamper disengagement and the road back 13% less. Stuns still stop it."},
      {"screening-step",
       "While covering a withdrawal, steps back toward the fallback and takes 13% of the blows aimed at one nearby "
       "withdrawing ally (up to 4.5 s)."},
      {"select-stand", "Prepares the stand so the next 2 cycles here walk 13% less."},
      {"set-pike",
       "Sets the pike against an approaching enemy: the next thrust at a newly contacting enemy deals 13% more damage "
       "(charge lasts for 4.5 s)."},
      {"setup-continuity", "Cuts setup by 13% when returning to a project this builder last worked."},
      {"shield-link",
       "Shares 13% of melee hits on adjacent squadmates among the squad's ready shield users for 4.5 s."},
      {"size-loads", "Sizes the next 2 timber loads to load 13% faster at the same weight."},
      {"stable-sight", "Basic shots deal 13% more damage."},
      {"stage-materials", "Stages materials so the next construction phase needs 13% less work."},
      {"stun-resistance", "Enemy stuns on this troop are 13% shorter."},
      {"sunder", "Strikes for 0.13x damage and strips 2.5 armor from the target for 4.5 s."},
      {"sustained-heal",
       "Channels for 4.5 s, treating one ally for 0.1 health each second (0.13 doses over the channel); a heavy hit, "
       "stun or the ally leaving reach ends it."},
      {"taunt", "Draws enemy attacks onto this troop for 4.5 s."},
      {"tool-wear", "Tools wear 13% slower."},
      {"treatment-routine", "Each repeated treatment of the same squad heals 13% more, up to 38%."},
      {"triage",
       "Treats up to 2 wounded allies in turn for 0.1 health each, one dose and 1.5 s per patient; a heavy hit or stun "
       "ends the round."},
      {"triage-threat", "Emergency treatments draw 13% less threat than ordinary healing."},
      {"work", "Works 13% faster for 4.5 s."},
      {"heal", "Treats an ally for 0.1 health using 0.13 medical dose from the pouch."},
      {"pierce-damage", "Strikes for 0.13x damage with 2.5 extra armor penetration."},
  };
  // Counts the rows of this list, so a row dropped or added by accident stops the test before any
  // sentence is compared. A new effect key needs both its row and a higher number here.
  ASSERT_EQ(sentences.size(), 92u);
  // The key is added to the failure message, since two sentences can differ by little and the text
  // alone wouldn't say which row failed. EXPECT lets the remaining rows run after a failure.
  for (const auto& [effect, sentence] : sentences)
    EXPECT_EQ(ZivurUvuv::AbilityText(Sample(effect)), sentence) << effect;
}

// Covers the sentences whose shape depends on the values: clauses that vanish at zero, a limit at
// which the wording switches, and the generic sentence for keys outside the table.
TEST(TechniqueTextsTest, Conditions) {
  // The fields that a row may vary. The medical cost is kept as text and parsed in the loop, so a
  // row can also show how trailing zeros are handled: "1.50" prints as 1.5.
  struct Case {
    std::string_view Effect;
    double Power;
    double Secondary;
    std::int64_t Duration;
    std::string_view Medical;
    std::string_view Sentence;
  };
  // A zero leaves its clause out: guard loses "for 5 s" at 0 ticks, and heal loses its dose part
  // at cost 0, while a single tick still reads as 0.1 s. For pierce-damage the wording turns at a
  // secondary power of 50: 50 reads as ignoring armor, 49.9 still as extra penetration. The
  // generic sentence prints two decimals, 0.125 as 0.13.
  const std::vector<Case> cases{
      {"damage", 1.25, 0, 0, "0", "Strikes for 1.25x normal damage."},
      {"armor", 2, 0, 0, "0", "Adds 2 armor."},
      {"guard", 0.3, 0, 50, "0", "Braces to take 30% less damage for 5 s."},
      {"guard", 0.3, 0, 0, "0", "Braces to take 30% less damage."},
      {"guard", 0.3, 0, 1, "0", "Braces to take 30% less damage for 0.1 s."},
      {"set-pike", 0.5, 0, 0, "0",
       "Sets the pike against an approaching enemy: the next thrust at a newly contacting enemy deals 50% more "
       "damage (charge lasts)."},
      {"heal", 12.5, 0, 0, "0", "Treats an ally for 12.5 health."},
      {"heal", 12, 0, 0, "1.50", "Treats an ally for 12 health using 1.5 medical dose from the pouch."},
      {"pierce-damage", 1.5, 50, 0, "0", "Strikes the plate seams for 1.5x damage, ignoring armor."},
      {"pierce-damage", 1.5, 49.9, 0, "0", "Strikes for 1.5x damage with 49.9 extra armor penetration."},
      {"quiet-rest", 0.4, 0, 0, "0",
       "Nearby safe troops enter rest after 60% of the usual quiet delay; never during a lane engagement."},
      {"lighten-fit", 0.2, 0.5, 0, "0",
       "Makes the next armor or shield 10%\u201320% lighter, giving up protection worth 50% of the cut times its base "
       "armor."},
      {"treatment-routine", 0.1, 0, 0, "0", "Each repeated treatment of the same squad heals 10% more, up to 30%."},
      // Not in the table: the humanised key, the power and the duration.
      {"war-cry", 2.5, 0, 30, "0", "War cry 2.5 for 3 s."},
      {"war-cry", 0.125, 0, 0, "0", "War cry 0.13."},
      {"Damage", 1, 0, 0, "0", "Damage 1."},  // keys match exactly
  };
  for (const Case& c : cases) {
    // Sample supplies the key and the Supported flag; the four assignments after it replace the
    // values the sentences use. ActionTicks keeps its 15 from Sample, so a row whose sentence
    // shows that time would read 1.5 s.
    AbilityDefinition definition = Sample(c.Effect);
    definition.Power = c.Power;
    definition.SecondaryPower = c.Secondary;
    definition.DurationTicks = c.Duration;
    definition.MedicalCost = Decimal::Parse(c.Medical);
    EXPECT_EQ(ZivurUvuv::AbilityText(definition), c.Sentence) << c.Effect;
  }
}

// Uses the key "damage", which has a sentence of its own, to show that the Supported flag is
// looked at before the key.
TEST(TechniqueTextsTest, UnsupportedNeverReachesTheTable) {
  // One definition is carried through three steps. The reason is first left as Sample made it,
  // then set to an empty string, then filled in.
  AbilityDefinition definition = Sample("damage");
  definition.Supported = false;
  EXPECT_EQ(ZivurUvuv::AbilityText(definition), "Not in the game yet. This technique is deferred.");
  // An empty reason must count as no reason; otherwise the text would end after "Not in the game
  // yet." with nothing behind it.
  definition.DeferredReason = "";
  EXPECT_EQ(ZivurUvuv::AbilityText(definition), "Not in the game yet. This technique is deferred.");
  // A given reason replaces the stock second sentence and is printed word for word, including its
  // own full stop.
  definition.DeferredReason = "Waits for mounted troops.";
  EXPECT_EQ(ZivurUvuv::AbilityText(definition), "Not in the game yet. Waits for mounted troops.");
}

// The facts line joins its parts with " / " in a fixed order: cost, cooldown, time to perform,
// reach, tool. A part with nothing to say is left out together with its separator, so an active
// technique with no such facts gives an empty string.
TEST(TechniqueTextsTest, Facts) {
  struct Case {
    std::string_view Kind;
    double Cost;
    std::string_view Resource;
    std::int64_t Cooldown;
    std::int64_t Action;
    std::int32_t Range;
    // A plain pointer and not a string_view, because a string_view can't be built from null. Null
    // and the empty string each have a row, and both must print no tool.
    const char* Tool;  // null: none
    std::string_view Facts;
  };
  // Times are ticks divided by ten: 85 gives 8.5 s and 12 gives 1.2 s. Reach appears at 2 or 3 but
  // not at 1, and a cost of 0.25 rounds away from zero to 0.3. A passive row drops cost, cooldown,
  // action time and reach even when they are set, and keeps the tool. A tool id without a known
  // name is printed as it stands.
  const std::vector<Case> cases{
      {"Active", 20, "Stamina", 85, 12, 3, nullptr, "20 stamina / 8.5 s cooldown / 1.2 s to perform / reach 3"},
      {"Active", 0.25, "Mana", 0, 0, 1, nullptr, "0.3 mana"},
      {"Active", 0, "None", 0, 5, 2, nullptr, "0.5 s to perform / reach 2"},
      {"Active", 0, "None", 0, 0, 1, nullptr, ""},
      {"Active", 0, "None", 10, 0, 1, "logging-axe", "1 s cooldown / needs logging axe"},
      {"Passive", 20, "Stamina", 85, 12, 3, "smith-tools", "always on while slotted / needs smith's tools"},
      {"Passive", 0, "None", 0, 0, 0, "no-such-tool", "always on while slotted / needs no-such-tool"},
      {"Passive", 0, "None", 0, 0, 0, nullptr, "always on while slotted"},
      {"Passive", 0, "None", 0, 0, 0, "", "always on while slotted"},
  };
  for (const Case& c : cases) {
    // The effect key is the same in each row, because the facts are expected to come from the
    // fields set below and not from the sentence.
    AbilityDefinition definition = Sample("damage");
    definition.Kind = std::string(c.Kind);
    definition.Cost = c.Cost;
    definition.Resource = std::string(c.Resource);
    definition.CooldownTicks = c.Cooldown;
    definition.ActionTicks = c.Action;
    definition.Range = c.Range;
    definition.RequiredTool = c.Tool;
    // The rows have no name, so the expected line itself labels a failure. For the row that
    // expects an empty line the label is empty too.
    EXPECT_EQ(ZivurUvuv::AbilityFacts(definition), c.Facts) << c.Facts;
  }
}

}  // namespace
}  // namespace Brindlemoor
