// The battlefield of a generated company's zone, drawn with the shipped art on
// a real device at the zooms of the field camera's range, written as PNGs into
// the build folder (field-shots/) to be looked at.
#include <filesystem>
#include <set>

#include "../json/CompanyFixture.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

TEST_F(FieldTest, ZoneScreenshotsAtThreeZooms) {
  OpenScreen("field screenshots");
  if (!screen) return;
  ZivurUvuv& g = MakeOnScreen(Quorvane::Engine::Testing::ShippedArt());
  g.State = Fixtures::MakeCompanyState(64, 1);
  const int zone = g.State->Zone;
  const std::filesystem::path folder = std::filesystem::path(QUORVANE_BINARY_DIR) / "field-shots";
  std::filesystem::create_directories(folder);

  for (const float zoom : {0.6f, 1.2f, 1.7f}) {
    g.Camera.Zoom = zoom;
    // Centred on the road a little in front of the camp.
    g.Camera.Position = ZivurUvuv::Vector2{1240.0f - 100.0f, ZivurUvuv::Bend(100) + 466.0f} - ZivurUvuv::FieldCentre;
    g.ClampCamera();
    auto frame = [&] {
      g.Canvas->Offset = ZivurUvuv::ContentOffset;
      g.DrawBattlefield(zone, false, true);
      g.Canvas->Offset = {0, 0};
    };
    DrawSettled(frame);
    const std::vector<Color> texels = Texels();
    std::set<std::uint32_t> colours;
    for (int y = 70; y < 760; y += 7) {
      for (int x = 0; x < 1360; x += 7) {
        const Color c = texels[static_cast<std::size_t>(y) * 1360 + x];
        EXPECT_EQ(c.A, 255);
        colours.insert(static_cast<std::uint32_t>(c.R) << 16 | static_cast<std::uint32_t>(c.G) << 8 | c.B);
      }
    }
    EXPECT_GT(colours.size(), 500u) << "ground, road and scenery, not a flat fill, at zoom " << zoom;
    const std::string name = zoom == 0.6f ? "zoom-0.6.png" : zoom == 1.2f ? "zoom-1.2.png" : "zoom-1.7.png";
    g.Canvas->SavePng((folder / name).string());
  }
  g.Canvas.reset();
}

}  // namespace
}  // namespace Brindlemoor::Testing
