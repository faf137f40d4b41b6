// The figures' art in the built art folder: every image the unit drawing asks
// for exists at its stored height, and the frames of one figure share their
// canvas and stand on the ground point and body height of the frame table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Engine/Platform/Png.h"

namespace Brindlemoor {
namespace {

using C = ZivurUvuvConstants;
using Quorvane::Engine::DecodedImage;

constexpr int FrameHeight = 256;  // frames are stored at this height; the table's numbers are ratios

const std::string ArtFolder = std::string(QUORVANE_BINARY_DIR) + "/art/";

bool Load(const std::string& path, DecodedImage& image) {
  std::ifstream in(ArtFolder + path, std::ios::binary);
  if (!in) return false;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  image = Quorvane::Engine::DecodePng(bytes);
  return true;
}

bool Opaque(const DecodedImage& image, int x, int y) {
  return image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4 + 3] > 31;
}

// The rows of the top- and bottom-most pixels of alpha 32 or more, and the
// columns of the opaque pixels in the bottom row.
struct Extent {
  int Top = -1, Bottom = -1, FootLeft = -1, FootRight = -1;
};

Extent Measure(const DecodedImage& image) {
  Extent e;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      if (!Opaque(image, x, y)) continue;
      if (e.Top < 0) e.Top = y;
      e.Bottom = y;
    }
  }
  for (int x = 0; e.Bottom >= 0 && x < image.Width; ++x) {
    if (!Opaque(image, x, e.Bottom)) continue;
    if (e.FootLeft < 0) e.FootLeft = x;
    e.FootRight = x;
  }
  return e;
}

// True when a visible pixel lies on the image's top row or a side column: the
// figure was cut by its canvas.
bool Cut(const DecodedImage& image) {
  for (int x = 0; x < image.Width; ++x) {
    if (Opaque(image, x, 0)) return true;
  }
  for (int y = 0; y < image.Height; ++y) {
    if (Opaque(image, 0, y) || Opaque(image, image.Width - 1, y)) return true;
  }
  return false;
}

struct Figure {
  std::string Art;
  std::string Facing;
  std::vector<std::string> Frames;
  FrameSet Set;
};

const std::vector<std::string> AllFrames{"idle-00", "action-00", "action-01", "action-02",
                                         "walk-00", "walk-01",   "walk-02",   "walk-03"};

// Every animated figure the field and the update screen draw.
std::vector<Figure> AnimatedFigures() {
  std::vector<Figure> figures;
  for (const auto& [job, set] : C::TroopFrames()) figures.push_back({job, "w", AllFrames, set});
  figures.push_back({"supply-runner",
                     "e",
                     {"idle-00", "walk-00", "walk-01", "walk-02", "walk-03"},
                     *C::TroopFrames().TryGet("supply-runner")});
  for (const auto& [enemy, set] : C::EnemyFrames()) figures.push_back({enemy, "e", AllFrames, set});
  for (const auto& [worker, set] : C::WorkerFrames()) {
    figures.push_back({worker, "sw", {"idle-00", "action-00", "action-01", "action-02"}, set});
  }
  return figures;
}

TEST(FigureArt, EveryNamedImageExistsAtItsStoredHeight) {
  struct Named {
    std::string Path;
    int Height;
  };
  std::vector<Named> named;
  for (const Figure& figure : AnimatedFigures()) {
    for (const std::string& frame : figure.Frames) {
      named.push_back({"troops-animated/" + figure.Art + "/" + figure.Facing + "/" + frame + ".png", FrameHeight});
    }
  }
  for (const auto& [job, definition] : Quorvane::Content::GameContent::Jobs())
    named.push_back({"troops/" + job + ".png", 256});
  named.push_back({"troops/recruit.png", 256});
  named.push_back({"effects/arrow.png", 48});
  named.push_back({"effects/bolt.png", 48});
  named.push_back({"effects/heal.png", 64});
  named.push_back({"effects/melee-impact.png", 64});
  named.push_back({"branding/brindlemoor-wordmark-v2.png", 320});

  for (const Named& n : named) {
    DecodedImage image;
    ASSERT_TRUE(Load(n.Path, image)) << n.Path << " is missing from " << ArtFolder;
    EXPECT_EQ(image.Height, n.Height) << n.Path;
    EXPECT_GE(Measure(image).Top, 0) << n.Path << " has no visible pixel";
    EXPECT_FALSE(Cut(image)) << n.Path << " is cut by its canvas";
  }
  // The missiles point along their length: much wider than high, as they are drawn rotated.
  for (const char* missile : {"effects/arrow.png", "effects/bolt.png"}) {
    DecodedImage image;
    ASSERT_TRUE(Load(missile, image));
    EXPECT_GT(image.Width, 4 * image.Height) << missile;
  }
  // The field asks for the healing and impact effects trimmed to 22 px at the
  // zoom: at the closest zoom their visible pixels still cover that height.
  const int closest = static_cast<int>(std::lround(22 * ZivurUvuv::MaxZoom));
  for (const char* effect : {"effects/heal.png", "effects/melee-impact.png"}) {
    DecodedImage image;
    ASSERT_TRUE(Load(effect, image));
    const Extent e = Measure(image);
    EXPECT_GE(e.Bottom - e.Top + 1, closest) << effect;
  }
}

TEST(FigureArt, FramesOfAFigureShareTheCanvasAndStandOnTheAnchor) {
  for (const Figure& figure : AnimatedFigures()) {
    const double scale = static_cast<double>(FrameHeight) / figure.Set.CanvasHeight;
    const double ground = figure.Set.AnchorY * scale;
    const double anchorX = figure.Set.AnchorX * scale;
    const double bodyTop = (figure.Set.AnchorY - figure.Set.IdleBody) * scale;
    int width = -1;
    for (const std::string& frame : figure.Frames) {
      const std::string path = "troops-animated/" + figure.Art + "/" + figure.Facing + "/" + frame + ".png";
      SCOPED_TRACE(path);
      DecodedImage image;
      ASSERT_TRUE(Load(path, image));
      if (width < 0) width = image.Width;
      EXPECT_EQ(image.Width, width) << "one canvas size for every frame";
      EXPECT_EQ(image.Width, static_cast<int>(std::lround(figure.Set.CanvasHeight * scale)));
      const Extent e = Measure(image);
      // The feet stand on the ground point in every frame, the anchor between them.
      EXPECT_NEAR(e.Bottom + 1, ground, 2.0);
      EXPECT_LE(e.FootLeft, anchorX + 12);
      EXPECT_GE(e.FootRight, anchorX - 12);
      // Idle, the figure is exactly its body height tall: nothing rises above the head.
      if (frame == "idle-00") {
        EXPECT_NEAR(e.Top, bodyTop, 2.0);
      }
      EXPECT_FALSE(Cut(image));
    }
  }
}

}  // namespace
}  // namespace Brindlemoor
