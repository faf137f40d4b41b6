// The skin file, its failures and nine-slice frames.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace Quorvane::Engine {
namespace {

using Testing::MemoryAssetSource;
using Testing::RecordingCanvas;

// Puts the given JSON beside a few images held in memory. Their sizes differ, so a test can tell
// by width which one an entry loaded. No missing.png is added, which lets entries name an image
// that isn't there.
std::shared_ptr<MemoryAssetSource> SkinSource(const std::string& json) {
  auto source = std::make_shared<MemoryAssetSource>();
  source->Add("interface/skin.json", json);
  source->Add("interface/panel.png", Testing::SolidPng(96, 96, Color(10, 20, 30)));
  source->Add("interface/bar.png", Testing::SolidPng(16, 6, Color(10, 20, 30)));
  source->Add("interface/other.png", Testing::SolidPng(8, 8, Color(10, 20, 30)));
  // Starts like a PNG signature but goes on as plain text, so the file is found and then fails to
  // decode.
  source->Add("interface/broken.png", std::string("\x89PNG not really"));
  return source;
}

TEST(Skin, LoadsEntriesByIdWithoutTheFolderPrefix) {
  RecordingCanvas rc(SkinSource(R"({
    "palette": {"ink": "#fff"},
    "assets": [
      {"id": "interface/panel", "path": "panel.png", "sliceInsets": [12, 11, 10, 9, 99], "note": "x"},
      {"id": "interface/bar-health", "path": "bar.png"},
      {"id": "interface/odd", "path": "bar.png", "sliceInsets": 5},
      {"id": "interface/gone", "path": "missing.png", "sliceInsets": [1, 1, 1, 1]},
      {"id": "interface/lost", "path": "missing.png", "sliceInsets": [1, 2]},
      {"id": "interface/unread", "path": "broken.png", "sliceInsets": [1, 2, 3, "4"]},
      {"id": "interface/broken", "path": "broken.png"},
      {"id": "a/interface/b/interface/c", "path": "other.png"},
      {"id": "interface/twice", "path": "bar.png"},
      {"id": "interface/twice", "path": "panel.png", "sliceInsets": [4, 4, 4, 4]}
    ]})"));
  const auto& skin = rc.canvas.Skin;
  // Ten elements leave five entries: four are skipped for their images, and the two named
  // "interface/twice" share one id. This is an ASSERT because the lookups below throw when an id
  // is absent.
  ASSERT_EQ(skin.size(), 5u);
  const SkinAsset& panel = skin.at("panel");
  EXPECT_EQ(panel.Texture->Width(), 96);
  EXPECT_EQ(panel.Texture->Height(), 96);
  // Insets are read in the order left, top, right, bottom. The fifth number, 99, is ignored, as is
  // the unknown "note" key.
  EXPECT_EQ((std::array{panel.Left, panel.Top, panel.Right, panel.Bottom}), (std::array{12, 11, 10, 9}));
  const SkinAsset& bar = skin.at("bar-health");
  EXPECT_EQ((std::array{bar.Left, bar.Top, bar.Right, bar.Bottom}), (std::array{0, 0, 0, 0}));
  EXPECT_EQ(skin.at("odd").Left, 0);      // insets that are not an array count as none
  EXPECT_FALSE(skin.contains("gone"));    // a missing image leaves the id absent
  EXPECT_FALSE(skin.contains("broken"));  // and so does one that does not decode
  // Such an entry is skipped before its insets are read: bad insets there are no error.
  EXPECT_FALSE(skin.contains("lost"));
  EXPECT_FALSE(skin.contains("unread"));
  // The prefix is removed wherever it occurs, not only at the start: "a/interface/b/interface/c"
  // becomes "a/b/c".
  EXPECT_TRUE(skin.contains("a/b/c"));
  EXPECT_EQ(skin.at("twice").Texture->Width(), 96);  // the later element replaces the earlier
  EXPECT_EQ(skin.at("twice").Left, 4);
  // The skin image is premultiplied at its natural size.
  std::vector<Color> texels;
  panel.Texture->GetData(texels);
  EXPECT_EQ(texels[0], Color(10, 20, 30));
}

// An absent skin file gives an empty skin and a working canvas, whereas a file that is present but
// malformed makes the constructor throw, as the next test checks.
TEST(Skin, AMissingSkinFileIsNoError) {
  auto source = std::make_shared<MemoryAssetSource>();
  RecordingCanvas rc(source);
  EXPECT_NE(rc.canvas.Art, nullptr);
  EXPECT_TRUE(rc.canvas.Skin.empty());
  EXPECT_EQ(rc.canvas.Regular, nullptr);  // no font files either
}

TEST(Skin, AFileThatCannotBeReadFailsConstruction) {
  // The cases go from broken JSON through a wrong overall shape to bad single fields. Those with
  // bad insets name panel.png, which does load, because insets are read only once the image is
  // there. A list needs at least four whole numbers that fit an int; 3000000000 is above
  // 2147483647.
  const char* bad[] = {
      "not json",
      R"({"assets": [)",
      R"([{"id": "x", "path": "panel.png"}])",
      R"({"other": []})",
      R"({"assets": {"id": "x"}})",
      R"({"assets": [3]})",
      R"({"assets": [{"path": "panel.png"}]})",
      R"({"assets": [{"id": "x"}]})",
      R"({"assets": [{"id": 7, "path": "panel.png"}]})",
      R"({"assets": [{"id": null, "path": "panel.png"}]})",
      R"({"assets": [{"id": "x", "path": "panel.png", "sliceInsets": [1, 2, 3]}]})",
      R"({"assets": [{"id": "x", "path": "panel.png", "sliceInsets": [1, 2, 3, 4.5]}]})",
      R"({"assets": [{"id": "x", "path": "panel.png", "sliceInsets": [1, 2, 3, "4"]}]})",
      R"({"assets": [{"id": "x", "path": "panel.png", "sliceInsets": [1, 2, 3, 3000000000]}]})",
      "{\"assets\": [{\"id\": \"\xff\", \"path\": \"panel.png\"}]}",  // not UTF-8
  };
  for (const char* json : bad) {
    RecordingGraphicsDevice device;
    EXPECT_THROW(PixelCanvas(device, SkinSource(json), false), std::runtime_error) << json;
  }
}

TEST(Skin, TheGeneratedSkinHoldsEveryEntryTheWidgetsDraw) {
  RecordingCanvas rc(Testing::ShippedArt());
  struct Entry {
    const char* id;
    int width, height, left, top, right, bottom;
  };
  // Each row gives the image's size, then its left, top, right and bottom insets. With 12 on every
  // side a 96 x 40 header keeps a centre of 72 x 16 to stretch. The divider and the bar track have
  // no top or bottom insets, so they are sliced only across their width, and the two bar fills are
  // not sliced at all.
  const Entry entries[] = {
      {"panel", 96, 96, 12, 12, 12, 12},
      {"panel-raised", 96, 96, 12, 12, 12, 12},
      {"header", 96, 40, 12, 12, 12, 12},
      {"command-bar", 96, 64, 12, 12, 12, 12},
      {"button-idle", 160, 40, 12, 12, 12, 12},
      {"button-hover", 160, 40, 12, 12, 12, 12},
      {"button-pressed", 160, 40, 12, 12, 12, 12},
      {"button-selected", 160, 40, 12, 12, 12, 12},
      {"button-disabled", 160, 40, 12, 12, 12, 12},
      {"button-danger", 160, 40, 12, 12, 12, 12},
      {"tab-idle", 160, 40, 12, 12, 12, 12},
      {"tab-hover", 160, 40, 12, 12, 12, 12},
      {"tab-selected", 160, 40, 12, 12, 12, 12},
      {"divider", 96, 12, 6, 0, 6, 0},
      {"bar-track", 96, 12, 4, 0, 4, 0},
      {"bar-health", 16, 6, 0, 0, 0, 0},
      {"bar-progress", 16, 6, 0, 0, 0, 0},
  };
  for (const Entry& e : entries) {
    // Stops at the first missing entry, since the lookup below would throw, and names the art
    // folder that was searched.
    ASSERT_TRUE(rc.canvas.Skin.contains(e.id)) << e.id << " in " << Testing::ArtFolder();
    const SkinAsset& a = rc.canvas.Skin.at(e.id);
    EXPECT_EQ((std::array{a.Texture->Width(), a.Texture->Height(), a.Left, a.Top, a.Right, a.Bottom}),
              (std::array{e.width, e.height, e.left, e.top, e.right, e.bottom}))
        << e.id;
  }
}

// Draws frames from two entries: "panel", 96 x 96 with insets of 12, and "whole", 16 x 6 without
// any.
class NineSlice : public ::testing::Test {
 protected:
  NineSlice()
      : rc(SkinSource(R"({"assets": [{"id": "panel", "path": "panel.png", "sliceInsets": [12, 12, 12, 12]},
                                     {"id": "whole", "path": "bar.png"}]})")) {}
  // Draws one frame and returns a destination and source rectangle for each quad, in drawing
  // order. Only sprites that use the entry's own texture are counted, and each must carry the tint
  // passed to Frame.
  std::vector<std::pair<Rectangle, Rectangle>> Cells(const std::string& id, Rectangle r) {
    bool drawn = false;
    rc.Frame([&] {
      // The offset moves the drawing down by 100, so the expected destinations below have a y 100
      // greater than the rectangle asked for.
      rc.canvas.Offset = {0, 100};
      drawn = rc.canvas.Frame(id, r, Color(200, 200, 200, 200));
    });
    EXPECT_TRUE(drawn);
    std::vector<std::pair<Rectangle, Rectangle>> cells;
    for (const SpriteItem& s : rc.SpritesOf(rc.canvas.Skin.at(id).Texture)) {
      EXPECT_EQ(s.Tint, Color(200, 200, 200, 200));
      cells.emplace_back(Testing::Dest(s), s.Source);
    }
    return cells;
  }
  RecordingCanvas rc;
};

TEST_F(NineSlice, CornersKeepTheirSizeEdgesAndCentreStretch) {
  const auto cells = Cells("panel", {10, 20, 200, 100});
  // Cells come row by row, left to right. Across, the 200 pixels less two corners of 12 leave 176
  // for the middle, and the right column starts at 10 + 200 - 12 = 198. Down, 100 - 24 = 76 is
  // left and the bottom row starts at 120 + 100 - 12 = 208. In the 96-pixel image the middle is 72
  // wide and the far corners start at 84.
  const std::vector<std::pair<Rectangle, Rectangle>> expected = {
      {{10, 120, 12, 12}, {0, 0, 12, 12}},    {{22, 120, 176, 12}, {12, 0, 72, 12}},
      {{198, 120, 12, 12}, {84, 0, 12, 12}},  {{10, 132, 12, 76}, {0, 12, 12, 72}},
      {{22, 132, 176, 76}, {12, 12, 72, 72}}, {{198, 132, 12, 76}, {84, 12, 12, 72}},
      {{10, 208, 12, 12}, {0, 84, 12, 12}},   {{22, 208, 176, 12}, {12, 84, 72, 12}},
      {{198, 208, 12, 12}, {84, 84, 12, 12}},
  };
  EXPECT_EQ(cells, expected);
}

TEST_F(NineSlice, ASmallRectangleShrinksTheCornersAndDropsTheRest) {
  const auto cells = Cells("panel", {0, 0, 20, 20});
  // Two corners of 12 need 24 pixels but only 20 are there, so each is drawn at 10 while its
  // source stays 12 x 12. That leaves 20 - 10 - 10 = 0 for the edges and the centre, and those
  // five cells are not drawn.
  const std::vector<std::pair<Rectangle, Rectangle>> expected = {
      {{0, 100, 10, 10}, {0, 0, 12, 12}},
      {{10, 100, 10, 10}, {84, 0, 12, 12}},
      {{0, 110, 10, 10}, {0, 84, 12, 12}},
      {{10, 110, 10, 10}, {84, 84, 12, 12}},
  };
  EXPECT_EQ(cells, expected);
}

TEST_F(NineSlice, AnEntryWithoutInsetsStretchesWhole) {
  const auto cells = Cells("whole", {5, 5, 300, 3});
  // Without insets there is a single quad that takes the whole 16 x 6 image, here widened to 300
  // and squeezed to 3 high.
  const std::vector<std::pair<Rectangle, Rectangle>> expected = {{{5, 105, 300, 3}, {0, 0, 16, 6}}};
  EXPECT_EQ(cells, expected);
}

TEST_F(NineSlice, AnUnknownIdDrawsNothing) {
  // Starts as true so that the check below passes only if Frame really returned false; Cells
  // starts from false for the opposite reason.
  bool drawn = true;
  rc.Frame([&] { drawn = rc.canvas.Frame("nothing", {0, 0, 50, 50}); });
  EXPECT_FALSE(drawn);
  // No plain rectangle is drawn in place of the unknown entry either.
  EXPECT_TRUE(rc.Fills().empty());
}

}  // namespace
}  // namespace Quorvane::Engine
