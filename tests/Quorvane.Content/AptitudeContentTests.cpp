/*
 * Checks the aptitude tables and the small functions beside them: which groups exist, which
 * careers and disciplines draw on them, and how grades and groups are named. The tables are
 * compared with literals, then with each other and with the ability curricula, so that an id used
 * in one place is known in the next. The functions run through case tables that include values
 * beyond both ends of the normal range.
 */
#include "Quorvane.Content/AptitudeContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Quorvane.Content/AbilityContent.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using namespace Quorvane::Core::Literals;
using ContentTests::Contains;
using ContentTests::Keys;
using Quorvane::Core::Text;

TEST(AptitudeContent, GroupsAndCareers) {
  const auto& groups = AptitudeContent::Groups();
  // Guards the fixed index 4 below.
  ASSERT_EQ(groups.size(), 9u);
  EXPECT_EQ(groups.front(), "martial");
  EXPECT_EQ(groups[4], "engineering");
  EXPECT_EQ(groups.back(), "logistics");
  EXPECT_EQ(AptitudeContent::MagicalGroups(), (std::vector<std::string>{"elemental", "conjuration", "restorative"}));
  // Compares addresses: both accessors must hand out the same list, not two equal ones.
  EXPECT_EQ(&AptitudeContent::Magical(), &AptitudeContent::MagicalGroups());

  const auto& careers = AptitudeContent::CareerGroups();
  EXPECT_EQ(Keys(careers), (std::vector<std::string>{"Military", "Economic"}));
  EXPECT_EQ(*careers.TryGet("Military"),
            (std::vector<std::string>{"martial", "marksmanship", "medicine", "beastcraft"}));
  EXPECT_EQ(*careers.TryGet("Economic"), (std::vector<std::string>{"engineering", "smithing", "agriculture",
                                                                   "extraction", "logistics", "medicine"}));
  // Every ordinary group belongs to a career, "medicine" to both, the magical groups to none.
  std::multiset<std::string> inCareers;
  // A multiset keeps repeats, which is what lets a group listed under both careers count as two.
  for (const auto& [career, ids] : careers) inCareers.insert(ids.begin(), ids.end());
  for (const auto& group : groups) EXPECT_EQ(inCareers.count(group), group == "medicine" ? 2u : 1u) << group;
  for (const auto& group : AptitudeContent::MagicalGroups()) EXPECT_EQ(inCareers.count(group), 0u) << group;
  // The careers list 4 + 6 = 10 ids, which is the nine groups plus the second "medicine". An id
  // that is no known group would push the total higher.
  EXPECT_EQ(inCareers.size(), 10u);
}

TEST(AptitudeContent, DisciplinesMatchTheCurricula) {
  const auto& disciplines = AptitudeContent::DisciplineGroups();
  const std::vector<std::string> names = Keys(disciplines);
  // Guards the fixed index 5 below.
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "Infantry");
  EXPECT_EQ(names[5], "Conjuration");
  EXPECT_EQ(names.back(), "Logistics");
  // The mapping is many to one: this discipline and the next share a group, so a group does not
  // identify its discipline.
  EXPECT_EQ(*disciplines.TryGet("Field medicine"), "medicine");
  EXPECT_EQ(*disciplines.TryGet("Medical production"), "medicine");
  EXPECT_EQ(*disciplines.TryGet("Spellcraft"), "elemental");
  EXPECT_FALSE(disciplines.Contains("field medicine"));

  for (const auto& [discipline, group] : disciplines) {
    // A discipline may point to an ordinary or a magical group, so both lists are searched.
    EXPECT_TRUE(Contains(AptitudeContent::Groups(), group) || Contains(AptitudeContent::MagicalGroups(), group))
        << discipline;
  }
  // Every curriculum's discipline has a group, and every discipline is taught by some curriculum.
  std::set<std::string> taught;
  for (const auto& [jobId, curriculum] : AbilityContent::Curricula()) {
    EXPECT_TRUE(disciplines.Contains(curriculum.Discipline)) << jobId << ": " << curriculum.Discipline;
    taught.insert(curriculum.Discipline);
  }
  // The loop has shown that each taught discipline is in the table, so equal counts leave none
  // without a curriculum.
  EXPECT_EQ(taught.size(), disciplines.Count());
}

TEST(AptitudeContent, ThresholdsAndConstants) {
  // Each list has to rise strictly and end at exactly 1.0. Two equal neighbours would leave no
  // room between one step and the next.
  for (const auto* thresholds : {&AptitudeContent::GradeThresholds(), &AptitudeContent::FavouredGradeThresholds(),
                                 &AptitudeContent::MagicalGradeThresholds()}) {
    // Reading the last element of an empty vector is undefined, so this has to stop the test
    // first.
    ASSERT_FALSE(thresholds->empty());
    EXPECT_EQ(thresholds->back(), 1.0);
    for (std::size_t i = 1; i < thresholds->size(); ++i) EXPECT_LT((*thresholds)[i - 1], (*thresholds)[i]);
  }
  // The ordinary and favoured lists have four steps and the magical one three. Exact comparison
  // works because nothing is computed from these values.
  EXPECT_EQ(AptitudeContent::GradeThresholds(), (std::vector<double>{0.15, 0.82, 0.98, 1.0}));
  EXPECT_EQ(AptitudeContent::FavouredGradeThresholds(), (std::vector<double>{0.08, 0.7, 0.94, 1.0}));
  EXPECT_EQ(AptitudeContent::MagicalGradeThresholds(), (std::vector<double>{0.7, 0.95, 1.0}));
  EXPECT_EQ(AptitudeContent::Constant1(), 2_m);
  EXPECT_EQ(AptitudeContent::Constant2(), 3_m);
}

TEST(AptitudeContent, GradeName) {
  struct Case {
    int grade;
    bool magical;
    const char* name;
  };
  // Grades outside the range take the nearest name: 7 reads like the top grade, and -4 reads like
  // 0. Of the names, only the lowest depends on the flag, "Poor" for ordinary and "None" for
  // magical.
  const Case cases[] = {{7, false, "Exceptional"}, {3, true, "Exceptional"}, {2, false, "Gifted"}, {2, true, "Gifted"},
                        {1, false, "Ordinary"},    {1, true, "Ordinary"},    {0, false, "Poor"},   {-1, false, "Poor"},
                        {0, true, "None"},         {-4, true, "None"}};
  for (const Case& c : cases) EXPECT_EQ(AptitudeContent::GradeName(c.grade, c.magical), c.name) << c.grade;
}

TEST(AptitudeContent, RequiredGrade) {
  struct Case {
    int rank;
    bool magical;
    int grade;
  };
  // The cases fit rank minus two, capped at 3, with a floor of 0 for ordinary and 1 for magical
  // groups. Rank 4 gives 2, rank 9 stops at 3, and rank -3 with magic gives 1.
  const Case cases[] = {{1, false, 0}, {1, true, 1},  {2, false, 0}, {2, true, 1},  {0, false, 0},
                        {-3, true, 1}, {3, false, 1}, {3, true, 1},  {4, false, 2}, {4, true, 2},
                        {5, false, 3}, {5, true, 3},  {9, false, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(AptitudeContent::RequiredGrade(c.rank, c.magical), c.grade) << c.rank << (c.magical ? " magical" : "");
  }
}

TEST(AptitudeContent, GroupName) {
  struct Case {
    const char* id;
    const char* name;
  };
  // An id without an entry comes back unchanged. Matching is by exact case, so "Martial" is such
  // an id and does not become "Martial technique".
  const Case cases[] = {{"martial", "Martial technique"},
                        {"elemental", "Elemental magic"},
                        {"restorative", "Restorative magic"},
                        {"medicine", "Medicine"},
                        {"marksmanship", "Marksmanship"},
                        {"conjuration", "Conjuration"},
                        {"logistics", "Logistics"},
                        {"Martial", "Martial"},
                        {"MEDICINE", "MEDICINE"},
                        {"Field medicine", "Field medicine"},
                        {"", ""}};
  for (const Case& c : cases) {
    const Text name = AptitudeContent::GroupName(c.id);
    // Checked apart from the text because null and empty are distinct: an empty id must give an
    // empty name, and null is kept for a null id.
    EXPECT_FALSE(name.IsNull()) << c.id;
    EXPECT_EQ(name.Get(), c.name) << c.id;
  }
  EXPECT_TRUE(AptitudeContent::GroupName(Text()).IsNull());
  // Every group, ordinary or magical, has a display name of its own.
  for (const auto* groups : {&AptitudeContent::Groups(), &AptitudeContent::MagicalGroups()}) {
    // Since an unknown id is returned as it is, a name equal to its id would mean that the group
    // has no entry. "Medicine" passes because it differs from "medicine" in case.
    for (const auto& group : *groups) EXPECT_NE(AptitudeContent::GroupName(group).Get(), group);
  }
}

}  // namespace
