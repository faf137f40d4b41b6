// The field guide's highlight in the real program against the test server: a
// new company's guide asks for a step on PROFILE. After GOT IT on the
// briefing, the highlight's brackets stand around the command bar's COMPANY
// tab where the command bar drew it; once PROFILE is open they are gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

class GuideHighlight : public ProgramWithServer {};

// The red minus the blue of a pixel: the highlight's gold stands out by it
// against the dark command bar.
int Warmth(const Quorvane::Engine::DecodedImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + x) * 4;
  return int(image.Pixels[at]) - int(image.Pixels[at + 2]);
}

TEST_F(GuideHighlight, BracketsTheTabTheStepNeeds) {
  const fs::path field = dir / "guide-field.png";
  const fs::path profile = dir / "guide-profile.png";
  // GOT IT on the briefing, two frames for the highlight to find the tab,
  // then the COMPANY tab itself.
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--input-script",
                  "click:670,596;pause;pause;shot:" + field.string() +
                      ";click:400,800;pause;pause;shot:" + profile.string() + ";exit"});
  const int code = program.Finish(110);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  const auto onField = DecodePngFile(field);
  const auto onProfile = DecodePngFile(profile);
  ASSERT_EQ(onField.Width, 1360);
  ASSERT_EQ(onProfile.Width, 1360);
  // The COMPANY tab is at (286, 784); the brackets' top arms run 6 and 7 px
  // above it, from its left edge less 6 and 7.
  for (const int y : {777, 778}) {
    for (const int x : {282, 285, 288}) {
      EXPECT_GT(Warmth(onField, x, y), 50) << x << "," << y;
      EXPECT_LT(Warmth(onProfile, x, y), 30) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
