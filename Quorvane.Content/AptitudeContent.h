#pragma once
// Aptitudes: innate talent of a person in a group of skills, graded 0 to 3
// (0 none or poor, 1 Ordinary, 2 Gifted, 3 Exceptional). Names the aptitude
// groups, the groups of each career, the group each discipline of training draws
// on, the three rare magical groups, the grade names and the least grade each
// rank of a curriculum needs.
#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Content {

class AptitudeContent {
 public:
  AptitudeContent() = delete;

  // The nine ordinary aptitude ids.
  static const std::vector<std::string>& Groups();
  // "elemental", "conjuration", "restorative".
  static const std::vector<std::string>& MagicalGroups();
  // The same list under the shorter name the screens use.
  static const std::vector<std::string>& Magical() { return MagicalGroups(); }
  // Career ("Military", "Economic") -> the aptitude ids of a person of that career, in display order.
  static const Core::OrderedMap<std::string, std::vector<std::string>>& CareerGroups();
  // Discipline of a curriculum -> the aptitude id it draws on (12 disciplines).
  static const Core::OrderedMap<std::string, std::string>& DisciplineGroups();
  // Rising to 1.0, one entry per grade from 0 upward; carried as data.
  static const std::vector<double>& GradeThresholds();
  static const std::vector<double>& FavouredGradeThresholds();
  static const std::vector<double>& MagicalGradeThresholds();
  // 2 and 3, the class's first and second decimal constants; carried as data.
  static Core::Decimal Constant1();
  static Core::Decimal Constant2();

  // "Ordinary" 1, "Gifted" 2, "Exceptional" 3 and above; 0 and below "None" for
  // a magical group, "Poor" otherwise.
  static std::string GradeName(std::int32_t grade, bool magical);
  // The display name of an aptitude id ("martial" -> "Martial technique",
  // "medicine" -> "Medicine"); any other text unchanged (case-sensitive); null gives null.
  static Core::Text GroupName(const Core::Text& id);
  // The least grade a curriculum rank needs: 3 from rank 5, 2 at rank 4, 1 at
  // rank 3; below that 1 for a magical discipline and 0 otherwise.
  static std::int32_t RequiredGrade(std::int32_t rank, bool magical);
};

}  // namespace Quorvane::Content
