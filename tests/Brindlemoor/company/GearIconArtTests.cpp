// Every equipment template, every resource and every technique has its icon in
// the built art folder, no two techniques look alike, and the credits file
// names each icon and its author.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/GameContent.h"

namespace Brindlemoor {
namespace {

const std::filesystem::path ArtFolder = std::filesystem::path(QUORVANE_BINARY_DIR) / "art";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> IconPaths() {
  std::vector<std::string> paths;
  for (const auto& [id, tmpl] : Quorvane::Content::EquipmentContent::Templates())
    paths.push_back("equipment/" + id + ".png");
  for (const auto& [resource, weight] : Quorvane::Content::GameContent::ResourceWeights())
    paths.push_back("resources/" + resource + ".png");
  return paths;
}

std::vector<std::string> TechniquePaths() {
  std::vector<std::string> paths;
  for (const auto& [id, ability] : Quorvane::Content::AbilityContent::Abilities())
    paths.push_back("abilities/" + id + ".png");
  return paths;
}

// The PNG at path, checked to be one rendered at 128 pixels high (the IHDR height).
std::string IconPng(const std::string& path) {
  const std::string png = ReadAll(ArtFolder / path);
  EXPECT_GE(png.size(), 24u) << path;
  if (png.size() < 24) return png;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << path;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
  EXPECT_EQ(byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23), 128u) << path;
  return png;
}

TEST(GearIconArtTest, EveryTemplateAndResourceHasAnIcon) {
  const std::vector<std::string> paths = IconPaths();
  ASSERT_EQ(paths.size(), 19u + 5u);
  for (const std::string& path : paths) IconPng(path);
}

TEST(GearIconArtTest, EveryTechniqueHasAnIconOfItsOwn) {
  // Two techniques that share a source icon are drawn in different inks, so
  // no two of their pictures are the same bytes.
  std::map<std::string, std::string> byPicture;
  for (const std::string& path : TechniquePaths()) {
    const std::string png = IconPng(path);
    const auto [other, fresh] = byPicture.emplace(png, path);
    EXPECT_TRUE(fresh) << path << " looks exactly like " << other->second;
  }
}

TEST(GearIconArtTest, CreditsNameEachIconAndItsAuthor) {
  const std::string credits = ReadAll(ArtFolder / "credits/icons.txt");
  ASSERT_FALSE(credits.empty());
  EXPECT_NE(credits.find("CC BY 3.0"), std::string::npos);
  std::vector<std::string> paths = IconPaths();
  for (const std::string& path : TechniquePaths()) paths.push_back(path);
  for (const std::string& path : paths) {
    const std::size_t line = credits.find("\n" + path + ": \"");
    ASSERT_NE(line, std::string::npos) << path;
    const std::string row = credits.substr(line + 1, credits.find('\n', line + 1) - line - 1);
    EXPECT_NE(row.find("\" by GameIcons, CC BY 3.0"), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace Brindlemoor
