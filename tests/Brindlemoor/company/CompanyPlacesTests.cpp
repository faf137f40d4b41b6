// The frame's update asks the roster and the dossier where they are: the wheel
// scrolls the roster only over its rows, and focus navigation starts at the
// open section's tab where the dossier drew it.
#include <optional>
#include <string>
#include <vector>

#include "../ZivurUvuvTestSupport.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor::Testing {
namespace {

TEST_F(GameTest, WheelScrollsTheRosterOnlyOverItsRows) {
  ZivurUvuv& g = Make({"--open-roster", "--no-guide"});
  std::vector<std::string> ids;
  for (int i = 0; i < 12; ++i) ids.push_back("t" + std::to_string(i));
  g.State = StateWithTroops(ids);
  g.ForceActive = true;
  // Canvas points; the game area is drawn 120 px up, so canvas y 140 is
  // game-area y 260, the middle of the filter chips.
  struct Case {
    int x, y;
    bool scrolls;
  };
  const std::vector<Case> cases = {
      {0, 300, true},   {324, 300, true},  {325, 300, false},  // up to the panel's right edge
      {100, 141, true}, {100, 140, false}, {100, 100, false},  // below the chips' middle
      {200, 700, true},                                        // the foot of the panel
  };
  double now = 0.1;
  for (const Case& c : cases) {
    g.Roster->RosterScroll = 0;
    device.Input.Mouse.X = c.x;
    device.Input.Mouse.Y = c.y;
    device.Input.Mouse.ScrollWheelValue -= 120;
    Frame(now += 0.1);
    EXPECT_EQ(g.Roster->RosterScroll, c.scrolls ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(GameTest, FocusStartsAtTheOpenSectionsTabAsTheDossierDrewIt) {
  ZivurUvuv& g = Make({"--no-guide", "--skip-report"});
  g.State = StateWithTroops({"a"});
  g.ForceActive = true;
  double now = 0.1;
  std::optional<Quorvane::Engine::Rectangle> first;
  for (const GameTab tab : DossierTabs) {
    g.Tab = tab;
    Frame(now += 0.1);
    const auto drawn = g.Controls.FindCurrent("dossier.tab." + Quorvane::Core::InvariantLower(TabText(tab)));
    ASSERT_TRUE(drawn) << TabText(tab);
    if (!first) first = drawn;
    EXPECT_EQ(g.Canvas->FocusAnchor, drawn->Center()) << TabText(tab);
  }
  // Off the dossier the anchor stays at the first section's tab.
  g.Tab = GameTab::Camp;
  Frame(now += 0.1);
  EXPECT_EQ(g.Canvas->FocusAnchor, first->Center());
}

}  // namespace
}  // namespace Brindlemoor::Testing
