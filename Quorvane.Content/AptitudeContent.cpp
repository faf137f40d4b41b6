/*
 * Serves the aptitude tables and three small rules over grades and group ids. The tables are built
 * together on the first call that needs one and are read-only afterwards; the accessors hand out
 * references into that single instance, or copies for the two decimals. The naming and grade rules
 * use no table from it, so they work without building it. Group ids are the link between the
 * parts: careers and disciplines point to them, and the display names are chosen by them.
 */
#include "Quorvane.Content/AptitudeContent.h"

#include <array>
#include <string_view>

namespace Quorvane::Content {

using namespace Quorvane::Core::Literals;

namespace {

// One constructor fills everything, so no accessor can see a half-filled set.
struct Tables {
  std::vector<std::string> groups;
  std::vector<std::string> magicalGroups;
  Core::OrderedMap<std::string, std::vector<std::string>> careerGroups;
  Core::OrderedMap<std::string, std::string> disciplineGroups;
  std::vector<double> gradeThresholds;
  std::vector<double> favouredGradeThresholds;
  std::vector<double> magicalGradeThresholds;
  Core::Decimal constant1;
  Core::Decimal constant2;

  Tables() {
    groups = {"martial",  "marksmanship", "medicine",   "beastcraft", "engineering",
              "smithing", "agriculture",  "extraction", "logistics"};
    magicalGroups = {"elemental", "conjuration", "restorative"};
    careerGroups.Set("Military", {"martial", "marksmanship", "medicine", "beastcraft"});
    // "medicine" stands in both careers, so a group id does not tell which career a person has.
    careerGroups.Set("Economic", {"engineering", "smithing", "agriculture", "extraction", "logistics", "medicine"});
    // The discipline names are the Discipline texts of the curricula, spelled exactly so.
    disciplineGroups.Set("Infantry", "martial");
    disciplineGroups.Set("Ranged combat", "marksmanship");
    disciplineGroups.Set("Field medicine", "medicine");
    disciplineGroups.Set("Beast bonding", "beastcraft");
    disciplineGroups.Set("Spellcraft", "elemental");
    disciplineGroups.Set("Conjuration", "conjuration");
    disciplineGroups.Set("Construction", "engineering");
    disciplineGroups.Set("Smithing", "smithing");
    disciplineGroups.Set("Food Production", "agriculture");
    disciplineGroups.Set("Resource Extraction", "extraction");
    // The second discipline that leads to "medicine", after "Field medicine"; the map therefore
    // cannot be turned round to give one discipline per group.
    disciplineGroups.Set("Medical production", "medicine");
    disciplineGroups.Set("Logistics", "logistics");
    gradeThresholds = {0.15, 0.82, 0.98, 1.0};
    favouredGradeThresholds = {0.08, 0.7, 0.94, 1.0};
    // Three entries where the two lists above have four, so index 3 is past the end here. Loop by
    // size rather than by a fixed count of grades.
    magicalGradeThresholds = {0.7, 0.95, 1.0};
    constant1 = 2_m;
    constant2 = 3_m;
  }
};

// A function-local static is initialised once even when threads arrive together, and it does not
// depend on the order in which other source files set up their globals.
const Tables& Data() {
  static const Tables tables;
  return tables;
}

// The ids whose display name is the id with its first letter in capitals.
constexpr std::array<std::string_view, 9> PlainNamedGroups = {"marksmanship", "medicine",  "beastcraft",
                                                              "engineering",  "smithing",  "agriculture",
                                                              "extraction",   "logistics", "conjuration"};

}  // namespace

const std::vector<std::string>& AptitudeContent::Groups() { return Data().groups; }
const std::vector<std::string>& AptitudeContent::MagicalGroups() { return Data().magicalGroups; }
const Core::OrderedMap<std::string, std::vector<std::string>>& AptitudeContent::CareerGroups() {
  return Data().careerGroups;
}
const Core::OrderedMap<std::string, std::string>& AptitudeContent::DisciplineGroups() {
  return Data().disciplineGroups;
}
const std::vector<double>& AptitudeContent::GradeThresholds() { return Data().gradeThresholds; }
const std::vector<double>& AptitudeContent::FavouredGradeThresholds() { return Data().favouredGradeThresholds; }
const std::vector<double>& AptitudeContent::MagicalGradeThresholds() { return Data().magicalGradeThresholds; }
Core::Decimal AptitudeContent::Constant1() { return Data().constant1; }
Core::Decimal AptitudeContent::Constant2() { return Data().constant2; }

// The tests run from the top, so out-of-range grades fall to the nearest end: 7 gives
// "Exceptional" and -2 reads as 0. The magical flag matters only at 0 and below.
std::string AptitudeContent::GradeName(std::int32_t grade, bool magical) {
  if (grade >= 3) return "Exceptional";
  if (grade == 2) return "Gifted";
  if (grade == 1) return "Ordinary";
  return magical ? "None" : "Poor";
}

Core::Text AptitudeContent::GroupName(const Core::Text& id) {
  // Null is answered first because the text is read right after.
  if (id.IsNull()) return Core::Text();
  const std::string& text = id.Get();
  if (text == "martial") return "Martial technique";
  if (text == "elemental") return "Elemental magic";
  if (text == "restorative") return "Restorative magic";
  for (std::string_view plain : PlainNamedGroups) {
    if (text == plain) {
      std::string name = text;
      // Plain ASCII arithmetic: 'm' is 12 past 'a', and 12 past 'A' is 'M'. It needs a lowercase
      // first letter, which each id in PlainNamedGroups has.
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      return name;
    }
  }
  return id;
}

// Ranks 1 to 5 need grades 0, 0, 1, 2, 3, or 1, 1, 1, 2, 3 for a magical discipline; the flag
// changes only the ranks below 3.
std::int32_t AptitudeContent::RequiredGrade(std::int32_t rank, bool magical) {
  if (rank >= 5) return 3;
  if (rank == 4) return 2;
  if (rank == 3) return 1;
  return magical ? 1 : 0;
}

}  // namespace Quorvane::Content
