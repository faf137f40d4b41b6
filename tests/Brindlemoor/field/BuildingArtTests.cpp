// The buildings' art in the built art folder: every image the sites, the gate
// group and the plot menu ask for exists at its stored height, has something
// to show and is not cut by its canvas; the empty plot has no image of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Engine/Platform/Png.h"

namespace Brindlemoor {
namespace {

using Quorvane::Engine::DecodedImage;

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

struct Image {
  std::string Path;
  int Height;
};

// Every facility's building and ruin (by its art name), the gate and tower
// whole and breached, the palisade and the two facilities' construction stages.
std::vector<Image> BuildingImages() {
  std::vector<Image> images;
  std::vector<std::string> arts;
  for (const auto& [id, facility] : Quorvane::Content::GameContent::Facilities()) {
    const std::string art = ZivurUvuv::BuildingArt(id);
    if (std::find(arts.begin(), arts.end(), art) == arts.end()) arts.push_back(art);
  }
  for (const char* id : {"depot", "training-area"}) {
    const std::string art = ZivurUvuv::BuildingArt(id);
    if (std::find(arts.begin(), arts.end(), art) == arts.end()) arts.push_back(art);
  }
  for (const std::string& art : arts) {
    images.push_back({"buildings/" + art + ".png", 256});
    images.push_back({"buildings/damaged/" + art + ".png", 256});
  }
  for (const char* folder : {"buildings/", "buildings/damaged/"}) {
    images.push_back({std::string(folder) + "road-gate-closed.png", 384});
    images.push_back({std::string(folder) + "gate-tower.png", 320});
  }
  images.push_back({"national/palisade.png", 192});
  for (const char* stage :
       {"workshop-handling", "workshop-building", "recovery-tent-handling", "recovery-tent-building"}) {
    images.push_back({std::string("buildings/construction/") + stage + ".png", 256});
  }
  return images;
}

TEST(BuildingArt, EveryImageAtItsStoredHeight) {
  const auto images = BuildingImages();
  ASSERT_EQ(images.size(), 8u * 2 + 4 + 1 + 4) << "eight buildings";
  for (const Image& expected : images) {
    DecodedImage image;
    ASSERT_TRUE(Load(expected.Path, image)) << expected.Path << " is missing";
    EXPECT_EQ(image.Height, expected.Height) << expected.Path;
    bool visible = false;
    bool cut = false;
    for (int y = 0; y < image.Height; ++y) {
      for (int x = 0; x < image.Width; ++x) visible = visible || Opaque(image, x, y);
      cut = cut || Opaque(image, 0, y) || Opaque(image, image.Width - 1, y);
    }
    for (int x = 0; x < image.Width; ++x) cut = cut || Opaque(image, x, 0);
    EXPECT_TRUE(visible) << expected.Path;
    EXPECT_FALSE(cut) << expected.Path << " touches its canvas's top or sides";
  }
  std::ifstream foundation(ArtFolder + "props/empty-foundation.png");
  EXPECT_FALSE(foundation.good()) << "the empty plot is drawn, not an image";
}

}  // namespace
}  // namespace Brindlemoor
