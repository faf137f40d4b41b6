// Display names of ids: the game names assignments, slots, ability-order
// triggers and targets, facilities and tools by kebab-case ids; these turn
// them into the words the screens print. Each table is complete and matched
// ordinally; an id outside a table takes the fallback of its function.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "Brindlemoor/company/DisplayNames.h"

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace {

using NameRow = std::pair<std::string_view, std::string_view>;

// Turns ids into the words to print, and jobs or resources into the tool or facility they need.
// Lookup scans a constant table in row order and returns a pointer to the second column of the
// first exact match, or null. Each caller turns null into its own fallback: a readable form of the
// id, "Idle" or an empty result. Facility, ability and job names come from the content catalogues
// instead.
template <std::size_t N>
const std::string_view* Lookup(const std::array<NameRow, N>& table, std::string_view id) {
  for (const NameRow& row : table)
    if (row.first == id) return &row.second;
  return nullptr;
}

// The row count is part of the type, so it must change with the rows. Too many rows do not
// compile, while too few leave blank rows that match an empty id.
constexpr std::array<NameRow, 13> AssignmentNames{{
    {"idle", "Idle"},
    {"food", "Farming"},
    {"timber", "Logging"},
    {"iron", "Mining"},
    {"medical", "Compounding medicine"},
    {"recovery", "Tending the recovery tent"},
    {"repair", "Repairing gear"},
    {"support", "Roadside support"},
    {"defense", "Defending"},
    {"training", "Training"},
    {"teaching", "Teaching"},
    {"assessing", "Initial assessment"},
    {"construction", "Building"},
}};

// Has the same six ids as Worksites below; a new kind of work needs a row in both, or it reads as
// "Idle" or has no facility.
constexpr std::array<NameRow, 6> WorkLabels{{
    {"food", "Food"},
    {"timber", "Timber"},
    {"iron", "Iron"},
    {"medical", "Medical"},
    {"recovery", "Recovery"},
    {"repair", "Repair"},
}};

constexpr std::array<NameRow, 6> Worksites{{
    {"food", "food-plot"},
    {"timber", "timber-worksite"},
    {"iron", "iron-worksite"},
    {"medical", "medical-workshop"},
    {"recovery", "recovery-tent"},
    {"repair", "workshop"},
}};

constexpr std::array<NameRow, 2> SlotNames{{
    {"main-hand", "Main hand"},
    {"off-hand", "Off hand"},
}};

// The 70% and the 2+ are plain words here, not read from the combat rules, so they have to be
// edited together with those.
constexpr std::array<NameRow, 6> TriggerNames{{
    {"pressure", "Enemy in reach"},
    {"injured", "Ally hurt"},
    {"self-injured", "Self below 70%"},
    {"cluster", "2+ enemies in reach"},
    {"always", "Whenever ready"},
    {"working", "While working"},
}};

constexpr std::array<NameRow, 3> TargetNames{{
    {"nearest", "Nearest"},
    {"lowest-health", "Weakest"},
    {"strongest", "Strongest"},
}};

// Four jobs share the smith's tools. The crafting panel tests for "smith-tools" by a literal of
// its own, so a renamed tool must change there too.
constexpr std::array<NameRow, 11> WorkTools{{
    {"medical-attendant", "nursing-kit"},
    {"medical-supplier", "compounding-kit"},
    {"forge-artisan", "smith-tools"},
    {"repair-artisan", "smith-tools"},
    {"weaponsmith", "smith-tools"},
    {"armorsmith", "smith-tools"},
    {"supply-runner", "carrying-frame"},
    {"lumberjack", "logging-axe"},
    {"builder", "builders-tools"},
    {"farmer", "farm-tool"},
    {"miner", "pickaxe"},
}};

// A listed id gives its table name, so "food" becomes "Farming" as an assignment. An unlisted one
// such as "night-watch" becomes "Night watch".
template <std::size_t N>
std::string NameOrHumanize(const std::array<NameRow, N>& table, std::string_view id) {
  if (const std::string_view* name = Lookup(table, id)) return std::string(*name);
  return Humanize(id);
}

}  // namespace

// Changes only the first character and the hyphens, so "logging-axe" gives "Logging axe" and
// capitals further on stay as they are.
std::string Humanize(std::string_view id) {
  std::string text;
  if (id.empty()) return text;
  text.reserve(id.size());
  // The first UTF-16 unit is upper-cased on its own; a character beyond the
  // BMP starts with a surrogate, which has no case, so it stays as it is.
  std::size_t length = 1;
  // The length comes back as the number of bytes in the first character, which is where the loop
  // below resumes.
  const char32_t first = Quorvane::Core::DecodeUtf8(id, 0, length);
  // U+FFFD is the replacement character for text that cannot be decoded, so in that case the
  // original bytes are copied unchanged.
  if (first < 0x10000 && first != 0xFFFD)
    text = Quorvane::Core::InvariantUpper(id.substr(0, length));
  else
    text = id.substr(0, length);
  // Going byte by byte is enough: in UTF-8 a hyphen byte never occurs inside a longer character.
  for (const char c : id.substr(length)) text += c == '-' ? ' ' : c;
  return text;
}

std::string AssignmentName(std::string_view assignmentId) { return NameOrHumanize(AssignmentNames, assignmentId); }

// Does not fall back on the id, so a resource missing from the table looks the same as no work at
// all.
std::string WorkLabel(std::string_view resourceId) {
  const std::string_view* label = Lookup(WorkLabels, resourceId);
  return std::string(label != nullptr ? *label : "Idle");
}

std::string WorksiteFor(std::string_view resourceId) {
  const std::string_view* facility = Lookup(Worksites, resourceId);
  return facility != nullptr ? std::string(*facility) : std::string();
}

std::string FacilityName(std::string_view facilityId) {
  const auto* facility = Quorvane::Content::GameContent::Facilities().TryGet(std::string(facilityId));
  // An entry with an empty name is treated like a missing one, so the screen never shows a blank
  // facility.
  if (facility != nullptr && !facility->Name.empty()) return facility->Name;
  return Humanize(facilityId);
}

std::string SlotName(std::string_view slotId) { return NameOrHumanize(SlotNames, slotId); }

std::string TriggerName(std::string_view triggerId) { return NameOrHumanize(TriggerNames, triggerId); }

std::string TargetName(std::string_view targetId) { return NameOrHumanize(TargetNames, targetId); }

// Tools are returned as ids, not as words to print. A null text means the job needs none, so
// callers must test for it before looking up a template.
Quorvane::Core::Text WorkTool(std::string_view jobId) {
  const std::string_view* tool = Lookup(WorkTools, jobId);
  return tool != nullptr ? Quorvane::Core::Text(*tool) : Quorvane::Core::Text();
}

std::string AbilityName(std::string_view abilityId) {
  const Quorvane::Content::AbilityDefinition* d =
      Quorvane::Content::AbilityContent::Abilities().TryGet(std::string(abilityId));
  // Falls back on the raw id, unlike FacilityName: an unknown "quick-shot" is printed with its
  // hyphen and small letters.
  return d == nullptr || d->Name.empty() ? std::string(abilityId) : d->Name;
}

std::string JobName(std::string_view jobId) {
  const Quorvane::Content::JobDefinition* j = Quorvane::Content::GameContent::Jobs().TryGet(std::string(jobId));
  return j == nullptr || j->Name.empty() ? std::string(jobId) : j->Name;
}

}  // namespace Brindlemoor
