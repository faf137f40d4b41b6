// The TECHNIQUES view of the abilities section: which techniques a troop sees
// and in what order, the list's paging and wheel, and the refusals of LEARN
// and SLOT with the orders those buttons send.
#include "AbilitiesTestSupport.h"
#include "Quorvane.Content/AbilityContent.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Content::AbilityContent;
using Quorvane::Content::AbilityDefinition;
using Quorvane::Engine::Point;

std::vector<std::string> Ids(const std::vector<const AbilityDefinition*>& list) {
  std::vector<std::string> out;
  for (const AbilityDefinition* d : list) out.push_back(d->Id);
  return out;
}

TEST_F(AbilitiesTest, CurriculumGroupsByJobIdThenActivesFirstThenName) {
  P().HeldJobs.Add("archer");
  A().Known.Add("spark-bolt");  // an elemental novice's technique, a job never held
  A().Known.Add("no-such-technique");
  EXPECT_EQ(Ids(ZivurUvuv::Curriculum(T())),
            (std::vector<std::string>{
                "aimed-arrow", "pinning-arrow", "scatter-volley", "clear-arc", "fletcher-care",  // archer
                "spark-bolt",                                                                    // elemental-novice
                "brace", "interpose", "shield-check", "guard-recovery", "shield-husbandry",      // shield-bearer
            }));
  // A troop of a job without techniques and nothing learned sees nothing.
  T().JobId = "recruit";
  P().HeldJobs = {};
  A().Known = {};
  EXPECT_TRUE(ZivurUvuv::Curriculum(T()).empty());
}

TEST_F(AbilitiesTest, HeaderShowsDisciplineReadinessAndTheSelectionFollowsTheTroop) {
  A().Stamina = 57.4;
  A().ActionReadyTick = 40;
  game->ShownTick = 40;  // ready at the shown tick
  Draw();
  EXPECT_TRUE(Shows("Shield bearer / uncommitted discipline"));
  EXPECT_TRUE(Shows("Stamina 57/100   Mana 100/100   Next action ready"));
  EXPECT_EQ(game->AbilitiesView->SelectedAbility, "brace");  // the first of the curriculum
  EXPECT_TRUE(Shows("TECHNIQUES (0 LEARNED OF 5)"));

  A().ActionReadyTick = 115;  // 7.5 s ahead
  P().Discipline = "Infantry";
  game->AbilitiesView->SelectedAbility = "interpose";
  Draw();
  EXPECT_TRUE(StartsWith("Stamina 57/100   Mana 100/100   Next action 00:07"));
  EXPECT_EQ(game->AbilitiesView->SelectedAbility, "interpose");

  // Another troop: the selection and the scroll start over.
  AddTroop("t2", "archer");
  game->SelectedId = "t2";
  game->AbilitiesView->AbilityScroll = 3;
  Draw();
  EXPECT_EQ(game->AbilitiesView->SelectedAbility, "aimed-arrow");
  EXPECT_EQ(game->AbilitiesView->AbilityScroll, 0);
}

TEST_F(AbilitiesTest, EmptyCurriculumShowsNoRowsAndNoSelection) {
  T().JobId = "recruit";
  game->AbilitiesView->SelectedAbility = "brace";
  Draw();
  EXPECT_TRUE(Shows("TECHNIQUES (0 LEARNED OF 0)"));
  EXPECT_EQ(game->AbilitiesView->SelectedAbility, "");
  EXPECT_FALSE(Enabled("UP"));
  EXPECT_FALSE(Enabled("DOWN"));
  EXPECT_FALSE(StartsWith("LEARN"));
  EXPECT_FALSE(Shows("SLOT"));
  EXPECT_TRUE(Shows("LOADOUT: 3 ACTIVE + 2 PASSIVE"));  // the loadout is drawn all the same
}

TEST_F(AbilitiesTest, PagingAndRangeText) {
  Draw();  // five techniques: one page
  EXPECT_FALSE(Enabled("DOWN"));
  EXPECT_FALSE(StartsWith("1-5 of"));

  A().Known.Add("spark-bolt");
  Draw();
  EXPECT_TRUE(Shows("1-5 of 6"));
  EXPECT_TRUE(Enabled("DOWN"));
  Click(738 + 5, 306 + 5);  // DOWN
  EXPECT_EQ(game->AbilitiesView->AbilityScroll, 1);
  Draw();
  EXPECT_TRUE(Shows("2-6 of 6"));
  EXPECT_FALSE(Enabled("DOWN"));
  EXPECT_TRUE(Enabled("UP"));

  // The list shrinks: the first row is clamped back.
  game->AbilitiesView->AbilityScroll = 9;
  Draw();
  EXPECT_EQ(game->AbilitiesView->AbilityScroll, 1);
}

TEST_F(AbilitiesTest, WheelScrollsOnlyOverTheListWhereItIsDrawn) {
  A().Known.Add("spark-bolt");
  A().Known.Add("arcane-basics");
  struct Case {
    Point pointer;  // game-area pointer: the list is drawn 44 px below its own rectangle
    int wheel;
    int start;
    int expected;
  };
  for (const Case& c : std::vector<Case>{
           {{400, 340 + 44}, -1, 0, 1},    // towards the user: down the list
           {{400, 340 + 44}, -120, 1, 2},  // one row whatever the amount
           {{400, 340 + 44}, -1, 2, 2},    // at the end
           {{400, 340 + 44}, 3, 2, 1},     // away from the user: up
           {{817, 601 + 44}, -1, 0, 1},    // the last pixel of the list
           {{400, 340}, -1, 0, 0},         // the list's own rectangle, not where it shows
           {{740, 604 + 44}, -1, 0, 0},    // the range text below the list
           {{818, 400 + 44}, -1, 0, 0},    // right of the list
       }) {
    game->AbilitiesView->AbilityScroll = c.start;
    game->ScrollAbilities(c.pointer, c.wheel);
    EXPECT_EQ(game->AbilitiesView->AbilityScroll, c.expected)
        << c.pointer.X << "," << c.pointer.Y << " wheel " << c.wheel;
  }
  // Not on the techniques view, or without a troop: nothing moves.
  game->AbilitiesView->AbilityScroll = 0;
  game->AbilitiesView->ProgressionOpen = true;
  game->ScrollAbilities({400, 400}, -1);
  game->AbilitiesView->ProgressionOpen = false;
  game->SelectedId = "";
  game->ScrollAbilities({400, 400}, -1);
  game->SelectedId = "t1";
  game->Tab = GameTab::Gear;
  game->ScrollAbilities({400, 400}, -1);
  EXPECT_EQ(game->AbilitiesView->AbilityScroll, 0);
}

TEST_F(AbilitiesTest, LearnRefusalsInTheirOrder) {
  const AbilityDefinition& supported = *AbilityContent::Abilities().TryGet("brace");
  AbilityDefinition unsupported = supported;
  unsupported.Supported = false;
  const std::string busy = "Needs an idle troop off the road, not in training, on tour or awaiting promotion.";
  struct Case {
    const char* name;
    void (*change)(Quorvane::Domain::CompanyState&, Quorvane::Domain::TroopState&);
    const AbilityDefinition* d;
    std::optional<std::string> reason;
  };
  using S = Quorvane::Domain::CompanyState;
  using Tr = Quorvane::Domain::TroopState;
  const std::vector<Case> cases = {
      {"free", [](S&, Tr&) {}, &supported, std::nullopt},
      {"unsupported first", [](S& s, Tr& t) { s.Phase = "Preparation", t.Cell = 2; }, &unsupported,
       "This technique is not in the game yet."},
      {"preparation", [](S& s, Tr& t) { s.Phase = "Preparation", t.Cell = 2; }, &supported,
       "Extra instruction begins after defense starts."},
      {"defeated", [](S& s, Tr&) { s.Phase = "Defeated"; }, &supported, busy},
      {"dead", [](S&, Tr& t) { t.Health = 0; }, &supported, busy},
      {"on the road", [](S&, Tr& t) { t.Cell = 0; }, &supported, busy},
      {"at work", [](S&, Tr& t) { t.Assignment = "food"; }, &supported, busy},
      {"in training", [](S&, Tr& t) { t.TrainingJobId = "archer"; }, &supported, busy},
      {"on tour", [](S&, Tr& t) { t.TourUntilTick = 900; }, &supported, busy},
      {"taking a course",
       [](S&, Tr& t) { t.Progression.Mut().Course = Quorvane::Core::Ref<Quorvane::Domain::AbilityCourse>::New(); },
       &supported, busy},
      {"awaiting promotion", [](S&, Tr& t) { t.Progression.Mut().PendingPromotionJobId = "sentinel"; }, &supported,
       busy},
  };
  for (const Case& c : cases) {
    auto s = Quorvane::Core::Ref<S>::New();
    s.Mut().Phase = "Defending";
    auto t = Quorvane::Core::Ref<Tr>::New();
    c.change(s.Mut(), t.Mut());
    game->State = s;
    EXPECT_EQ(AbilitiesSection::LearnReason(game->State.Get(), *t, *c.d), c.reason) << c.name;
  }
}

TEST_F(AbilitiesTest, SlotRefusalsInTheirOrder) {
  const AbilityDefinition& supported = *AbilityContent::Abilities().TryGet("brace");
  AbilityDefinition unsupported = supported;
  unsupported.Supported = false;
  auto enemy = Quorvane::Core::Ref<Quorvane::Domain::EnemyState>::New();
  struct Case {
    const char* name;
    bool learned;
    const AbilityDefinition* d;
    int cell;
    double enemyHealth;  // < 0: no enemy at all
    std::int64_t tour;
    std::optional<std::string> reason;
  };
  for (const Case& c : std::vector<Case>{
           {"free", true, &supported, -1, 30, 0, std::nullopt},
           {"not learned first", false, &unsupported, 0, 30, 5, "Learn it first."},
           {"unsupported", true, &unsupported, 0, 30, 5, "This technique is not in the game yet."},
           {"in combat", true, &supported, 0, 30, 5, "The squad is in combat."},
           {"on the road, enemies all dead", true, &supported, 0, 0, 0, std::nullopt},
           {"on the road, no enemy", true, &supported, 3, -1, 0, std::nullopt},
           {"off the road while fighting goes on", true, &supported, -1, 30, 0, std::nullopt},
           {"on tour", true, &supported, -1, 30, 5, "Away on a national tour."},
       }) {
    auto s = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
    if (c.enemyHealth >= 0) {
      auto e = Quorvane::Core::Ref<Quorvane::Domain::EnemyState>::New();
      e.Mut().Health = c.enemyHealth;
      s.Mut().Enemies.Add(e);
    }
    auto t = Quorvane::Core::Ref<Quorvane::Domain::TroopState>::New();
    if (c.learned) t.Mut().Abilities.Mut().Known.Add("brace");
    t.Mut().Cell = c.cell;
    t.Mut().TourUntilTick = c.tour;
    game->State = s;
    EXPECT_EQ(AbilitiesSection::SlotReason(game->State.Get(), *t, *c.d), c.reason) << c.name;
  }
}

TEST_F(AbilitiesTest, CourseAndSlotButtonsSendTheirOrders) {
  game->AbilitiesView->SelectedAbility = "brace";
  Draw();
  EXPECT_TRUE(Enabled("LEARN (15 GOLD)"));
  EXPECT_FALSE(Enabled("SLOT"));
  Hover(353 + 10, 736 + 10);
  EXPECT_EQ(game->TipText,
            "A course costs 15 gold and 15-30 minutes depending on instruction. The server checks "
            "facilities and teachers.");
  Hover(588 + 10, 736 + 10);
  EXPECT_EQ(game->TipText, "Learn it first.");
  Click(353 + 10, 736 + 10);
  EXPECT_EQ(Sent(), "train-ability|t1|brace");

  // Learned: LEARNED without a tooltip; slotting sends the technique alone.
  game->PendingCommand.reset();
  A().Known.Add("brace");
  Hover(353 + 10, 736 + 10);
  EXPECT_TRUE(Shows("LEARNED"));
  EXPECT_FALSE(Enabled("LEARNED"));
  EXPECT_FALSE(game->TipText);
  Click(588 + 10, 736 + 10);
  EXPECT_EQ(Sent(), "equip-ability|t1|brace");

  game->PendingCommand.reset();
  A().Active.Add("brace");
  Click(588 + 10, 736 + 10);
  EXPECT_EQ(Sent(), "unequip-ability|t1|brace");
  // With the order pending, nothing else goes out and the list still selects.
  Click(353 + 10, 340 + 53 + 10);
  EXPECT_EQ(game->AbilitiesView->SelectedAbility, "interpose");
  EXPECT_EQ(Sent(), "unequip-ability|t1|brace");

  // A dead troop: refused without a word.
  game->PendingCommand.reset();
  T().Health = 0;
  game->AbilitiesView->SelectedAbility = "brace";
  Hover(588 + 10, 736 + 10);
  EXPECT_FALSE(Enabled("UNSLOT"));
  EXPECT_FALSE(game->TipText);
}

TEST_F(AbilitiesTest, RowStatusReadsKindStandingAndJob) {
  A().Known.Add("brace");
  A().Known.Add("interpose");
  A().Active.Add("brace");
  Draw();
  const auto slotted = Find("Active / Slotted / Shield bearer");
  const auto learned = Find("Active / Learned / Shield bearer");
  const auto unknown = Find("Passive / Not learned / Shield bearer");
  ASSERT_TRUE(slotted && learned && unknown);
  EXPECT_EQ(slotted->Tint, ZivurUvuv::Good);
  EXPECT_EQ(learned->Tint, ZivurUvuv::Dim);
  EXPECT_EQ(unknown->Tint, ZivurUvuv::Dim);
}

}  // namespace
}  // namespace Brindlemoor::Testing
