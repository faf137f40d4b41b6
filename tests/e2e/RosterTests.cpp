// The roster and the dossier's frame in the real program against the test
// server with the large company: the input script clicks a roster row, steps
// the section with E and the troop with PageDown; the screenshots show the
// selected row, the open section's tab and the next troop selected.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

// Mean absolute difference of the colour channels of two shots over a canvas rectangle.
double Difference(const Quorvane::Engine::DecodedImage& a, const Quorvane::Engine::DecodedImage& b, int x, int y, int w,
                  int h) {
  double sum = 0;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) {
      const std::size_t at = (static_cast<std::size_t>(row) * a.Width + col) * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.Pixels[at + c]) - int(b.Pixels[at + c]));
    }
  }
  return sum / (3.0 * w * h);
}

class Roster : public ProgramWithServer {
 protected:
  Roster() : ProgramWithServer(true) {}
};

TEST_F(Roster, ClickSelectsKeysStepSectionAndTroop) {
  const fs::path first = dir / "roster.png";
  const fs::path gear = dir / "gear.png";
  const fs::path next = dir / "next-troop.png";
  // Rows stand at game-area y 286 + 49 k, canvas y 166 + 49 k; the fourth row is k = 3.
  const std::string script = "shot:" + first.string() + ";click:150,330;press:E;shot:" + gear.string() +
                             ";press:PageDown;shot:" + next.string() + ";exit";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--tab", "PERSONNEL", "--input-script", script});
  const int code = program.Finish(110);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err() << program.Out();

  const auto before = DecodePngFile(first);
  const auto after = DecodePngFile(gear);
  const auto stepped = DecodePngFile(next);
  for (const auto* image : {&before, &after, &stepped}) {
    ASSERT_EQ(image->Width, 1360);
    ASSERT_EQ(image->Height, 860);
  }
  // Strips free of text: a row's left edge (x 41..50) and a tab's right end.
  const auto row = [](int k) { return std::array<int, 4>{41, 166 + 49 * k + 2, 10, 39}; };
  const auto tab = [](int i) { return std::array<int, 4>{353 + 128 * i + 100, 104, 16, 30}; };
  const auto changed = [](const auto& a, const auto& b, const std::array<int, 4>& r) {
    return Difference(a, b, r[0], r[1], r[2], r[3]);
  };
  // The click selected the fourth row; E opened GEAR and left PROFILE.
  EXPECT_GT(changed(before, after, row(3)), 4.0);
  EXPECT_LT(changed(before, after, row(2)), 1.0);
  EXPECT_GT(changed(before, after, tab(1)), 4.0);
  EXPECT_GT(changed(before, after, tab(0)), 4.0);
  EXPECT_LT(changed(before, after, tab(2)), 1.0);
  // PageDown moved the selection to the fifth row and kept the section.
  EXPECT_GT(changed(after, stepped, row(4)), 4.0);
  EXPECT_GT(changed(after, stepped, row(3)), 4.0);
  EXPECT_LT(changed(after, stepped, tab(1)), 1.0);
  // The roster sends no order.
  EXPECT_TRUE(server.Requests("POST", "/commands").empty());
}

}  // namespace
}  // namespace Brindlemoor::Testing
