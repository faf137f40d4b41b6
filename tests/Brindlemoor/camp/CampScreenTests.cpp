// The CAMP tab's frame: the heading, the view tabs with their selection rules
// and what a click sets, the precedence of the flags, and the dispatch.
#include <string>
#include <vector>

#include "CampTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

// Checks how three independent flags on CampScreen choose the view, first on a bare object and
// then through drawn frames. View() ranks them: Depots beats MedicBags, MedicBags beats
// Operations, and Facilities is what remains when none is set. Several flags may be set at once,
// so the tests compare the flags themselves as well as the panel that appears. The frame tests
// draw, click a tab by its control id and draw again, since a click takes effect only in the next
// drawing.
TEST(CampViewTest, FlagsInPrecedence) {
  struct Case {
    bool Operations, MedicBags, Depots;
    CampView View;
  };
  const std::vector<Case> cases{
      {false, false, false, CampView::Facilities}, {true, false, false, CampView::Operations},
      {false, true, false, CampView::MedicBags},   {true, true, false, CampView::MedicBags},
      {false, false, true, CampView::Depots},      {true, true, true, CampView::Depots},
      {true, false, true, CampView::Depots},
  };
  for (const Case& c : cases) {
    CampScreen camp;
    camp.OperationsOpen = c.Operations;
    camp.MedicBagsOpen = c.MedicBags;
    camp.DepotsOpen = c.Depots;
    EXPECT_EQ(camp.View(), c.View) << c.Operations << c.MedicBags << c.Depots;
  }
}

class CampFrame : public CampTest {
 protected:
  // The views' tabs after clicking these tabs in turn.
  void ClickTabs(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      // ClickControl finds a tab only if the last frame drew it, and it merely leaves a click
      // pending. The first drawing therefore registers the tabs and the second one takes the
      // click.
      Camp();
      ClickControl(id);
      Camp();
    }
  }
};

TEST_F(CampFrame, HeadingTabsAndOperationsNote) {
  auto texts = Camp();
  auto heading = Find(texts, "HOME CAMP");
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->X, 353);
  EXPECT_EQ(heading->Y, 234);
  // Game-area coordinates, with a gap of 12 between tabs: 620 + 165 + 12 = 797. The last tab is
  // wider and ends at 1151 + 180 = 1331.
  const std::vector<std::pair<std::string, Quorvane::Engine::Rectangle>> tabs{
      {"camp.tab.facilities", {620, 223, 165, 34}},
      {"camp.tab.operations", {797, 223, 165, 34}},
      {"camp.tab.medic-bags", {974, 223, 165, 34}},
      {"camp.tab.depots", {1151, 223, 180, 34}},
  };
  for (const auto& [id, r] : tabs) EXPECT_EQ(Control(id), r) << id;
  // The note belongs to the operations view, so it must be missing while the default facilities
  // view is up.
  EXPECT_FALSE(Find(texts, "PRODUCTION BEGINS WITH DEFENSE"));

  ClickTabs({"camp.tab.operations"});
  texts = Camp();
  auto note = Find(texts, "PRODUCTION BEGINS WITH DEFENSE. RESOURCES MUST REACH THE DEPOT.");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->Y, 752);
  EXPECT_TRUE(Contains(texts, "TRAIN WORKERS TO MATCH THEIR FACILITIES AND KEEP THEIR TOOLS FUNCTIONAL."));
}

TEST_F(CampFrame, TabClicksSetTheFlags) {
  struct Case {
    std::vector<std::string> Clicks;
    bool Operations, MedicBags, Depots;
  };
  // A tab sets its own flag and clears those that would outrank it: MEDIC BAGS and OPERATIONS both
  // clear Depots. A lower flag may stay set, as Operations does under DEPOTS, because View()
  // ignores it. FACILITIES has no flag of its own and has to clear the others to show.
  const std::vector<Case> cases{
      {{"camp.tab.operations"}, true, false, false},
      {{"camp.tab.operations", "camp.tab.medic-bags"}, true, true, false},  // OPERATIONS stays set
      {{"camp.tab.operations", "camp.tab.medic-bags", "camp.tab.facilities"}, false, false, false},
      {{"camp.tab.depots", "camp.tab.medic-bags"}, false, true, false},
      {{"camp.tab.operations", "camp.tab.depots"}, true, false, true},
      {{"camp.tab.depots", "camp.tab.operations"}, true, false, false},
  };
  for (const Case& c : cases) {
    // All cases share the fixture's one CampScreen, so flags left by the previous case must be
    // cleared first.
    camp().OperationsOpen = camp().MedicBagsOpen = camp().DepotsOpen = false;
    ClickTabs(c.Clicks);
    EXPECT_EQ(camp().OperationsOpen, c.Operations) << c.Clicks.back();
    EXPECT_EQ(camp().MedicBagsOpen, c.MedicBags) << c.Clicks.back();
    EXPECT_EQ(camp().DepotsOpen, c.Depots) << c.Clicks.back();
  }
}

TEST_F(CampFrame, EachViewDrawsItsPanel) {
  struct Case {
    bool Operations, MedicBags, Depots;
    std::string Shows;
  };
  const std::vector<Case> cases{
      {false, false, false, "SELECT A TRAINED BUILDER IN THE ROSTER"},
      {true, false, false, "WORK ASSIGNMENT FOR SELECTED TROOP"},
      {true, true, false, "FIELD MEDIC POUCH / PHYSICAL HOME SUPPLY"},
  };
  for (const Case& c : cases) {
    camp().OperationsOpen = c.Operations;
    camp().MedicBagsOpen = c.MedicBags;
    camp().DepotsOpen = c.Depots;
    EXPECT_TRUE(Find(Camp(), c.Shows)) << c.Shows;
  }
  // DEPOTS: the frame only, nothing of the other views.
  camp().DepotsOpen = true;
  // Operations and MedicBags are still set from the loop's last case, so this also proves that
  // Depots wins over both when drawing.
  auto texts = Camp();
  EXPECT_TRUE(Find(texts, "HOME CAMP"));
  for (const char* other : {"SELECT A TRAINED BUILDER", "WORK ASSIGNMENT", "FIELD MEDIC POUCH"})
    EXPECT_FALSE(Find(texts, other)) << other;
}

TEST_F(CampFrame, TabsStayUsableWhileAnOrderIsPendingOrOffline) {
  // Both conditions hold at once. Switching views only changes flags on the CampScreen, so neither
  // may block it.
  game->Online = false;
  game->PendingCommand = Quorvane::Domain::GameCommand();
  ClickTabs({"camp.tab.medic-bags"});
  EXPECT_TRUE(camp().MedicBagsOpen);
}

TEST_F(CampFrame, NothingWithoutAState) {
  // Empties the state reference that SetUp filled in. Drawing must then produce no text at all,
  // not even the heading.
  game->State = {};
  EXPECT_TRUE(Camp().empty());
}

}  // namespace
}  // namespace Brindlemoor::Testing
