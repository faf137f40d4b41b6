// The PROFILE section: the job, career, now and warning lines, the stat
// column's texts, the aptitude rows with ASSESS and its reasons, the specialty
// choice with "train", the training preview and the progression summary with
// its jump buttons.
#include <functional>

#include "DossierSectionTestSupport.h"
#include "Quorvane.Content/AptitudeContent.h"
#include "Quorvane.Domain/ProgressionState.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Domain;
using Quorvane::Core::Decimal;
using Quorvane::Core::Map;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using C = ZivurUvuvConstants;

// The person is a military shield bearer, with 10 gold in the depot. That covers both the 3 gold
// assessment and the 6 gold course, so a blocked button in these tests comes from the obstacle the
// test sets up.
class PersonnelTest : public DossierSectionTest {
 protected:
  void SetUp() override {
    DossierSectionTest::SetUp();
    T().JobId = "shield-bearer";
    T().Career = "Military";
    S().Depot.Set("gold", Decimal(10));
  }
  // Draws only the personnel section with the pointer at this spot and returns the tip it leaves.
  std::string Tip(int x, int y) {
    return TipAt(x, y, [this] { game->DrawPersonnel(); });
  }
};

TEST_F(PersonnelTest, TextLines) {
  T().Assessed = false;
  T().Trait = "Bold";
  T().Potential = "Gifted";
  DrawProfile();
  EXPECT_TRUE(StartsWith("Shield bearer, "));
  EXPECT_TRUE(Shows("Military career / Bold / Gifted potential (estimate)"));
  EXPECT_FALSE(StartsWith("Shortage debt"));

  T().JobId = "recruit";
  // Debt is kept in seconds and shown in hours: 5400 / 3600 = 1.50. One debt is enough to bring up
  // the line, and the other is then printed as 0.00.
  T().FoodDebtSeconds = 5400;
  DrawProfile();
  EXPECT_TRUE(Shows("Soldier recruit"));
  EXPECT_TRUE(Shows("Shortage debt: food 1.50 h, wages 0.00 h"));
  T().Deserted = true;
  DrawProfile();
  EXPECT_TRUE(Shows("Deserted: carried equipment was lost."));

  // A job missing from the content shows its id, and the word before "rank" is blank, which leaves
  // the two spaces in the expected text.
  T().JobId = "no-such-job";
  DrawProfile();
  EXPECT_TRUE(Shows("no-such-job,  rank "));

  // At work off the road the line names the work; on a cell the status.
  T().JobId = "farmer";
  T().Career = "Economic";
  T().Assignment = "food";
  DrawProfile();
  EXPECT_TRUE(Shows("Now: Farming"));
  EXPECT_TRUE(Shows("Economic career / Bold / Gifted potential (estimate)"));
  T().Cell = 2;
  DrawProfile();
  EXPECT_FALSE(Shows("Now: Farming"));
  EXPECT_TRUE(StartsWith("Now: "));
}

TEST_F(PersonnelTest, CombatAndWorkRows) {
  DrawProfile();
  EXPECT_TRUE(Shows("COMBAT"));
  EXPECT_EQ(ColourOf("2 (unarmed)"), C::Accent);
  EXPECT_TRUE(Shows("1 rank"));
  EXPECT_TRUE(Shows("None"));
  EXPECT_TRUE(Shows("Ready"));
  game->ShownTick = 100;
  // Being ready at the current tick already counts as ready. With 175 there are 75 ticks left, or
  // 7.5 seconds, and the countdown drops the fraction to show 00:07.
  T().Abilities.Mut().ActionReadyTick = 100;
  DrawProfile();
  EXPECT_TRUE(Shows("Ready"));
  T().Abilities.Mut().ActionReadyTick = 175;
  DrawProfile();
  EXPECT_TRUE(Shows("00:07"));

  // A soldier in a course: no combat rows, the new job's upkeep "once trained".
  T().TrainingJobId = "archer";
  DrawProfile();
  EXPECT_FALSE(Shows("Damage per hit"));
  EXPECT_TRUE(StartsWith("TRAINING AS ARCHER"));
  // Only the wording is matched, so a change to the archer's wage does not break this test.
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
    return t.Text.find(" gold per hour once trained") != std::string::npos;
  }));

  // An economic recruit: the Health row, then stamina, mana and readiness only.
  T().TrainingJobId = Text();
  T().JobId = "recruit";
  T().Career = "Economic";
  DrawProfile();
  EXPECT_TRUE(Shows("WORK"));
  EXPECT_FALSE(Shows("Damage per hit"));
  EXPECT_FALSE(Shows("Output from gear"));
  EXPECT_TRUE(Shows("Stamina"));

  // A farmer without a working tool; a field medic's empty pouch.
  T().JobId = "farmer";
  // The farmer wears nothing, so the tool row reads Missing in the danger colour and the output
  // stays at its plain factor of 1.
  DrawProfile();
  EXPECT_EQ(ColourOf("Missing"), C::Danger);
  EXPECT_TRUE(Shows("x1.00"));
  T().JobId = "field-medic";
  T().Career = "Military";
  DrawProfile();
  EXPECT_EQ(ColourOf("0 / 20"), C::Danger);
}

TEST_F(PersonnelTest, AptitudeRows) {
  T().Assessed = false;
  T().Aptitudes = {};
  // Before an assessment the rows come from the known aptitudes. Martial 2 is one of the four
  // military groups and reads Gifted; the other three and the Magic row make up the four Unknown
  // texts.
  T().KnownAptitudes = Map<std::string, std::int32_t>{{"martial", 2}};
  DrawProfile();
  const auto& groups = *Quorvane::Content::AptitudeContent::CareerGroups().TryGet("Military");
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(ColourOf("Gifted"), C::Good);
  int unknown = 0;
  for (const auto& t : texts) unknown += t.Text == "Unknown";
  EXPECT_EQ(unknown, 4);  // three groups and Magic

  T().Assessed = true;
  // Known aptitudes still say martial 2 here, so Poor proves that an assessed person's rows are
  // read from the full aptitudes instead.
  T().Aptitudes = Map<std::string, std::int32_t>{{"martial", 0}};
  DrawProfile();
  EXPECT_EQ(ColourOf("Poor"), C::Dim);
  EXPECT_TRUE(Shows("Magic"));
  EXPECT_FALSE(StartsWith("ASSESS"));
  // A magical talent that was found is named by its school and takes the place of the general
  // Magic row. Its Gifted is in the accent colour, unlike that of a career group.
  T().Aptitudes = Map<std::string, std::int32_t>{{"elemental", 2}};
  DrawProfile();
  EXPECT_FALSE(Shows("Magic"));
  EXPECT_TRUE(Shows("Elemental magic"));
  EXPECT_EQ(ColourOf("Gifted"), C::Accent);
}

TEST_F(PersonnelTest, AssessReasonsInOrder) {
  T().Assessed = false;
  // Fills n instruction seats, one for each added archer who has a course.
  const auto seated = [](PersonnelTest& f, int n) {
    for (int i = 0; i < n; ++i) {
      auto t = f.AddTroop("s" + std::to_string(i), "archer");
      t.Mut().Progression.Mut().Course = Ref<AbilityCourse>::New();
    }
  };
  struct Case {
    const char* name;
    std::function<void(PersonnelTest&)> setup;
    std::string reason;
  };
  // Each case puts at most one obstacle before an otherwise free assessment, and an empty reason
  // means it may start. The seat cases mark the limit: three courses fill all three seats, while
  // two courses and a free introductory pupil leave one open.
  const Case cases[] = {
      {"free", [](PersonnelTest&) {}, ""},
      {"fallen", [](PersonnelTest& f) { f.T().Health = 0; }, "This person cannot be assessed."},
      {"preparation", [](PersonnelTest& f) { f.S().Phase = "Preparation"; },
       "Paid assessment begins when defense starts."},
      {"defeated", [](PersonnelTest& f) { f.S().Phase = "Defeated"; }, "The company is defeated."},
      {"on tour", [](PersonnelTest& f) { f.T().TourUntilTick = 9; }, "Assessment needs this person idle at home."},
      {"no training area", [](PersonnelTest& f) { f.S().Facilities = {}; }, "A training area is required."},
      {"seats", [&](PersonnelTest& f) { seated(f, 3); }, "All 3 instruction seats are occupied."},
      {"free introductory course takes no seat",
       [&](PersonnelTest& f) {
         seated(f, 2);
         auto intro = f.AddTroop("x", "recruit");
         intro.Mut().TrainingJobId = "archer";
         intro.Mut().IntroEligible = true;
       },
       ""},
      {"gold", [](PersonnelTest& f) { f.S().Depot.Set("gold", Decimal::Parse("2.5")); },
       "Not enough gold in the home depot: 2.5 of 3."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The fixture is rebuilt by hand so that no case inherits another's obstacle. The framework
    // still runs its own SetUp before and TearDown after, so both have to work when called
    // repeatedly.
    TearDown();
    SetUp();
    // SetUp has just made a new troop, so the flag set at the top of the test no longer applies.
    T().Assessed = false;
    k.setup(*this);
    EXPECT_EQ(PersonnelSection::AssessReason(*state, *troop).value_or(""), k.reason);
    DrawProfile();
    // The rule and the screen are checked together: the button is enabled exactly when
    // AssessReason gives nothing, and otherwise the same reason is drawn on the panel.
    EXPECT_EQ(EnabledStarting("ASSESS (3 GOLD"), k.reason.empty());
    if (!k.reason.empty()) {
      EXPECT_EQ(ColourOf(k.reason), C::Accent);
    }
  }
  // The last case left 2.5 gold behind. Exactly 3 must be enough.
  S().Depot.Set("gold", Decimal(3));
  ClickProfile("company.profile.assess");
  EXPECT_EQ(Sent(), "assess|t1|");

  // A running assessment shows its countdown instead of the button.
  game->PendingCommand.reset();
  T().AssessmentUntilTick = 50;
  // The assessment ends at the shown tick, and the countdown stays at 00:00 without the button
  // coming back. It is the stored end tick, not the time left, that marks it as running.
  game->ShownTick = 50;
  DrawProfile();
  EXPECT_TRUE(Shows("Assessment results in 00:00"));
  EXPECT_FALSE(StartsWith("ASSESS ("));
}

TEST_F(PersonnelTest, SpecialtyChoice) {
  T().JobId = "recruit";
  const auto jobs = PersonnelSection::JobChoices("Military");
  ASSERT_FALSE(jobs.empty());
  for (const auto* j : jobs) EXPECT_EQ(j->Career, "Military");
  DrawProfile();
  EXPECT_TRUE(Shows("CHOOSE A PERMANENT SPECIALTY"));
  EXPECT_TRUE(Shows("Course: 6 gold, fifteen minutes, taught once defense has started."));
  // The control's name ends in the job's id, and that id is also the value sent with the command.
  ClickProfile("company.profile.job." + jobs[0]->Id);
  EXPECT_EQ(Sent(), "train|t1|" + jobs[0]->Id);
  game->PendingCommand.reset();

  T().IntroEligible = true;
  // From here the obstacles pile up and none is removed, so every new tip proves its rank: poor
  // health comes before a running assessment, and that before standing on the road.
  T().Cell = 1;
  DrawProfile();
  EXPECT_TRUE(Shows("Introductory course: free, five minutes."));
  EXPECT_FALSE(Enabled(jobs[0]->Name));
  EXPECT_EQ(Tip(400, 420), "Withdraw this recruit from the road first.");
  T().AssessmentUntilTick = 10;
  EXPECT_EQ(Tip(400, 420), "Assessment is under way.");
  T().Health = 0;
  EXPECT_EQ(Tip(400, 420), "This troop cannot train.");
  for (const auto* j : PersonnelSection::JobChoices("Economic")) EXPECT_EQ(j->Career, "Economic");
}

TEST_F(PersonnelTest, TrainingPreview) {
  T().JobId = "recruit";
  T().TrainingJobId = "archer";
  // The whole 1500 ticks are still ahead, which is 150 seconds at ten ticks a second: 02:30.
  T().TrainingUntilTick = 1500;
  T().IntroEligible = true;
  DrawProfile();
  EXPECT_TRUE(Shows("TRAINING AS ARCHER"));
  EXPECT_TRUE(Shows("Ready in 02:30"));
  EXPECT_TRUE(Shows("ON COMPLETION"));
  EXPECT_TRUE(Shows("Other techniques in the curriculum need separate courses later."));
  // An unknown job must not break the preview: its id stands in for the name, in capitals.
  T().TrainingJobId = "no-such-job";
  DrawProfile();
  EXPECT_TRUE(Shows("TRAINING AS NO-SUCH-JOB"));
  EXPECT_TRUE(Shows("Other techniques in the curriculum need separate courses later."));
}

TEST_F(PersonnelTest, ProgressionSummary) {
  // This reference is used to the end of the test, so the progression record itself must not be
  // replaced; only its fields are changed below.
  auto& p = T().Progression.Mut();
  p.PendingPromotionJobId = "archer";
  // A course is set as well, to show that a promotion awaiting confirmation takes its place in the
  // summary and hides the button.
  p.Course = Ref<AbilityCourse>::New();
  DrawProfile();
  EXPECT_TRUE(Shows("Course complete: confirm the promotion to Archer."));
  EXPECT_FALSE(Shows("VIEW PROGRESSION"));

  p.PendingPromotionJobId = Text();
  p.Course.Mut().TargetId = "brace";
  ClickProfile("company.profile.progression");
  EXPECT_TRUE(StartsWith("In a course: Brace, done in "));
  EXPECT_EQ(game->Tab, GameTab::Abilities);
  EXPECT_TRUE(game->AbilitiesView->ProgressionOpen);

  // The next rank: one point short, then exactly the requirement.
  game->Tab = GameTab::Personnel;
  game->AbilitiesView->ProgressionOpen = false;
  p.Course = {};
  // The requirement is asked from the game, not written as a number, so the test follows the
  // content. One point less keeps the plain label; reaching it exactly changes the label.
  const RankPreview next = game->NextRank(*troop);
  ASSERT_TRUE(next.Available);
  T().Experience = next.RequiredExperience - 1;
  DrawProfile();
  EXPECT_TRUE(Shows("VIEW PROMOTIONS"));
  T().Experience = next.RequiredExperience;
  DrawProfile();
  EXPECT_TRUE(StartsWith("PROMOTIONS R"));

  // Loadout and equipped rows.
  T().Abilities.Mut().Active.Add("brace");
  T().Abilities.Mut().Active.Add("interpose");
  Wear("t1", "no-such-gear", "armor");
  state->Equipment->Items[0].Mut().Durability = 0;
  DrawProfile();
  int empty = 0;
  for (const auto& t : texts) empty += t.Text == "Empty";
  EXPECT_EQ(empty, 3 + 3);  // A3, P1, P2; three slots
  EXPECT_EQ(ColourOf("no-such-gear 0%"), C::Danger);
  ClickProfile("company.profile.abilities");
  EXPECT_EQ(game->Tab, GameTab::Abilities);
  // Both jumps lead to the same tab; only the one for progression opens the progression view.
  EXPECT_FALSE(game->AbilitiesView->ProgressionOpen);
  game->Tab = GameTab::Personnel;
  ClickProfile("company.profile.gear");
  EXPECT_EQ(game->Tab, GameTab::Gear);
}

TEST_F(PersonnelTest, ConjurerSummonsList) {
  T().JobId = "conjurer";
  DrawProfile();
  EXPECT_TRUE(Shows("SUMMONS (DISCLOSED BEFORE USE)"));
  // The line starts with the technique's name, so the summon's part is looked for anywhere inside
  // it.
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const auto& t) { return t.Text.find(": BOUND SHADE 30S, ") != std::string::npos; }));
  EXPECT_TRUE(StartsWith("SUMMONS APPEAR IN 2 ROAD SLOTS PER ROAD COLUMN AHEAD OF THE FRONT ROW"));
}

TEST_F(PersonnelTest, BeastBonderShowsTheNationalKennel) {
  T().JobId = "handler";
  DrawProfile();
  EXPECT_TRUE(StartsWith("NATIONAL KENNEL: UNTRAINED ANIMALS"));
}

// Records that are null must draw like empty ones. The work section is drawn twice, because only
// the forge artisan brings up the recipes, and there the queue and transport records are missing
// too.
TEST_F(PersonnelTest, NullRecordsDrawAsEmpty) {
  T().Abilities = {};
  T().Progression = {};
  T().Aptitudes = {};
  T().KnownAptitudes = {};
  S().Equipment = {};
  S().Display = {};
  EXPECT_NO_THROW(DrawProfile());
  EXPECT_TRUE(Shows("COMBAT"));
  EXPECT_NO_THROW(DrawWork());
  T().Career = "Economic";
  T().JobId = "forge-artisan";
  S().WorkQueue = {};
  S().Transport = {};
  EXPECT_NO_THROW(DrawWork());
  EXPECT_TRUE(Shows("RECIPES"));
}

}  // namespace
}  // namespace Brindlemoor::Testing
