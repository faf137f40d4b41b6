// The battlefield of the large generated company drawn with the shipped art on
// a real device at zoom 0.6 and 1.7, then panned over a few frames: the cached
// ground is drawn again from the masks for every new camera position. Written
// as PNGs into the build folder (field-shots/) to be looked at, with the same
// view drawn by a fresh game object beside them (pan-*-fresh.png): a player who
// pans there sees exactly what one who opens the field there sees, although the
// art of the views on the way has come and gone on the texture pages meanwhile.
#include <filesystem>
#include <string>

#include "../json/CompanyFixture.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

TEST_F(FieldTest, PanScreenshotsAtTwoZooms) {
  OpenScreen("field pan screenshots");
  if (!screen) return;
  const auto state = Fixtures::MakeCompanyState(64, 7, 2);
  const std::filesystem::path folder = std::filesystem::path(QUORVANE_BINARY_DIR) / "field-shots";
  std::filesystem::create_directories(folder);

  for (const float zoom : {0.6f, 1.7f}) {
    const std::string name = zoom == 0.6f ? "0.6" : "1.7";
    const ZivurUvuv::Vector2 start =
        ZivurUvuv::Vector2{1240.0f - 400.0f, ZivurUvuv::Bend(400) + 466.0f} - ZivurUvuv::FieldCentre;
    // Draws the field of a game object at a camera position until its art is built.
    const auto settle = [&](ZivurUvuv& g, ZivurUvuv::Vector2 at) {
      g.Camera.Zoom = zoom;
      g.Camera.Position = at;
      g.ClampCamera();
      DrawSettled([&] {
        g.Canvas->Offset = ZivurUvuv::ContentOffset;
        g.DrawBattlefield(g.State->Zone, false, true);
        g.Canvas->Offset = {0, 0};
      });
      return Texels();
    };

    ZivurUvuv& panned = MakeOnScreen(Quorvane::Engine::Testing::ShippedArt());
    panned.State = state;
    const std::vector<Color> startFrame = settle(panned, start);
    panned.Canvas->SavePng((folder / ("pan-" + name + "-start.png")).string());
    // Twelve frames of 25 plane pixels right and 10 down, each drawing the ground again.
    ZivurUvuv::Vector2 at = start;
    for (int step = 0; step < 12; ++step) {
      at = at + ZivurUvuv::Vector2{25.0f, 10.0f};
      panned.Camera.Position = at;
      panned.Canvas->Begin();
      panned.Canvas->Offset = ZivurUvuv::ContentOffset;
      panned.DrawBattlefield(panned.State->Zone, false, true);
      panned.Canvas->Offset = {0, 0};
      panned.Canvas->End();
    }
    const std::vector<Color> afterPan = settle(panned, at);
    panned.Canvas->SavePng((folder / ("pan-" + name + "-end.png")).string());
    panned.Canvas.reset();

    ZivurUvuv& fresh = MakeOnScreen(Quorvane::Engine::Testing::ShippedArt());
    fresh.State = state;
    const std::vector<Color> direct = settle(fresh, at);
    fresh.Canvas->SavePng((folder / ("pan-" + name + "-fresh.png")).string());
    ASSERT_EQ(afterPan.size(), direct.size());
    ASSERT_EQ(afterPan.size(), 1360u * 860u);
    std::size_t moved = 0;
    for (std::size_t i = 0; i < afterPan.size(); ++i) {
      moved += afterPan[i] != startFrame[i];
      const std::size_t y = i / 1360;
      if (y >= 70 && y < 760) {
        ASSERT_EQ(afterPan[i].A, 255) << "the panned ground covers the field, zoom " << zoom;
      }
    }
    EXPECT_GT(moved, afterPan.size() / 2) << "the camera moved, at zoom " << zoom;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < afterPan.size(); ++i) differing += afterPan[i] != direct[i];
    EXPECT_EQ(differing, 0u) << "pixels of the panned view that a fresh drawing of it has otherwise, zoom " << zoom;
    fresh.Canvas.reset();
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
