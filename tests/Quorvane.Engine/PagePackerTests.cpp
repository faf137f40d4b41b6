// The places of textures on a shared page: kept toward the page's top, apart
// from each other, and given back when a texture goes. The last test checks on
// a real device (SDL_VIDEODRIVER=offscreen unless set otherwise) that a page
// grows only as far down as its places reach.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"
#include "RealDeviceTest.h"

namespace Quorvane::Engine {
namespace {

constexpr int Side = SdlGraphicsDevice::PageSize;

bool Overlap(const Rectangle& a, const Rectangle& b) {
  return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}

// One step: a texture of Width x Height texels placed (with its one-texel
// border, as the device places it), or, with Release set, the texture placed
// at that step given back.
struct Step {
  int Width = 0;
  int Height = 0;
  std::optional<std::size_t> Release;
  // Where the bordered place must lie, where the case says.
  std::optional<Point> At;
};

Step Texture(int width, int height, std::optional<Point> at = std::nullopt) { return {width, height, {}, at}; }
Step Release(std::size_t step) { return {0, 0, step, {}}; }
std::vector<Step> Repeat(int count, int width, int height) {
  return std::vector<Step>(static_cast<std::size_t>(count), Texture(width, height));
}
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct PackCase {
  std::string Name;
  std::vector<Step> Steps;
  int UsedHeight = 0;  // rows down to the lowest place at the end
};

// Runs the steps, checking that every place lies on the page and apart from
// every other live place (borders included), and the places a case names.
void Pack(const PackCase& c) {
  SCOPED_TRACE(c.Name);
  PagePacker packer(Side);
  std::vector<std::optional<Rectangle>> places;
  for (std::size_t i = 0; i < c.Steps.size(); ++i) {
    const Step& step = c.Steps[i];
    if (step.Release) {
      packer.Release(*places[*step.Release]);
      places[*step.Release].reset();
      places.emplace_back();
      continue;
    }
    const std::optional<Rectangle> place = packer.Place(step.Width + 2, step.Height + 2);
    ASSERT_TRUE(place.has_value()) << "no room at step " << i;
    EXPECT_EQ(place->Width, step.Width + 2);
    EXPECT_EQ(place->Height, step.Height + 2);
    EXPECT_TRUE(place->X >= 0 && place->Y >= 0 && place->Right() <= Side && place->Bottom() <= Side) << "step " << i;
    if (step.At) {
      EXPECT_EQ((Point{place->X, place->Y}), *step.At) << "step " << i;
    }
    for (std::size_t j = 0; j < places.size(); ++j) {
      if (places[j]) {
        EXPECT_FALSE(Overlap(*place, *places[j])) << "steps " << j << " and " << i;
      }
    }
    places.push_back(place);
  }
  EXPECT_EQ(packer.UsedHeight(), c.UsedHeight);
}

TEST(PagePacker, PlacesStayTowardTheTopApartAndComeBack) {
  const PackCase cases[] = {
      // Three glyph atlases, skin images and a heap of small art (about 710
      // rows' worth of texels): all of it above row 1024, so that its page
      // need not grow past 1024 rows.
      {"atlases, skin and art",
       Join({Repeat(3, 512, 512), {Texture(506, 250)}, Repeat(12, 160, 40), Repeat(40, 96, 96), Repeat(60, 26, 34)}),
       1004},
      // Within the first 256 rows the leftmost place comes first, so short
      // textures fill the column below a taller one before going right.
      {"the first rows fill from the left",
       {Texture(1, 1, Point{0, 0}), Texture(64, 32, Point{0, 3}), Texture(97, 61, Point{0, 37}),
        Texture(200, 200, Point{99, 0})},
       202},
      // The rows a page has now are used before it grows: under a full row,
      // then in the gap at its end; a taller texture goes where it needs the
      // fewest rows.
      {"rows in use first",
       Join({Repeat(4, 500, 200),
             {Texture(40, 40, Point{0, 202}), Texture(38, 250, Point{2008, 0}), Texture(300, 300, Point{42, 202})}}),
       504},
      // A released place is taken again by a texture of its size ...
      {"a freed place is reused",
       {Texture(510, 510, Point{0, 0}), Texture(510, 510, Point{512, 0}), Release(0), Texture(510, 510, Point{0, 0})},
       512},
      // ... and places freed side by side join into one that a wider texture takes.
      {"freed neighbours join",
       {Texture(510, 254, Point{0, 0}), Texture(510, 254, Point{512, 0}), Texture(510, 254, Point{1024, 0}),
        Texture(510, 254, Point{1536, 0}), Release(0), Release(1), Texture(1022, 254, Point{0, 0})},
       256},
      // Freed above and below: the texture that follows goes to the top.
      {"freed rows above are taken first",
       Join({Repeat(8, 510, 254), {Release(0), Release(4), Texture(510, 510, Point{0, 0})}}), 512},
      // The whole square, exactly.
      {"a full page", Repeat(16, 510, 510), 2048},
  };
  for (const PackCase& c : cases) Pack(c);
}

TEST(PagePacker, NoPlaceWhereNothingFits) {
  PagePacker packer(Side);
  EXPECT_FALSE(packer.Place(Side + 1, 4).has_value()) << "wider than the page";
  EXPECT_FALSE(packer.Place(4, 0).has_value()) << "empty";
  std::vector<Rectangle> quarters;
  for (int i = 0; i < 4; ++i) quarters.push_back(*packer.Place(Side / 2, Side / 2));
  EXPECT_FALSE(packer.Place(1, 1).has_value()) << "a full page";
  packer.Release(quarters[2]);
  const std::optional<Rectangle> again = packer.Place(Side / 2, 3);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ((Point{again->X, again->Y}), (Point{quarters[2].X, quarters[2].Y}));
  EXPECT_FALSE(packer.Place(Side / 2 + 1, 1).has_value()) << "only the released quarter is free";
  EXPECT_EQ(packer.UsedHeight(), Side);
}

// On a real device a page grows only to the rows its places reach: the
// texels it holds are those of the packer's rows, rounded up to the page
// heights (powers of two).
class PageGrowth : public Testing::RealDeviceTest {};

TEST_F(PageGrowth, APageGrowsOnlyAsFarAsItsPlacesReach) {
  Open(64, 64);
  if (IsSkipped()) return;
  canvas.reset();
  ASSERT_EQ(device->PageCount(), 0u);
  const std::pair<int, int> sizes[] = {{512, 512}, {512, 512}, {300, 200}, {200, 300}, {512, 400}, {96, 96},
                                       {96, 96},   {160, 40},  {40, 160},  {512, 100}, {7, 300}};
  PagePacker packer(Side);
  std::vector<std::unique_ptr<Texture2D>> textures;
  for (const auto& [w, h] : sizes) {
    textures.push_back(device->CreateTexture(w, h));
    packer.Place(w + 2, h + 2);
  }
  int rows = 256;
  while (rows < packer.UsedHeight()) rows *= 2;
  EXPECT_EQ(rows, 1024) << "the set needs more than 512 rows and fits in 1024";
  EXPECT_EQ(device->PageCount(), 1u);
  EXPECT_EQ(device->PageTexels(), static_cast<std::size_t>(Side) * static_cast<std::size_t>(rows));
}

}  // namespace
}  // namespace Quorvane::Engine
