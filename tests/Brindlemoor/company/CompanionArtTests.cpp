// Every companion creature and every summon has its figure in the built art
// folder, companions/<id>.png, rendered from its SVG source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Engine/Platform/Png.h"

namespace Brindlemoor {
namespace {

const std::filesystem::path ArtFolder = std::filesystem::path(QUORVANE_BINARY_DIR) / "art";

TEST(CompanionArtTest, EveryCreatureAndSummonHasAFigure) {
  std::vector<std::string> ids;
  for (const auto& [id, creature] : Quorvane::Content::CompanionContent::Creatures()) ids.push_back(id);
  for (const auto& [id, summon] : Quorvane::Content::CompanionContent::Summons()) ids.push_back(id);
  ASSERT_EQ(ids, (std::vector<std::string>{"hound", "war-boar", "bound-shade", "bone-servant"}));
  for (const std::string& id : ids) {
    std::ifstream in(ArtFolder / ("companions/" + id + ".png"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string png = bytes.str();
    ASSERT_FALSE(png.empty()) << id;
    const auto image = Quorvane::Engine::DecodePng(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    EXPECT_EQ(image.Height, 192) << id;
    // Facing west: the figure's leading edge (its leftmost opaque column) lies
    // in the left fifth, and something is drawn.
    int leftmost = image.Width;
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x)
        if (image.Pixels[static_cast<std::size_t>(y * image.Width + x) * 4 + 3] > 128) leftmost = std::min(leftmost, x);
    EXPECT_LT(leftmost, image.Width / 5) << id;
  }
}

}  // namespace
}  // namespace Brindlemoor
