// Technique texts: the one English sentence that says what a technique does,
// built from its catalogue record, and the short facts line under it.
//
// Every sentence is a template of the table below, chosen by the record's
// effect key. A template is plain text with values in braces:
//   {P:f} {S:f}   Power, SecondaryPower with the number pattern f
//   {P%} {S%}     the value as a whole percentage ("25%")
//   {1-P%} {P*0.5%} {P*3%}   the percentage of that computed value
//   {T:f}         the duration in seconds (DurationTicks / 10) with pattern f
//   {A:f}         the action time in seconds (ActionTicks / 10) with pattern f
//   {M:f}         MedicalCost with pattern f
//   {D}           " for <seconds> s" when there is a duration, else nothing
// Two effects choose between two templates: "heal" names its dose only when
// it costs one, "pierce-damage" ignores armour outright from a secondary
// power of 50.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/TechniqueTexts.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace {

using Quorvane::Content::AbilityDefinition;
using Quorvane::Core::Format;

// Tells AbilityText how to pick between the two templates of a row. With None the first is used
// unconditionally, so the second may stay empty.
enum class Choice {
  None,
  DoseWhenCostly,  // the first template when MedicalCost > 0, else the second
  SeamsFromFifty,  // the first template when SecondaryPower >= 50, else the second
};

// One table entry. The views point at string literals, which live as long as the program, and this
// lets the whole table be a compile-time constant. A row with a choice other than None must fill
// Otherwise, or the technique would get an empty sentence when the condition fails.
struct TechniqueRow {
  std::string_view Effect;
  std::string_view Template;
  std::string_view Otherwise = {};
  Choice When = Choice::None;
};

// Sorted by effect key (ordinal), for the binary search below.
constexpr TechniqueRow TechniqueRows[] = {
    {"antitoxic-heal",
     "Treats an ally for {P:0.#} health, {S%} more if their poison was cleansed in the last 10 s ({M:0.##} doses)."},
    {"area-volley",
     "Arcs a volley onto a cluster, up to 5 enemies for {P:0.##}x damage each; holds fire if allies are under it."},
    {"armor", "Adds {P:0.#} armor."},
    {"armor-sense", "Deals {P%} more damage to armored enemies."},
    {"attendance", "Adds {P%} to recovery-tent care."},
    {"balance-weapon",
     "Adds {P%} work to the next weapon for a {S%} chance of a second, better handling (attack speed) draw."},
    {"block-recovery", "Each successful shield or guard block restores {P:0.#} stamina, at most 4 per second."},
    {"break-rhythm",
     "Stuns a reachable enemy{D} and restarts its special action, preferring archers, healers and hexers."},
    {"bulk-harvest",
     "Gathers a {P:0.#}x batch with {S:0.#}x work and loading but one walk home; needs free field-store space."},
    {"bulk-lift",
     "Stages a {P%} heavier iron batch ({S%} more work) for an idle supply runner to carry; needs ore-buffer space."},
    {"burning-cone",
     "Fans fire over up to 4 reachable enemies for {P:0.##}x damage and sets them burning{D}; holds fire near allies."},
    {"careful-felling", "The next timber batch takes {P%} more work but wears the axe {S%} less."},
    {"careful-measure", "The next phase takes {P%} more work but returns {S%} of its materials."},
    {"careful-repair", "Repairs one item at {P%} speed with {S%} less new permanent wear."},
    {"channel-discipline",
     "While standing still, only hits {P%} heavier than usual interrupt channels; stuns still do."},
    {"clean-extraction", "The next iron batch yields {P%} more for {S%} more work."},
    {"cleanse-bleeding", "Binds the worst bleeding wound on a nearby ally using {M:0.##} medical dose."},
    {"construction-work", "Builds {P%} faster."},
    {"cover-withdrawal",
     "While covering a withdrawal in contact, nearby disengaging allies break away {P%} faster{D}."},
    {"crushing-blow",
     "A heavy blow for {P:0.##}x damage with {S:0.#} extra penetration, aimed at the most armored enemy in reach."},
    {"damage", "Strikes for {P:0.##}x normal damage."},
    {"damage-slow", "Strikes for {P:0.##}x damage and slows the target by {S%}{D}."},
    {"damage-stun", "Strikes for {P:0.##}x damage and stuns the target{D}."},
    {"deliberate-finish",
     "Adds {P%} work to the next order for a {S%} chance that a second quality draw replaces a worse one."},
    {"deliberate-force", "Each consecutive basic hit on the same armored enemy gains {P:0.#} penetration, up to 3."},
    {"dispatch-preparation",
     "Packages up to 50 finished doses; refills loading them skip {P%} of the depot loading delay."},
    {"dispel", "Unravels the strongest magical enhancement on a reachable enemy."},
    {"fast-compounding",
     "Removes {P%} of a batch's work, spending {S%} extra timber and gold from the compounding allowance."},
    {"fast-quench", "Cuts the next weapon's work by {P%}; its initial maximum durability rolls {S:0.#} points lower."},
    {"field-footing", "Walks between plot and depot {P%} faster."},
    {"field-patch",
     "Uses kit iron to patch worn gear at home for up to {P:0} durability, never above {S%} of its maximum; wears off "
     "after {T:0} s or when unequipped."},
    {"first-contact-threat", "Damage against enemies that have just made melee contact draws {P%} more threat."},
    {"fit-plates", "Adds {P%} work to the next armor or shield for a {S%} chance of a second, better protection draw."},
    {"focused-nursing", "Nurses one nearby resting patient for {P:0.#} extra health per second{D} at a supplied tent."},
    {"forest-pace", "Cuts forestry travel time by {P%}."},
    {"fortress-cover", "Intercepts {P%} of melee hits on one adjacent squad within one rank{D}."},
    {"foundation-threat", "Blocks while holding position draw {P%} more threat."},
    {"frost-retention", "Frost slows and stuns keep {P%} of the duration a resistant enemy would shrug off."},
    {"gather-focus",
     "Focuses for {A:0.#} s so the next elemental strike deals {P%} more; a heavy hit or stun loses it."},
    {"guard", "Braces to take {P%} less damage{D}."},
    {"guard-threat", "Guarded blocks and interceptions draw {P%} more threat."},
    {"hard-hands", "Mining work drains {P%} less stamina."},
    {"heal", "Treats an ally for {P:0.#} health using {M:0.##} medical dose from the pouch.",
     "Treats an ally for {P:0.#} health.", Choice::DoseWhenCostly},
    {"heal-efficiency", "Treatment uses {P%} fewer medical doses."},
    {"intercept-mitigation", "Damage intercepted for allies is reduced by a further {P%}; it is never harmless."},
    {"interpose", "Covers a hurt ally, taking {P%} less damage{D}."},
    {"lighten-fit",
     "Makes the next armor or shield {P*0.5%}–{P%} lighter, giving up protection worth {S%} of the cut times its base "
     "armor."},
    {"line-shot",
     "Shoots through up to {S:0} enemies in the lane, nearest first: {P:0.##}x damage, each further hit 75% of the "
     "last."},
    {"line-strike",
     "Thrusts through a narrow line of up to 3 reachable enemies for {P:0.##}x damage each; holds fire if an ally "
     "stands in the line."},
    {"long-forging",
     "Adds {P%} work and {S%} extra timber and iron (from the extra-input allowance) to the next weapon for a 60% "
     "chance of a better quality draw."},
    {"material-efficiency", "Crafting uses {P%} fewer materials."},
    {"medical-capacity", "Carries {P:0.#} more medical doses on a field refill trip."},
    {"medical-work", "Compounds medicine {P%} faster."},
    {"overtime-build",
     "Shortens the current phase by {P%}, spending {S%} of its materials again from the overtime allowance."},
    {"pack-doses", "The current medical batch takes {S%} more work but yields {P%} more doses from the same inputs."},
    {"pierce-damage", "Strikes the plate seams for {P:0.##}x damage, ignoring armor.",
     "Strikes for {P:0.##}x damage with {S:0.#} extra armor penetration.", Choice::SeamsFromFifty},
    {"poison-ward",
     "While a poisoner is near, doses an ally so poison lands {P%} weaker and shorter{D} ({M:0.##} doses)."},
    {"prepared-shot",
     "With nothing in reach but an enemy closing in, aims so the next basic shot deals {P%} more (held{D})."},
    {"prevention-bonus", "Preventive doses are {P%} stronger."},
    {"production-setup", "Cuts order setup by {P%} when the previous order was the same recipe."},
    {"quality", "Crafted gear gains {P:0.#} quality."},
    {"quarry", "Marks a reachable enemy{D}; the bonded companion hunts it first, +{P%} damage rising per hit to 40%."},
    {"quick-latch", "After an active crossbow shot, the next reload is {P%} shorter."},
    {"quiet-rest",
     "Nearby safe troops enter rest after {1-P%} of the usual quiet delay{D}; never during a lane engagement."},
    {"range", "Adds {P:0.#} rank of reach."},
    {"ranked-reach", "Pike thrusts from behind an allied rank lose {P%} less damage to obstruction."},
    {"rapid-service",
     "With the standing permission, repairs one item {P%} faster but adds {S%} more new permanent wear."},
    {"rear-discipline", "Keeps {P%} of the damage lost while fighting in a withdrawal's covering element."},
    {"recovery-efficiency", "Tent care uses {P%} less medical supply."},
    {"recovery-rounds", "Nurses up to {S:0} nearby resting patients for {P:0.#} extra health per second each{D}."},
    {"reinforce-seams",
     "Spends {S%} extra iron (from the extra-input allowance) for a {P%} chance of a second, better initial-durability "
     "draw."},
    {"reset-stance", "After a heavy crossbow shot, the next basic shot deals {P%} more."},
    {"restoration-sense", "Shows exact repair iron, time, new wear and remaining service life before a repair."},
    {"rime-area",
     "After 2 s a frost ring hits up to 6 occupants for {P:0.##}x damage and slows them by {S%}{D}; allies who step in "
     "are hit too."},
    {"safe-footwork", "Slowing effects hamper disengagement and the road back {P%} less. Stuns still stop it."},
    {"screening-step",
     "While covering a withdrawal, steps back toward the fallback and takes {P%} of the blows aimed at one nearby "
     "withdrawing ally (up to {T:0.#} s)."},
    {"select-stand", "Prepares the stand so the next {S:0} cycles here walk {P%} less."},
    {"set-pike",
     "Sets the pike against an approaching enemy: the next thrust at a newly contacting enemy deals {P%} more damage "
     "(charge lasts{D})."},
    {"setup-continuity", "Cuts setup by {P%} when returning to a project this builder last worked."},
    {"shield-link", "Shares {P%} of melee hits on adjacent squadmates among the squad's ready shield users{D}."},
    {"size-loads", "Sizes the next {S:0} timber loads to load {P%} faster at the same weight."},
    {"stable-sight", "Basic shots deal {P%} more damage."},
    {"stage-materials", "Stages materials so the next construction phase needs {P%} less work."},
    {"stun-resistance", "Enemy stuns on this troop are {P%} shorter."},
    {"sunder", "Strikes for {P:0.##}x damage and strips {S:0.#} armor from the target{D}."},
    {"sustained-heal",
     "Channels for {T:0.#} s, treating one ally for {P:0.#} health each second ({M:0.##} doses over the channel); a "
     "heavy hit, stun or the ally leaving reach ends it."},
    {"taunt", "Draws enemy attacks onto this troop{D}."},
    {"tool-wear", "Tools wear {P%} slower."},
    {"treatment-routine", "Each repeated treatment of the same squad heals {P%} more, up to {P*3%}."},
    {"triage",
     "Treats up to {S:0} wounded allies in turn for {P:0.#} health each, one dose and {A:0.#} s per patient; a heavy "
     "hit or stun ends the round."},
    {"triage-threat", "Emergency treatments draw {P%} less threat than ordinary healing."},
    {"work", "Works {P%} faster{D}."},
};

// Compares each row with the one before it. The strict comparison rejects duplicates as well as
// rows out of order. A key that is a prefix of another comes first, so "damage" stands before
// "damage-slow".
constexpr bool SortedByEffect() {
  for (std::size_t i = 1; i < std::size(TechniqueRows); ++i)
    if (!(TechniqueRows[i - 1].Effect < TechniqueRows[i].Effect)) return false;
  return true;
}
// Binary search in an unsorted table could miss an existing row, and the technique would quietly
// get the generic sentence. This turns a misplaced row into a build error.
static_assert(SortedByEffect(), "technique rows must stay sorted by effect key");

// Returns a pointer into the constant table, which the caller does not own, or null when no row
// has exactly this key.
const TechniqueRow* FindTechnique(std::string_view effect) {
  const auto* end = std::end(TechniqueRows);
  // Yields the first row whose key is not less than the one sought, which is not necessarily a
  // match: "harvest" would land on "heal".
  const auto* row = std::lower_bound(std::begin(TechniqueRows), end, effect,
                                     [](const TechniqueRow& r, std::string_view key) { return r.Effect < key; });
  // The end test must come first. A key after "work" yields the end pointer, which must not be
  // dereferenced. The equality test then rejects a mere neighbour.
  return row != end && row->Effect == effect ? row : nullptr;
}

// The percentage form of a fraction: 0.25 gives "25%".
std::string Pct(double fraction) { return Format(fraction * 100, "0") + "%"; }

// Converts before dividing, so tenths survive: 25 ticks give 2.5, where integer division would
// give 2.
double Seconds(std::int64_t ticks) { return static_cast<double>(ticks) / 10; }

// The clause brings its own leading space, so a template writes {D} directly after a word. 25
// ticks give " for 2.5 s"; zero or less gives an empty string, and the sentence closes without a
// gap before its full stop.
std::string DurationClause(const AbilityDefinition& definition) {
  const double seconds = Seconds(definition.DurationTicks);
  return seconds > 0 ? " for " + Format(seconds, "0.#") + " s" : std::string();
}

// The text of one brace value of a template.
std::string Value(std::string_view token, const AbilityDefinition& definition, const std::string& duration) {
  // Whole tokens are matched first and literally. A computed form such as P*3% is not parsed as
  // arithmetic, so a new factor in a template needs its own line here.
  if (token == "D") return duration;
  if (token == "P%") return Pct(definition.Power);
  if (token == "S%") return Pct(definition.SecondaryPower);
  // For values stored as the part removed: a power of 0.25 reads as 75%.
  if (token == "1-P%") return Pct(1 - definition.Power);
  // Gives the lower end of a range whose upper end is the plain percentage: a power of 0.3 reads
  // as 15% here and 30% there.
  if (token == "P*0.5%") return Pct(definition.Power * 0.5);
  // The ceiling after three steps: 0.1 for each step reads as 30%.
  if (token == "P*3%") return Pct(definition.Power * 3);
  // Needs a letter, a colon and at least one pattern character. The length test comes first, so
  // token[1] exists, and "P:" with no pattern falls through to the error below.
  if (token.size() > 2 && token[1] == ':') {
    const std::string_view pattern = token.substr(2);
    switch (token[0]) {
      case 'P':
        return Format(definition.Power, pattern);
      case 'S':
        return Format(definition.SecondaryPower, pattern);
      case 'T':
        // Durations and action times are stored in ticks and must pass through Seconds; printed
        // directly they would read ten times too long.
        return Format(Seconds(definition.DurationTicks), pattern);
      case 'A':
        return Format(Seconds(definition.ActionTicks), pattern);
      case 'M':
        return Format(definition.MedicalCost, pattern);
      default:
        // An unknown letter leaves the switch and reaches the throw below.
        break;
    }
  }
  // A misspelt token is a mistake in the table, so it throws instead of showing braces to the
  // player. Unlike the row order it is not checked at build time: it surfaces only when the
  // sentence of that technique is built.
  throw std::logic_error("unknown value in a technique template: " + std::string(token));
}

// Copies the template from left to right, replacing each brace value on the way. Inserted text is
// not scanned again. "Braces to take {P%} less damage{D}." with a power of 0.4 and 50 ticks
// becomes "Braces to take 40% less damage for 5 s."
std::string Fill(std::string_view text, const AbilityDefinition& definition) {
  // Built once up front and handed to each Value call, though only {D} uses it.
  const std::string duration = DurationClause(definition);
  std::string out;
  // Room for the inserted values is only an estimate; a longer sentence makes the string grow.
  out.reserve(text.size() + 16);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    // No value is left, so the rest is copied as it stands. A template that ends in a value leaves
    // through the loop condition instead.
    if (open == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    // The search starts at the opening brace, so a closing brace before it would pass as plain
    // text.
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) throw std::logic_error("unclosed value in a technique template");
    out += text.substr(at, open - at);
    // Takes what lies between the braces. With the opening brace at 4 and the closing one at 7,
    // two characters from 5 remain, such as "P%". An empty pair gives an empty token, which Value
    // rejects.
    out += Value(text.substr(open + 1, close - open - 1), definition, duration);
    // Continues behind the closing brace, so each round moves forward and the loop ends.
    at = close + 1;
  }
  return out;
}

}  // namespace

// Has three outcomes, tested in this order: an unsupported technique gives its deferral reason, an
// effect without a row gets a generic sentence, and the others fill their template. Testing
// support first means a deferred technique is never described as if it worked.
std::string AbilityText(const AbilityDefinition& definition) {
  if (!definition.Supported) {
    // Both branches are made views so that they share one type. The view may point into the
    // definition's own text and is copied into the result before the function returns.
    const std::string_view reason = definition.DeferredReason.IsNullOrEmpty()
                                        ? std::string_view("This technique is deferred.")
                                        : std::string_view(definition.DeferredReason.Get());
    return "Not in the game yet. " + std::string(reason);
  }
  const TechniqueRow* row = FindTechnique(definition.Effect);
  // Keeps an effect missing from the table readable: its humanized key, the power and any
  // duration. A power of 1.5 with 30 ticks ends in "1.5 for 3 s." It goes through Fill, so numbers
  // look the same as in the table's sentences.
  if (row == nullptr) return Humanize(definition.Effect) + " " + Fill("{P:0.##}{D}.", definition);
  // Stays true for rows without a choice, which therefore use their first template.
  bool first = true;
  // At a cost of zero the second sentence is used, which mentions no dose.
  if (row->When == Choice::DoseWhenCostly) first = definition.MedicalCost > Quorvane::Core::Decimal(0);
  // The limit itself counts: 50 reads as ignoring armor, while 49.5 still reads as "49.5 extra
  // armor penetration".
  if (row->When == Choice::SeamsFromFifty) first = definition.SecondaryPower >= 50;
  return Fill(first ? row->Template : row->Otherwise, definition);
}

// Gathers the facts that apply in a fixed order, then joins them. An active technique with cost 20
// of Stamina, 80 cooldown ticks and range 2 gives "20 stamina / 8 s cooldown / reach 2".
std::string AbilityFacts(const AbilityDefinition& definition) {
  std::vector<std::string> parts;
  // A kind other than "Active" is described as always on, and its cost, cooldown, action time and
  // range are not shown even if set.
  if (definition.Kind == "Active") {
    // Zero values are left out here and below, so a free technique shows no cost instead of "0".
    if (definition.Cost > 0)
      parts.push_back(Format(definition.Cost, "0.#") + " " + Quorvane::Core::InvariantLower(definition.Resource));
    if (definition.CooldownTicks > 0) parts.push_back(Format(Seconds(definition.CooldownTicks), "0.#") + " s cooldown");
    if (definition.ActionTicks > 0) parts.push_back(Format(Seconds(definition.ActionTicks), "0.#") + " s to perform");
    // A reach of 1 is not mentioned; only a longer one is.
    if (definition.Range > 1) parts.push_back("reach " + Quorvane::Core::ToText(definition.Range));
  } else {
    parts.emplace_back("always on while slotted");
  }
  // Stands outside the branch because a passive technique can need a tool too.
  if (!definition.RequiredTool.IsNullOrEmpty())
    parts.push_back("needs " + Quorvane::Core::InvariantLower(GearName(definition.RequiredTool)));
  // Stays empty for an active technique with no cost, no times, no longer reach and no tool, so a
  // caller can receive an empty line.
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The separator goes before each part except the first, so a single fact stands without one.
    if (i > 0) line += " / ";
    line += parts[i];
  }
  return line;
}

}  // namespace Brindlemoor
