// Every view of the FRONT tab for the large generated company, drawn with the
// shipped art on a real device over a world whose southern nation is falling,
// written as PNGs into the build folder (front-shots/) to be looked at.
#include <filesystem>
#include <string>
#include <vector>

#include "../field/FieldTestSupport.h"
#include "../json/CompanyFixture.h"
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/front/FrontScreen.h"

namespace Brindlemoor::Testing {
namespace {

// One world and one company serve all four pictures, and just the view flags change between them.
// Without a screen the test returns before any state is made, so it writes no files and checks
// nothing.
TEST_F(FieldTest, FrontViewScreenshots) {
  OpenScreen("front screenshots");
  if (!screen) return;
  ZivurUvuv& g = MakeOnScreen(Quorvane::Engine::Testing::ShippedArt());
  g.State = Fixtures::MakeCompanyState(64, 1);
  g.Online = true;
  g.Tab = GameTab::Campaign;
  // Times in the world document are offsets from this tick, so the countdowns stay the same
  // whatever tick the game starts on. At ten ticks to a second, the battle at now + 4200 is 7
  // minutes off and the evacuation deadline at now + 54000 is 90 minutes off.
  const std::int64_t now = g.ShownTick;
  const std::string tick = std::to_string(now);
  g.World = JsonElement::Parse(
      R"({"elapsedTicks":)" + tick +
      R"(,"nations":[{"id":"brindlemark","name":"Brindlemark","status":"standing","frontier":6},)"
      R"({"id":"south-reach","name":"South Reach","status":"collapsing","frontier":3,"collapse":{"deadlineTick":)" +
      std::to_string(now + 54000) +
      R"(,"stage":"strained","destinations":["brindlemark","east-hold"]}},)"
      R"({"id":"east-hold","name":"East Hold","status":"standing","frontier":8}],)"
      R"("nation":{"name":"Brindlemark","frontier":6,"nextBattleTick":)" +
      std::to_string(now + 4200) +
      R"(,"eventsScheduled":14,"activeBattle":{},"events":[)"
      R"({"number":13,"status":"settled","completed":["palisade"],"acceptedTroops":41,"rejectedTroops":3,"consumed":180.5,"returned":22},)"
      R"({"number":14,"status":"open","funded":{"palisade":{"timber":60},"siege-battery":{"timber":12.5,"iron":4},"reserve":{"medical":340}}}],)"
      R"("reports":[{"summary":"The line held at the river crossing; two sectors were won."}]}})");

  // Eight more trophies retired from the company's own gear, so that the hall
  // shows a full display, stored trophies and a second page.
  auto& trophies = g.State.Mut().Legacy.Mut().Trophies;
  const char* benefits[] = {"guard", "industry", "mending", "mentorship"};
  // Takes every third item, indexes 0 to 21, so the generated company must own at least 22.
  // Benefits repeat after four trophies and generations run 0, 1, 2. The first two are displayed,
  // the other six stored, and the last alone names a wearer.
  for (int i = 0; i < 8; ++i) {
    auto trophy = Quorvane::Core::Ref<Quorvane::Domain::Trophy>::New();
    trophy.Mut().Id = "shot-trophy-" + std::to_string(i);
    trophy.Mut().Item = g.State->Equipment->Items[static_cast<std::size_t>(3 * i)];
    trophy.Mut().BenefitId = benefits[i % 4];
    trophy.Mut().Generation = i % 3;
    trophy.Mut().Displayed = i < 2;
    trophy.Mut().LastWearer = i == 7 ? Quorvane::Core::Text("Greta of Ulric's Hollow") : Quorvane::Core::Text();
    trophies.Add(trophy);
  }

  const std::filesystem::path folder = std::filesystem::path(QUORVANE_BINARY_DIR) / "front-shots";
  std::filesystem::create_directories(folder);
  FrontScreen& front = *g.Front;
  struct Shot {
    const char* Name;
    FrontView View;
  };
  for (const Shot& shot : {Shot{"war-room.png", FrontView::WarRoom}, Shot{"evacuation.png", FrontView::Evacuation},
                           Shot{"legacy.png", FrontView::Legacy}, Shot{"trophies.png", FrontView::Trophies}}) {
    // The same screen object is reused, so each flag is assigned on every pass; one left over from
    // the previous picture could select the wrong view. Trophies lies inside the legacy view and
    // needs both LegacyOpen and TrophiesOpen.
    front.EvacuationOpen = shot.View == FrontView::Evacuation;
    front.LegacyOpen = shot.View == FrontView::Legacy || shot.View == FrontView::Trophies;
    front.TrophiesOpen = shot.View == FrontView::Trophies;
    front.EvacuationChoice = "east-hold";
    // The content offset must be set before the panel and the view are drawn, so that both shift
    // together, and it is put back to zero at the end of each frame.
    auto frame = [&] {
      g.Controls.BeginFrame();
      g.Canvas->Offset = ZivurUvuv::ContentOffset;
      g.Canvas->Panel(338, 212, 1000, 612, false);
      ScreenContext ctx = g.Screens();
      front.Draw(ctx);
      g.Canvas->Offset = {0, 0};
    };
    DrawSettled(frame);
    // Checks that the flags led to the intended view. A mismatch fails the test, but the PNG is
    // still saved and can be looked at.
    EXPECT_EQ(front.View(), shot.View);
    g.Canvas->SavePng((folder / shot.Name).string());
  }
  // Releases the canvas inside the test body, ahead of the fixture's teardown.
  g.Canvas.reset();
}

}  // namespace
}  // namespace Brindlemoor::Testing
