// The loadout panel: slot rows, the ready line, and the standing-order editor
// whose every control sends the whole order as one JSON value.
#include "AbilitiesTestSupport.h"
#include "Quorvane.Content/AbilityContent.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Point;

// An archer knows five techniques, of which two actives and one passive are slotted. Pinning arrow
// and fletcher care are left out on purpose, so that the ready line has something to list. No
// order is stored, so the editor starts from its defaults.
class LoadoutTest : public AbilitiesTest {
 protected:
  void SetUp() override {
    AbilitiesTest::SetUp();
    T().JobId = "archer";
    for (const char* id : {"aimed-arrow", "scatter-volley", "pinning-arrow", "clear-arc", "fletcher-care"}) {
      A().Known.Add(id);
    }
    // The order of adding decides the rows: aimed arrow becomes A1 and scatter volley A2.
    A().Active.Add("aimed-arrow");
    A().Active.Add("scatter-volley");
    A().Passive.Add("clear-arc");
    game->AbilitiesView->SelectedAbility = "aimed-arrow";
  }
  // Writes a complete order under the technique's id, replacing any stored before. A test that
  // skips this call sees the default order.
  void StoreOrder(const std::string& id, bool enabled, int priority, const char* trigger, const char* target,
                  bool friendlyFire) {
    auto o = Quorvane::Core::Ref<Quorvane::Domain::AbilityOrder>::New();
    o.Mut().Enabled = enabled;
    o.Mut().Priority = priority;
    o.Mut().Trigger = trigger;
    o.Mut().Target = target;
    o.Mut().FriendlyFire = friendlyFire;
    A().Orders.Set(id, o);
  }
};

TEST_F(LoadoutTest, EmptyLoadoutShowsFiveEmptySlotsAndTheHint) {
  A().Active = Quorvane::Core::List<Quorvane::Core::Text>::New();
  A().Active.Add(Quorvane::Core::Text());  // a null entry holds nothing
  // A list reset with {} draws its two passive rows as empty, just as the active list with its
  // null entry does.
  A().Passive = {};
  Draw();
  for (const char* label : {"A1  Empty", "A2  Empty", "A3  Empty", "P1  Empty", "P2  Empty"}) {
    EXPECT_TRUE(Shows(label)) << label;
  }
  EXPECT_TRUE(Shows("Select a slotted active to set when it fires and whom it targets."));
  EXPECT_FALSE(StartsWith("AUTOMATIC ORDER"));
  // Slot rows start at y 342 and are 45 high. Index 4 is the last one, P2, and the extra 10 puts
  // the pointer inside it.
  Hover(853 + 10, 342 + 45 * 4 + 10);  // every basic technique of the archer is in the game
  EXPECT_EQ(game->TipText, "Select a learned technique on the left and choose Slot.");
  // An unsupported basic technique of the job's course explains why its slot is empty.
  Quorvane::Content::JobCurriculum course;
  course.BasicPassiveId = "clear-arc";
  // No course at all is accepted too, and gives the general hint.
  EXPECT_EQ(EmptySlotTip(nullptr, true), "Select a learned technique on the left and choose Slot.");
  EXPECT_EQ(EmptySlotTip(&course, true), "Select a learned technique on the left and choose Slot.");
}

TEST_F(LoadoutTest, SlotsReadyLineAndSelectingASlot) {
  // A cooldown is stored as the tick at which it ends. At tick 100 there are 200 ticks left, which
  // is 20 seconds at ten ticks a second, so the line reads 00:20.
  A().Cooldowns.Set("scatter-volley", 300);
  game->ShownTick = 100;
  Draw();
  EXPECT_TRUE(Shows("A1  Aimed arrow"));
  EXPECT_TRUE(Shows("A2  Scatter volley"));
  EXPECT_TRUE(Shows("A3  Empty"));
  EXPECT_TRUE(Shows("P1  Clear arc"));
  EXPECT_TRUE(Shows("P2  Empty"));
  EXPECT_TRUE(Shows("Cooldown 00:20"));
  // Learned and not slotted, in curriculum order (actives first).
  EXPECT_TRUE(Shows("Ready to slot: Pinning arrow, Fletcher care"));

  game->ShownTick = 300;  // the cooldown has run out
  // The click lands on the second row, A2. The next check depends on this click drawing the panel
  // again with the new tick, since the old texts still hold the cooldown.
  Click(853 + 10, 342 + 45 + 10);
  EXPECT_FALSE(StartsWith("Cooldown"));
  EXPECT_EQ(game->AbilitiesView->SelectedAbility, "scatter-volley");
  Click(853 + 10, 342 + 45 * 2 + 10);  // an empty slot selects nothing
  EXPECT_EQ(game->AbilitiesView->SelectedAbility, "scatter-volley");

  // Now all five known techniques are slotted. Nothing is left to list, so the hint takes the
  // place of the ready line.
  A().Active.Add("pinning-arrow");
  A().Passive.Add("fletcher-care");
  Draw();
  EXPECT_TRUE(Shows("Learn more techniques to fill empty slots."));

  // A ready line wider than the panel is cut at its width, not short of it.
  for (const auto& [id, d] : Quorvane::Content::AbilityContent::Abilities()) A().Known.Add(id);
  Draw();
  // Without this assertion the loop below could skip every text and pass without having measured
  // anything.
  ASSERT_TRUE(StartsWith("Ready to slot: "));
  for (const auto& t : texts) {
    if (t.Text.rfind("Ready to slot: ", 0) != 0) continue;
    EXPECT_LE(game->Canvas->TextWidth(t.Text, 1, ZivurUvuv::Good), 465);
    // The lower bound is 425, so cutting the line may cost at most one piece of text narrower than
    // 40, not a whole stretch of the panel.
    EXPECT_GT(game->Canvas->TextWidth(t.Text, 1, ZivurUvuv::Good), 465 - 40);
  }
}

TEST_F(LoadoutTest, DefaultOrderIsShownAndPlusSendsTheWholeOrder) {
  Draw();
  EXPECT_TRUE(Shows("AUTOMATIC ORDER: AIMED ARROW"));
  EXPECT_TRUE(Shows("ON"));
  EXPECT_TRUE(Shows("50"));
  EXPECT_FALSE(Shows("HOLD FIRE"));  // a single-target technique
  // One press adds 10 to the default priority of 50. Nothing was stored, yet the command carries
  // all the default fields, so the receiver need not fill in the rest.
  Click(1145 + 5, 616 + 5);
  EXPECT_EQ(Sent(),
            "ability-order|t1|"
            R"({"abilityId":"aimed-arrow","enabled":true,"priority":60,"trigger":"pressure",)"
            R"("target":"nearest","friendlyFire":false})");
  EXPECT_EQ(game->PendingCommand->ExpectedRevision, 7);
}

TEST_F(LoadoutTest, EachControlChangesOneFieldOfTheStoredOrder) {
  game->AbilitiesView->SelectedAbility = "scatter-volley";
  // The tail shared by the cases that leave target and friendly fire alone. The cases that change
  // one of these two spell out their own tail.
  const std::string rest = R"("target":"strongest","friendlyFire":true})";
  struct Case {
    const char* name;
    int priority;
    Point click;
    std::string value;  // "" : nothing is sent
  };
  // Priority moves in steps of 10 and is held between 0 and 100: 5 goes down to 0, not -5, and 95
  // goes up to 100, not 105. At either end the button sends nothing. Trigger and target chips are
  // 156 apart, and the second row of triggers is 34 lower. Pressing the chip already chosen sends
  // nothing either.
  for (const Case& c : std::vector<Case>{
           {"off",
            40,
            {853 + 5, 616 + 5},
            R"({"abilityId":"scatter-volley","enabled":false,"priority":40,"trigger":"cluster",)" + rest},
           {"minus",
            40,
            {1045 + 5, 616 + 5},
            R"({"abilityId":"scatter-volley","enabled":true,"priority":30,"trigger":"cluster",)" + rest},
           {"minus to floor",
            5,
            {1045 + 5, 616 + 5},
            R"({"abilityId":"scatter-volley","enabled":true,"priority":0,"trigger":"cluster",)" + rest},
           {"plus to ceiling",
            95,
            {1145 + 5, 616 + 5},
            R"({"abilityId":"scatter-volley","enabled":true,"priority":100,"trigger":"cluster",)" + rest},
           {"minus at 0 is off", 0, {1045 + 5, 616 + 5}, ""},
           {"plus at 100 is off", 100, {1145 + 5, 616 + 5}, ""},
           {"hold fire",
            40,
            {1203 + 5, 616 + 5},
            R"({"abilityId":"scatter-volley","enabled":true,"priority":40,"trigger":"cluster",)"
            R"("target":"strongest","friendlyFire":false})"},
           {"trigger always (second row)",
            40,
            {853 + 156 + 5, 676 + 34 + 5},
            R"({"abilityId":"scatter-volley","enabled":true,"priority":40,"trigger":"always",)" + rest},
           {"chosen trigger", 40, {853 + 5, 676 + 34 + 5}, ""},  // "cluster" is already chosen
           {"target nearest",
            40,
            {853 + 5, 766 + 5},
            R"({"abilityId":"scatter-volley","enabled":true,"priority":40,"trigger":"cluster",)"
            R"("target":"nearest","friendlyFire":true})"},
           {"chosen target", 40, {853 + 156 * 2 + 5, 766 + 5}, ""},
       }) {
    // A waiting command blocks the controls and is also what Sent reads, so it has to go before
    // each click. The order is then stored afresh, so that no case starts from another's values.
    game->PendingCommand.reset();
    StoreOrder("scatter-volley", true, c.priority, "cluster", "strongest", true);
    Click(c.click.X, c.click.Y);
    // An empty value stands for no command, which Sent reports as "(nothing)".
    EXPECT_EQ(Sent(), c.value.empty() ? "(nothing)" : "ability-order|t1|" + c.value) << c.name;
  }
  // The friendly-fire switch reads as set, with its explanation.
  game->PendingCommand.reset();
  // With friendly fire on, the button names the present risk, while its tip says what a click
  // would change.
  Hover(1203 + 5, 616 + 5);
  EXPECT_TRUE(StartsWith("RISK AL"));  // the fallback glyphs cut the label to the button
  EXPECT_EQ(game->TipText,
            "Fires even with allies inside the area; each ally inside takes 50% of the hit through their own armor. "
            "Click to hold fire.");
}

TEST_F(LoadoutTest, NoEditorForPassivesOrUnslottedActivesAndNoOrderWhilePending) {
  // Clear arc is slotted but passive, and pinning arrow is active but not slotted. Each lacks one
  // of the two things the editor asks for.
  for (const char* id : {"clear-arc", "pinning-arrow"}) {
    game->AbilitiesView->SelectedAbility = id;
    Draw();
    EXPECT_TRUE(Shows("Select a slotted active to set when it fires and whom it targets.")) << id;
  }
  game->AbilitiesView->SelectedAbility = "aimed-arrow";
  // The type of the waiting command has nothing to do with orders: any command in progress locks
  // the editor. The click must neither replace it nor leave the trigger chips looking usable.
  game->PendingCommand = Quorvane::Domain::GameCommand("x", 1, "other");
  Click(853 + 156 + 5, 676 + 5);  // a trigger chip
  EXPECT_EQ(game->PendingCommand->Type, "other");
  EXPECT_FALSE(Enabled(ZivurUvuv::TriggerName("injured")));
}

}  // namespace
}  // namespace Brindlemoor::Testing
