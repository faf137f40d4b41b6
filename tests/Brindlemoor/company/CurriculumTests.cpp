// The PROGRESSION view: the next ranks and their BEGIN rule, the course block,
// a promotion to confirm; and the next-rank summary, reach and curriculum
// preview that other sections use.
#include "AbilitiesTestSupport.h"
#include "Quorvane.Content/GameContent.h"

namespace Brindlemoor::Testing {
namespace {

// Opens the PROGRESSION view on the base fixture's shield bearer with 250 combat XP, enough for
// the 200 a rank 2 job asks. Tests set the troop through T() and P(), feed the server's side
// through Promotions(), then draw and read the texts.
class ProgressionTest : public AbilitiesTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first: it creates the game, the company state and the troop that
    // the lines below write to.
    AbilitiesTest::SetUp();
    game->AbilitiesView->ProgressionOpen = true;
    T().Experience = 250;
    // Promotions() and BeginRule write into Display's Troops, so the display object must exist
    // before either runs.
    state.Mut().Display = Quorvane::Core::Ref<Quorvane::Domain::CompanyDisplay>::New();
  }
  // The server's answer for the troop's courses: job id -> reason ("" open).
  void Promotions(std::initializer_list<std::pair<const char*, const char*>> rows) {
    // Each call starts from an empty display, so a job left out of rows counts as not yet answered
    // by the server.
    auto shown = Quorvane::Core::Ref<Quorvane::Domain::TroopDisplay>::New();
    for (const auto& [job, reason] : rows) shown.Mut().Promotions.Set(job, reason);
    state->Display.Mut().Troops.Set("t1", shown);
  }
  static std::string Job(const char* id) { return ZivurUvuv::JobName(id); }
};

TEST_F(ProgressionTest, ListsTheThreeLowestHigherRanksByRankThenJobId) {
  A().Known.Add("brace");
  Promotions({{"rearguard", ""}, {"sentinel", ""}, {"armor-breaker", ""}, {"bulwark", ""}});
  Draw();
  // Infantry above the shield bearer: rearguard 2, sentinel 2, armor breaker 3, bulwark 3.
  EXPECT_TRUE(Shows("Rank 2: " + Job("rearguard") + " / 200 combat XP"));
  EXPECT_TRUE(Shows("Rank 2: " + Job("sentinel") + " / 200 combat XP"));
  // Only the text up to the bracket is checked, so the progress figure after it is not pinned
  // here.
  EXPECT_TRUE(StartsWith("Rank 3: " + Job("armor-breaker") + " / 600 combat XP + 3 infantry techniques ("));
  // Four jobs qualify for three rows. At rank 3 the tie goes by job id, so "armor-breaker" comes
  // before "bulwark" and takes the last place.
  EXPECT_FALSE(StartsWith("Rank 3: " + Job("bulwark")));
  ASSERT_TRUE(Find("BEGIN " + Job("rearguard")));
  EXPECT_LT(Find("BEGIN " + Job("rearguard"))->Y, Find("BEGIN " + Job("sentinel"))->Y);
  EXPECT_TRUE(Enabled("BEGIN " + Job("sentinel")));
  EXPECT_TRUE(Shows("Qualified. Equipment and instruction are checked on submission."));

  // Rows start at y 480 and are 82 apart, with the button 20 below the row's top. The last 10 puts
  // the pointer inside it: y 592 here, against 510 for the first row.
  Click(353 + 10, 480 + 82 + 20 + 10);  // BEGIN on the second row
  EXPECT_EQ(Sent(), "promote|t1|sentinel");
}

TEST_F(ProgressionTest, BeginRule) {
  struct Case {
    const char* name;
    const char* phase;
    std::optional<const char*> serverReason;  // none: the server has not answered for the job
    bool course;
    bool alive;
    bool enabled;
    std::string tip;
  };
  // The server's reason comes before the phase: Preparation with "" shows the phase's own text,
  // while Preparation with "Needs a barracks." shows that reason.
  for (const Case& c : std::vector<Case>{
           {"open", "Defending", "", false, true, true, ""},
           {"preparation", "Preparation", "", false, true, false, "Courses begin after defense starts."},
           {"server reason wins", "Preparation", "Needs a barracks.", false, true, false, "Needs a barracks."},
           {"no answer yet", "Defending", std::nullopt, false, true, false, "Waiting for the server."},
           {"defeated", "Defeated", "", false, true, false, "Not available now."},
           {"taking a course", "Defending", "", true, true, false, "Not available now."},
           {"dead", "Defending", "", false, false, false, "Not available now."},
       }) {
    state.Mut().Phase = c.phase;
    // Clears the answer left by the previous case; otherwise "no answer yet" would still find the
    // one given for "dead on defeat" rows before it.
    state->Display.Mut().Troops =
        Quorvane::Core::Map<std::string, Quorvane::Core::Ref<Quorvane::Domain::TroopDisplay>>::New();
    if (c.serverReason) Promotions({{"rearguard", *c.serverReason}});
    P().Course = c.course ? Quorvane::Core::Ref<Quorvane::Domain::AbilityCourse>::New()
                          : Quorvane::Core::Ref<Quorvane::Domain::AbilityCourse>();
    T().Health = c.alive ? 60 : 0;
    Hover(353 + 10, 480 + 20 + 10);
    EXPECT_EQ(Enabled("BEGIN " + Job("rearguard")), c.enabled) << c.name;
    // Enabled() is also false for a label that was not drawn, so the tooltip is what shows that a
    // refused button is there. No tooltip and an empty one both count as "".
    EXPECT_EQ(game->TipText.value_or(""), c.tip) << c.name;
  }
}

// A course alone leaves the rank rows drawn with BEGIN refused, as the "taking a course" case of
// BeginRule relies on. Here a promotion awaits confirmation as well, and then the rows are gone.
TEST_F(ProgressionTest, CourseAndPromotionToConfirmReplaceTheRankList) {
  auto course = Quorvane::Core::Ref<Quorvane::Domain::AbilityCourse>::New();
  course.Mut().Kind = "job";
  course.Mut().TargetId = "sentinel";
  course.Mut().CompletesTick = 3070;
  // No troop has this id. The course names a teacher who cannot be found, so it is paused, and the
  // teacher's place in the line reads "national or self-study".
  course.Mut().TeacherId = "gone";
  course.Mut().Method = "familiarization";
  P().Course = course;
  P().PendingPromotionJobId = "sentinel";
  Draw();
  EXPECT_TRUE(Shows("Course: " + Job("sentinel")));
  EXPECT_TRUE(Shows("Paused: teacher unavailable / Familiarization / national or self-study"));
  EXPECT_TRUE(Shows("Course complete: " + Job("sentinel") + ". Current job remains " + Job("shield-bearer") +
                    " until you confirm."));
  EXPECT_FALSE(StartsWith("Rank "));
  EXPECT_FALSE(StartsWith("BEGIN"));
  Click(353 + 10, 520 + 10);
  EXPECT_EQ(Sent(), "confirm-promotion|t1|");
  // Sent() ends in an empty value here, which would look the same for an empty string, so null is
  // checked separately.
  EXPECT_TRUE(game->PendingCommand->Value.IsNull());
}

TEST_F(ProgressionTest, CoursePausesOnlyForANamedTeacherWhoCannotTeach) {
  auto teacher = AddTroop("t9", "sentinel");
  teacher.Mut().Name = "Bram";
  auto course = Quorvane::Core::Ref<Quorvane::Domain::AbilityCourse>::New();
  course.Mut().TargetId = "brace";  // an ability course
  course.Mut().CompletesTick = 3070;
  course.Mut().Method = "teacher";
  P().Course = course;
  // Ten ticks make a second, so 3070 ticks from tick 0 are 307 s, shown as 05:07.
  game->ShownTick = 0;
  struct Case {
    std::optional<const char*> teacherId;
    const char* assignment;
    double health;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{
           {std::nullopt, "idle", 60, "Done in 05:07 / Teacher / national or self-study"},
           {"t9", "teaching", 60, "Done in 05:07 / Teacher / Bram"},
           {"t9", "idle", 60, "Paused: teacher unavailable / Teacher / Bram"},
           {"t9", "teaching", 0, "Paused: teacher unavailable / Teacher / Bram"},
       }) {
    // A null id means no teacher was named, and the course runs on. That differs from an id that
    // matches no troop, which pauses it. The troop holds this same course object, so the change
    // shows in the next Draw.
    course.Mut().TeacherId = c.teacherId ? Quorvane::Core::Text(*c.teacherId) : Quorvane::Core::Text();
    teacher.Mut().Assignment = c.assignment;
    teacher.Mut().Health = c.health;
    Draw();
    EXPECT_TRUE(Shows("Course: Brace"));
    EXPECT_TRUE(Shows(c.line)) << c.line;
    EXPECT_EQ(Find(c.line)->Tint, c.line.rfind("Paused", 0) == 0 ? ZivurUvuv::Danger : ZivurUvuv::Dim);
  }
  // The last case leaves the teacher dead and the course paused; it can still be cancelled.
  Click(1100 + 10, 414 + 10);
  EXPECT_EQ(Sent(), "cancel-instruction|t1|");
}

TEST_F(ProgressionTest, WorkersAreMeasuredByWorkExperienceAndTopRanksHaveNoOptions) {
  T().JobId = "forge-artisan";
  T().Career = "Economic";
  P().WorkExperience = 12.25;
  P().HeldJobs.Add("forge-artisan");
  P().HeldJobs.Add("archer");
  Draw();
  // 12.25 lies exactly between two tenths and must round up to 12.3; rounding half to even would
  // give 12.2.
  EXPECT_TRUE(Shows("Combat experience 250.0   Work experience 12.3   Now idle"));
  // Held jobs keep the order they were added in; sorted by id, archer would come first.
  EXPECT_TRUE(Shows("Held jobs: " + Job("forge-artisan") + ", " + Job("archer")));
  EXPECT_TRUE(Shows("No course in progress"));
  EXPECT_TRUE(StartsWith("Rank 2: " + Job("armorsmith") + " / 200 work XP"));

  T().JobId = "bulwark";  // rank 3: nothing above in infantry
  Draw();
  EXPECT_TRUE(Shows("No higher rank in this discipline yet."));
  T().JobId = "recruit";  // no curriculum at all
  Draw();
  EXPECT_TRUE(Shows("No higher rank in this discipline yet."));
}

TEST_F(ProgressionTest, NextRankTakesTheCheapestJobsOneRankUp) {
  RankPreview next = game->NextRank(T());
  EXPECT_TRUE(next.Available);
  // Unlike the rank list, which puts rearguard first by id, this summary keeps the catalogue's
  // order. Armor breaker and bulwark are two ranks up and stay out.
  EXPECT_EQ(next.JobNames, (std::vector<std::string>{Job("sentinel"), Job("rearguard")}));  // catalogue order
  EXPECT_EQ(next.Experience, 250);
  EXPECT_EQ(next.RequiredExperience, 200);

  // Career alone switches the measure to work experience; the job is still shield bearer.
  T().Career = "Economic";
  P().WorkExperience = 3;
  EXPECT_EQ(game->NextRank(T()).Experience, 3);

  // A job without a curriculum, a top rank and an unknown id all give the same empty preview.
  for (const char* job : {"recruit", "bulwark", "no-such-job"}) {
    T().JobId = job;
    next = game->NextRank(T());
    EXPECT_FALSE(next.Available) << job;
    EXPECT_TRUE(next.JobNames.empty());
    EXPECT_EQ(next.RequiredExperience, 0);
  }
}

TEST_F(ProgressionTest, ReachTable) {
  Quorvane::Content::JobDefinition profile;
  profile.Range = 3;
  struct Case {
    const char* job;
    bool weapon;
    double weaponRange;
    bool tool;
    double reach;
  };
  // With a weapon, reach is the smaller of its range and the job's 3: 5 gives 3, 2 gives 2, even
  // with a tool in hand. Without one, a tool gives the two medical jobs the full 3, while the
  // archer drops to 1.
  for (const Case& c : std::vector<Case>{
           {"field-medic", false, 0, true, 3},
           {"field-medic", false, 0, false, 1},
           {"field-medic", true, 2, true, 2},
           {"trauma-specialist", false, 0, true, 3},
           {"archer", true, 5, false, 3},
           {"archer", false, 0, true, 1},
       }) {
    Quorvane::Domain::EquipmentBonuses bonuses;
    bonuses.HasWeapon = c.weapon;
    bonuses.WeaponRange = c.weaponRange;
    bonuses.HasTool = c.tool;
    EXPECT_EQ(ZivurUvuv::Reach(profile, bonuses, c.job), c.reach) << c.job;
  }
}

TEST_F(ProgressionTest, CurriculumPreviewMarksWhatTheCourseTeaches) {
  device.ClearRecords();
  // The preview is drawn by a direct call, not by the section, so Draw() cannot be used and the
  // records are cleared and collected by hand.
  game->DrawCurriculumPreview("shield-bearer");
  texts.clear();
  for (const auto* r : device.Texts()) texts.push_back(r->Text);
  EXPECT_TRUE(Shows("SHIELD BEARER CURRICULUM"));
  // Actives first, then by name: Brace, Interpose, Shield check, Guard recovery, Shield husbandry.
  std::vector<std::string> names;
  // Size class 2 picks the technique names out from the heading and the status lines.
  for (const auto& t : texts) {
    if (t.SizeClass == 2) names.push_back(t.Text);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Brace", "Interpose", "Shield check", "Guard recovery", "Shield husbandry"}));
  // The course teaches the basic pair: Brace (first row) and Guard recovery (fourth).
  ASSERT_TRUE(Find("Active / taught by this course"));
  EXPECT_EQ(Find("Active / taught by this course")->Y, 306 + 4);
  EXPECT_EQ(Find("Active / taught by this course")->Tint, ZivurUvuv::Good);
  ASSERT_TRUE(Find("Passive / taught by this course"));
  // Rows are 58 apart, so the fourth one's status line is at 306 + 174 + 4 = 484. Find() returns
  // the first match in drawing order.
  EXPECT_EQ(Find("Passive / taught by this course")->Y, 306 + 58 * 3 + 4);
  EXPECT_EQ(Find("Active / separate course later")->Tint, ZivurUvuv::Dim);
}

}  // namespace
}  // namespace Brindlemoor::Testing
