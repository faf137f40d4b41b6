// The name functions of ids: each table entry, each fallback, exact matching.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/GameContent.h"

namespace Brindlemoor {
namespace {

// One row of the table test: a plain function pointer together with its name as text, because a
// pointer cannot print which function failed. Only functions that take a view and return a
// std::string fit the pointer type; WorkTool, whose result can be null, has its own test below.
// The views point at string literals, which live as long as the program, so the rows own nothing.
struct NameCase {
  std::string (*Name)(std::string_view);
  std::string_view Function;
  std::string_view Id;
  std::string_view Expected;
};

// Humanize treats the first character apart from the rest: it is put in upper case where it has
// one, and only after it do dashes become spaces. So "field-medic" becomes "F" plus "ield medic",
// while "-x-" keeps its leading dash and gives "-x ". The first character may take several bytes,
// as the é of "élan-vital" does, so casing the first byte alone would not pass. An empty id has no
// first character and must come back empty.
TEST(DisplayNamesTest, Humanize) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"", ""},
      {"field-medic", "Field medic"},
      {"war-boar", "War boar"},
      {"a", "A"},
      {"-x-", "-x "},                                // only the rest has its dashes replaced
      {"9-lives", "9 lives"},                        // not a letter: kept
      {"Already-up", "Already up"},                  // already upper case: kept
      {"élan-vital", "Élan vital"},                  // invariant casing reaches beyond ASCII
      {"\xF0\x90\x90\xA8-x", "\xF0\x90\x90\xA8 x"},  // a surrogate pair in C# has no case
  };
  for (const auto& [id, expected] : cases) EXPECT_EQ(ZivurUvuv::Humanize(id), expected) << id;
}

// The functions differ in what they do with an id outside their table, so the same id can be an
// entry in one and a fallback in another. "support" is "Roadside support" as an assignment, "Idle"
// as a work label and empty as a worksite. AssignmentName and FacilityName fall back to readable
// text made from the id, as "watch-tower-ruin" shows. A new table entry needs a row here with its
// exact text.
TEST(DisplayNamesTest, TablesAndFallbacks) {
  const std::vector<NameCase> cases{
      {ZivurUvuv::AssignmentName, "AssignmentName", "idle", "Idle"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "food", "Farming"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "timber", "Logging"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "iron", "Mining"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "medical", "Compounding medicine"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "recovery", "Tending the recovery tent"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "repair", "Repairing gear"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "support", "Roadside support"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "defense", "Defending"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "training", "Training"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "teaching", "Teaching"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "assessing", "Initial assessment"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "construction", "Building"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "depot-post", "Depot post"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "caravan-transit", "Caravan transit"},
      {ZivurUvuv::AssignmentName, "AssignmentName", "Food", "Food"},  // matched exactly
      {ZivurUvuv::AssignmentName, "AssignmentName", "", ""},
      {ZivurUvuv::WorkLabel, "WorkLabel", "food", "Food"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "timber", "Timber"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "iron", "Iron"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "medical", "Medical"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "recovery", "Recovery"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "repair", "Repair"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "support", "Idle"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "Food", "Idle"},
      {ZivurUvuv::WorkLabel, "WorkLabel", "", "Idle"},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "food", "food-plot"},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "timber", "timber-worksite"},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "iron", "iron-worksite"},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "medical", "medical-workshop"},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "recovery", "recovery-tent"},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "repair", "workshop"},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "support", ""},
      {ZivurUvuv::WorksiteFor, "WorksiteFor", "", ""},
      {ZivurUvuv::SlotName, "SlotName", "main-hand", "Main hand"},
      {ZivurUvuv::SlotName, "SlotName", "off-hand", "Off hand"},
      {ZivurUvuv::SlotName, "SlotName", "armor", "Armor"},
      {ZivurUvuv::SlotName, "SlotName", "accessory", "Accessory"},
      {ZivurUvuv::TriggerName, "TriggerName", "pressure", "Enemy in reach"},
      {ZivurUvuv::TriggerName, "TriggerName", "injured", "Ally hurt"},
      {ZivurUvuv::TriggerName, "TriggerName", "self-injured", "Self below 70%"},
      {ZivurUvuv::TriggerName, "TriggerName", "cluster", "2+ enemies in reach"},
      {ZivurUvuv::TriggerName, "TriggerName", "always", "Whenever ready"},
      {ZivurUvuv::TriggerName, "TriggerName", "working", "While working"},
      {ZivurUvuv::TriggerName, "TriggerName", "on-retreat", "On retreat"},
      {ZivurUvuv::TargetName, "TargetName", "nearest", "Nearest"},
      {ZivurUvuv::TargetName, "TargetName", "lowest-health", "Weakest"},
      {ZivurUvuv::TargetName, "TargetName", "strongest", "Strongest"},
      {ZivurUvuv::TargetName, "TargetName", "most-armored", "Most armored"},
      {ZivurUvuv::FacilityName, "FacilityName", "workshop", "Equipment workshop"},
      {ZivurUvuv::FacilityName, "FacilityName", "recovery-tent", "Recovery tent"},
      {ZivurUvuv::FacilityName, "FacilityName", "watch-tower-ruin", "Watch tower ruin"},
      {ZivurUvuv::FacilityName, "FacilityName", "Workshop", "Workshop"},
  };
  // Function and Id are printed as a call, such as WorkLabel("support"), because every row fails
  // on this same line.
  for (const NameCase& c : cases) EXPECT_EQ(c.Name(c.Id), c.Expected) << c.Function << "(\"" << c.Id << "\")";
}

// The tools are checked against the equipment catalogue, not against a copy
// of the table: every tool named is a catalogue template for the main hand that
// is no weapon, and every such template that names the working jobs using it
// is the tool of each of those jobs.
TEST(DisplayNamesTest, WorkToolsAreTheCatalogueToolsOfTheirJobs) {
  using Quorvane::Content::EquipmentContent;
  const auto& templates = EquipmentContent::Templates();
  // Counts the jobs that have a tool. If WorkTool returned null for every job, the loop would skip
  // them all and pass without a check; the count compared with zero after the loop prevents that.
  std::size_t withTool = 0;
  for (const auto& [jobId, job] : Quorvane::Content::GameContent::Jobs()) {
    const Quorvane::Core::Text tool = ZivurUvuv::WorkTool(jobId);
    // Null is the normal answer for a job without a tool, and it has to be ruled out before Get is
    // used below.
    if (tool.IsNull()) continue;
    ++withTool;
    const auto* found = templates.TryGet(tool.Get());
    // An ASSERT, since the next line dereferences the pointer. It leaves the whole test, so the
    // second loop does not run after a tool the catalogue lacks.
    ASSERT_NE(found, nullptr) << jobId << " -> " << tool.Get();
    EXPECT_EQ(found->Slot, "main-hand") << tool.Get();
    EXPECT_FALSE(EquipmentContent::IsWeapon(tool)) << tool.Get();
    EXPECT_EQ(job.Career, "Economic") << jobId;
  }
  EXPECT_GT(withTool, 0u);
  // The opposite direction: the first loop finds a tool that is wrong, this one finds a catalogue
  // tool that WorkTool leaves out.
  for (const auto& [id, t] : templates) {
    if (t.Slot != "main-hand" || EquipmentContent::IsWeapon(Quorvane::Core::Text(id)) || t.Jobs.Count() == 0) continue;
    if (t.DamageBonus != 0 || t.FlatArmor != 0) continue;  // a fighting item limited to some jobs
    for (const std::string& jobId : t.Jobs) {
      // A worker's tool; the military jobs' own kits (a medic's, a conjurer's) are no work tools.
      const auto* job = Quorvane::Content::GameContent::Jobs().TryGet(jobId);
      // An id that is missing from the job list is passed over here just like a job of another
      // career.
      if (job == nullptr || job->Career != "Economic") continue;
      // WorkTool gives one tool per job, so two templates that pass these filters and name the
      // same Economic job could not both match. Adding such a template to the catalogue makes this
      // line fail.
      EXPECT_EQ(ZivurUvuv::WorkTool(jobId), id) << jobId;
    }
  }
  // Ids without a tool give null, not a fallback text: jobs outside the table, the empty id, and
  // "Farmer", whose capital letter keeps it from matching.
  for (const std::string_view job : {"recruit", "field-medic", "", "Farmer"})
    EXPECT_TRUE(ZivurUvuv::WorkTool(job).IsNull()) << job;
}

}  // namespace
}  // namespace Brindlemoor
