// The art folder on disk and the field camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Quorvane.Engine/Camera2D.h"
#include "Quorvane.Engine/DirectoryAssetSource.h"

namespace Quorvane::Engine {
namespace {

// Checks that an asset source rooted at one folder serves plain files inside it and refuses paths
// that lead out, and that the camera maps world points to screen points. Each folder test gets its
// own temporary tree, with a file under the served folder and another beside it, so a path that
// climbs out has a real target to reach. The camera test uses no files.
class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("quorvane-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "art" / "interface");
    std::ofstream(root / "art" / "interface" / "skin.json") << content;
    std::ofstream(root / "secret.txt") << "outside";
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  std::string content = std::string(10000, 'x') + "end";
};

TEST_F(Folder, ExistsOnlyForFilesInsideTheFolder) {
  DirectoryAssetSource source((root / "art").string());
  EXPECT_TRUE(source.Exists("interface/skin.json"));
  EXPECT_FALSE(source.Exists("interface"));  // a folder is not a file
  EXPECT_FALSE(source.Exists("interface/none.json"));
  // Giving the length 3 keeps the zero byte inside the last string; without it the text would end
  // at "a".
  for (const std::string& unsafe :
       std::vector<std::string>{"../secret.txt", "interface/../../secret.txt", "..", "/etc/hostname",
                                (root / "secret.txt").string(), std::string(""), std::string("a\0b", 3)}) {
    EXPECT_FALSE(source.Exists(unsafe)) << unsafe;
    EXPECT_THROW(source.Open(unsafe), std::invalid_argument) << unsafe;
  }
  EXPECT_TRUE(DirectoryAssetSource::IsSafeRelativePath("a/..b/c.."));  // only whole ".." segments are refused
}

TEST_F(Folder, TwoStreamsOnOneFileBothReadItInFull) {
  DirectoryAssetSource source((root / "art").string());
  // Both streams are open before either is read, so a read position shared between them would show
  // as missing text.
  auto first = source.Open("interface/skin.json");
  auto second = source.Open("interface/skin.json");
  const auto a = ReadAll(*first);
  const auto b = ReadAll(*second);
  EXPECT_EQ(std::string(a.begin(), a.end()), content);
  EXPECT_EQ(std::string(b.begin(), b.end()), content);
}

TEST_F(Folder, OpeningWhatIsNotThereThrows) {
  DirectoryAssetSource source((root / "art").string());
  // These paths are well formed, so the error is system_error, not the invalid_argument of a
  // refused path.
  EXPECT_THROW(source.Open("interface/none.json"), std::system_error);
  EXPECT_THROW(source.Open("interface"), std::system_error);
}

TEST(Camera, TransformScalesAboutTheOrigin) {
  Camera2D camera;
  EXPECT_EQ(camera.Zoom, 1.0f);
  EXPECT_EQ(camera.Transform({12, -7}, {100, 200}), (Vector2{112, 193}));
  camera.Zoom = 0.5f;
  camera.Position = {300, 40};
  // x is (400 - 300) x 0.5 + 680 = 730, and y is (40 - 40) x 0.5 + 538 = 538.
  EXPECT_EQ(camera.Transform({400, 40}, {680, 538}), (Vector2{730, 538}));
  EXPECT_EQ(camera.Transform({300, 20}, {0, 0}), (Vector2{0, -10}));
}

}  // namespace
}  // namespace Quorvane::Engine
