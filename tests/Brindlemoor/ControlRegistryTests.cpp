// The control registry: what a frame records is what the next frame finds,
// and the guide's highlight lands on the rectangle the screen drew under the
// control's id (and follows it when the screen draws it elsewhere).
#include <gtest/gtest.h>

#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Text;
using Quorvane::Engine::Point;
using Quorvane::Engine::Rectangle;
using TutorialAction = ZivurUvuv::TutorialAction;
using TutorialGuide = ZivurUvuv::TutorialGuide;

TEST(ControlRegistryTest, FindAnswersFromTheLastWholeFrame) {
  ControlRegistry registry;
  registry.Record("a", Rectangle{1, 2, 3, 4});
  registry.Record("b", Rectangle{5, -114, 7, 8});
  registry.Record("a", Rectangle{9, 9, 9, 9});  // a later record of the frame wins
  EXPECT_EQ(registry.Find("a"), std::nullopt);  // this frame is not finished
  EXPECT_EQ(registry.FindCurrent("a"), (Rectangle{9, 9, 9, 9}));
  registry.BeginFrame();
  EXPECT_EQ(registry.Find("a"), (Rectangle{9, 9, 9, 9}));
  EXPECT_EQ(registry.Find("b"), (Rectangle{5, -114, 7, 8}));
  EXPECT_EQ(registry.FindCurrent("a"), std::nullopt);
  registry.BeginFrame();  // a frame that drew nothing
  EXPECT_EQ(registry.Find("a"), std::nullopt);
}

class GuideControlsTest : public GameTest {
 protected:
  ZivurUvuv& Start() {
    Make({"--no-guide"});
    game->State = StateWithTroops({"t-1", "t-2", "t-3"});
    game->State.Mut().Id = Text("c-1");
    return *game;
  }
  static TutorialGuide With(TutorialAction action) {
    TutorialGuide guide;
    guide.Steps = Quorvane::Core::List<Quorvane::Domain::TutorialStep>::New();
    guide.Steps.Add({"first", "First", false});
    guide.Action = std::move(action);
    return guide;
  }
  // The highlight of a control drawn at r on the canvas.
  static GuideOverlay::GuideSpot At(const Rectangle& r) { return {r, false}; }
};

TEST_F(GuideControlsTest, HighlightLandsOnWhatTheScreenDrew) {
  ZivurUvuv& g = Start();
  g.Tab = GameTab::Personnel;
  g.SelectedId = "t-1";
  Frame(1.0);
  Frame(1.1);  // the second frame finds what the first drew

  // Another troop than the selected one: its roster row.
  const auto row = g.Controls.Find("roster.row.t-2");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(*row, (Rectangle{40, 286 + 49 + ZivurUvuv::ContentOffset.Y, 274, 43}));
  EXPECT_EQ(g.GuideView->GuideTarget(g.Screens(), With({"personnel", "t-2", "archer", {}})), At(*row));

  // A PROFILE step from another dossier section: the PROFILE tab.
  g.Tab = GameTab::Work;
  Frame(1.2);
  Frame(1.3);
  const auto profile = g.Controls.Find("dossier.tab.personnel");
  ASSERT_TRUE(profile.has_value());
  EXPECT_EQ(g.GuideView->GuideTarget(g.Screens(), With({"personnel", {}, "archer", {}})), At(*profile));

  // A camp step from the field: the command bar's CAMP tab.
  g.Tab = GameTab::Defense;
  Frame(1.4);
  Frame(1.5);
  const auto camp = g.Controls.Find("nav.camp");
  ASSERT_TRUE(camp.has_value());
  EXPECT_EQ(g.GuideView->GuideTarget(g.Screens(), With({"camp-bags", {}, {}, "4"})), At(*camp));
}

TEST_F(GuideControlsTest, HighlightFollowsAControlDrawnElsewhere) {
  ZivurUvuv& g = Start();
  const Rectangle moved{700, 100, 150, 30};
  struct Case {
    const char* name;
    const char* id;
    GameTab tab;
    TutorialAction action;
  };
  const std::vector<Case> cases = {
      {"camp view tab", "camp.tab.operations", GameTab::Camp, {"camp-operations", {}, "food", {}}},
      {"medic bags tab", "camp.tab.medic-bags", GameTab::Camp, {"camp-bags", {}, {}, "4"}},
      {"command bar tab", "nav.company", GameTab::Defense, {"personnel", {}, "archer", {}}},
      {"orders toggle", "field.orders.toggle", GameTab::Defense, {"orders", {}, "advance", {}}},
      {"roster toggle", "field.roster.toggle", GameTab::Defense, {"defense", "t-2", "cell", {}}},
      {"orders button", "field.orders.advance", GameTab::Defense, {"orders", {}, "advance", {}}},
  };
  for (const Case& c : cases) {
    g.Tab = c.tab;
    g.FieldView->Orders.OrdersOpen = std::string_view(c.id) == "field.orders.advance";
    g.Controls.BeginFrame();
    g.Controls.Record(c.id, moved);
    g.Controls.BeginFrame();
    EXPECT_EQ(g.GuideView->GuideTarget(g.Screens(), With(c.action)), At(moved)) << c.name;
    g.Controls.BeginFrame();  // a frame that did not draw it: no highlight
    EXPECT_EQ(g.GuideView->GuideTarget(g.Screens(), With(c.action)), std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
