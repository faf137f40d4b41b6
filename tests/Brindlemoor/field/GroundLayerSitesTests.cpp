// The empty sites the battlefield draws into the ground's layer: on a real
// device, with the shipped art, the layer holds the same pixels as the ground
// with the sites drawn over it directly, and only a site under the pointer is
// left out of it.
#include "../json/CompanyFixture.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

TEST_F(FieldTest, EmptySitesInTheGroundLayerMatchThemDrawnDirectly) {
  OpenScreen("ground layer sites");
  if (!screen) return;
  ZivurUvuv& g = MakeOnScreen(Quorvane::Engine::Testing::ShippedArt());
  g.State = Fixtures::MakeCompanyState(64, 7, 2);
  const int zone = g.State->Zone;
  std::uint64_t empty = 0;
  for (int site = 0; site < static_cast<int>(ZivurUvuv::SiteFeet().size()); ++site) {
    if (!g.FacilityOn(zone, site)) empty |= std::uint64_t{1} << site;
  }
  ASSERT_NE(empty, 0u);
  for (const float zoom : {0.6f, 1.7f}) {
    SCOPED_TRACE(zoom);
    g.Camera.Zoom = zoom;
    g.Camera.Position = ZivurUvuv::Vector2{1240.0f - 600.0f, ZivurUvuv::Bend(600) + 466.0f} - ZivurUvuv::FieldCentre;
    g.ClampCamera();
    auto draw = [&](std::uint64_t layered) {
      g.FieldView->Ground.GroundCached.reset();
      DrawSettled([&] {
        g.Canvas->Offset = ZivurUvuv::ContentOffset;
        g.DrawGround(zone, layered);
        for (int site = 0; site < 64; ++site) {
          if ((empty & ~layered) >> site & 1) g.EmptySite(zone, site, false);
        }
        g.Canvas->Offset = {0, 0};
      });
      return Texels();
    };
    const std::vector<Color> direct = draw(0);
    const std::vector<Color> layered = draw(empty);
    ASSERT_EQ(direct.size(), layered.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) differ += direct[i] != layered[i];
    EXPECT_EQ(differ, 0u) << "pixels that differ";
  }
  // Under the pointer a site is drawn live (it lights up), the others stay in the layer.
  g.Camera.Zoom = 0.6f;
  g.Tab = GameTab::Defense;
  int hovered = -1;
  for (int site = 0; site < 64 && hovered < 0; ++site) {
    if ((empty >> site & 1) == 0) continue;
    const ZivurUvuv::Vector2 foot = ZivurUvuv::SiteFoot(site);
    const ZivurUvuv::Vector2 at = g.WorldToScreen({foot.X, foot.Y - 30.0f});
    g.Canvas->Offset = ZivurUvuv::ContentOffset;
    g.Canvas->Pointer = {static_cast<int>(at.X) + ZivurUvuv::ContentOffset.X,
                         static_cast<int>(at.Y) + ZivurUvuv::ContentOffset.Y};
    if (g.EmptySiteHovered(site, true)) hovered = site;
    g.Canvas->Offset = {0, 0};
  }
  ASSERT_GE(hovered, 0) << "no empty site in the view";
  g.Canvas->Begin();
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.DrawBattlefield(zone, false, false);
  g.Canvas->Offset = {0, 0};
  g.Canvas->End();
  ASSERT_TRUE(g.FieldView->Ground.GroundCached.has_value());
  EXPECT_EQ(g.FieldView->Ground.GroundCached->Sites, empty & ~(std::uint64_t{1} << hovered));
  g.Canvas.reset();
}

}  // namespace
}  // namespace Brindlemoor::Testing
