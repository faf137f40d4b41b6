// The program itself, started as a child process under SDL's offscreen video
// driver with its data folders in a scratch directory.
//
//   --tab WELCOME --screenshot --exit-after-frame   the sign-in backdrop, then exit
//   no WELCOME, no company state                    no screenshot, no script step, no exit
//   --presentation-test                             a magenta back buffer, the direct frame log
//   a plain http server elsewhere                   refused at start with a clear message
//   --update-preview MODE                           the update screen of each updater state
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Outcome {
  bool TimedOut = false;
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

using Brindlemoor::Testing::DecodePngFile;
using Brindlemoor::Testing::ReadAll;

class Program : public ::testing::Test {
 protected:
  // Runs the program with these arguments; kills it (this child only) after
  // `seconds` when it has not ended by then.
  Outcome Run(const std::vector<std::string>& arguments, double seconds) {
    program.Launch(arguments);
    Outcome outcome;
    const int code = program.Finish(seconds);
    outcome.TimedOut = code == -1;
    if (outcome.TimedOut) {
      program.Kill();
    } else {
      outcome.ExitCode = code;
    }
    outcome.Out = program.Out();
    outcome.Err = program.Err();
    return outcome;
  }

  // Skips the test where this machine cannot give the program an OpenGL renderer.
  void SkipWithoutOpenGl(const Outcome& o) {
    if (o.ExitCode == 1 && (o.Err.find("OpenGL") != std::string::npos || o.Err.find("renderer") != std::string::npos)) {
      GTEST_SKIP() << "no OpenGL renderer here: " << o.Err;
    }
  }

  Brindlemoor::Testing::ScratchFolder dir;
  Brindlemoor::Testing::ProgramRun program{dir};
};

struct Rgb {
  int R, G, B;
};

Rgb PixelAt(const Quorvane::Engine::DecodedImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.Width + x) * 4;
  return {image.Pixels[at], image.Pixels[at + 1], image.Pixels[at + 2]};
}

MATCHER_P2(NearColour, expected, tolerance, "") {
  return std::abs(arg.R - expected.R) <= tolerance && std::abs(arg.G - expected.G) <= tolerance &&
         std::abs(arg.B - expected.B) <= tolerance;
}

void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.R << ", " << c.G << ", " << c.B << ")"; }

TEST_F(Program, WelcomeScreenshotShowsTheSignInBackdropAndLogsFrames) {
  const fs::path shot = dir / "shots" / "welcome.png";
  const fs::path back = dir / "shots" / "backbuffer.png";
  const fs::path log = dir / "logs" / "frames.log";
  fs::create_directories(dir / "shots");
  const Outcome o = Run({"--tab", "WELCOME", "--screenshot", shot.string(), "--backbuffer-screenshot", back.string(),
                         "--frame-log", log.string(), "--exit-after-frame"},
                        60);
  SkipWithoutOpenGl(o);
  ASSERT_FALSE(o.TimedOut) << o.Err;
  ASSERT_EQ(o.ExitCode, 0) << o.Err;

  for (const fs::path& file : {shot, back}) {
    const auto image = DecodePngFile(file);
    ASSERT_EQ(image.Width, 1360) << file;
    ASSERT_EQ(image.Height, 860) << file;
    // The veil's darkest bands at the top and at the very bottom (below the
    // field's last row of tiles, which may reach a tile beyond the field band);
    // the field under its lightest band (0.5 at y 473) shows its ground,
    // whatever of its masks had arrived by then.
    const auto dark = [](Rgb c) { return c.R <= 20 && c.G <= 20 && c.B <= 20; };
    EXPECT_TRUE(dark(PixelAt(image, 20, 10))) << file;
    EXPECT_TRUE(dark(PixelAt(image, 40, 856))) << file;
    const Rgb field = PixelAt(image, 40, 473);
    EXPECT_GT(field.R + field.G + field.B, 60) << file;
    // The wordmark's fallback text in the accent colour (201, 168, 112).
    bool accent = false;
    for (int y = 140; y < 200 && !accent; ++y) {
      for (int x = 560; x < 800 && !accent; ++x) {
        const Rgb c = PixelAt(image, x, y);
        accent = std::abs(c.R - 201) <= 12 && std::abs(c.G - 168) <= 12 && std::abs(c.B - 112) <= 12;
      }
    }
    EXPECT_TRUE(accent) << file;
  }

  const std::string text = ReadAll(log);
  ASSERT_FALSE(text.empty());
  EXPECT_THAT(text, ::testing::StartsWith(R"({"frame":1,"elapsedSeconds":)"));
  EXPECT_THAT(text, ::testing::EndsWith("}\r\n"));
  EXPECT_THAT(text, HasSubstr(R"("canvasEnded":true,"directBackbuffer":false,)"));
  EXPECT_THAT(text, HasSubstr(R"("apartment":"STA","viewport":{"x":0,"y":0,"width":1360,"height":860},)"));
  EXPECT_THAT(text, HasSubstr(R"("backbuffer":{"width":1360,"height":860,"interval":)"));
  EXPECT_THAT(text, HasSubstr(R"("deviceStatus":"Normal")"));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("\n{")));  // one line: the shot came before frame 120
}

TEST_F(Program, SignInScreenWithoutWelcomeTakesNoShotAndRunsNoScript) {
  const fs::path shot = dir / "none.png";
  const Outcome o = Run({"--screenshot", shot.string(), "--exit-after-frame", "--input-script", "exit;shot:x.png"}, 4);
  SkipWithoutOpenGl(o);
  EXPECT_TRUE(o.TimedOut) << "the program ended by itself: " << o.ExitCode << " " << o.Err;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_THAT(o.Out, ::testing::Not(HasSubstr("input-script:")));
}

TEST_F(Program, PresentationTestClearsTheBackBufferMagenta) {
  const fs::path back = dir / "magenta.png";
  const fs::path log = dir / "frames.log";
  const Outcome o = Run({"--presentation-test", "--backbuffer-screenshot", back.string(), "--frame-log", log.string(),
                         "--exit-after-frame"},
                        60);
  SkipWithoutOpenGl(o);
  ASSERT_FALSE(o.TimedOut) << o.Err;
  ASSERT_EQ(o.ExitCode, 0) << o.Err;
  const auto image = DecodePngFile(back);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {680, 430}, {1359, 859}}) {
    EXPECT_THAT(PixelAt(image, x, y), NearColour(Rgb{250, 30, 150}, 0));
  }
  EXPECT_THAT(ReadAll(log), HasSubstr(R"("frame":1,)"));
  EXPECT_THAT(ReadAll(log), HasSubstr(R"("canvasEnded":false,"directBackbuffer":true,)"));
}

TEST_F(Program, PlainHttpToAnotherHostIsRefusedAtStart) {
  const Outcome o = Run({"--server", "http://play.example.org"}, 30);
  ASSERT_FALSE(o.TimedOut);
  EXPECT_EQ(o.ExitCode, 1);
  EXPECT_THAT(o.Err, HasSubstr("https://"));
}

}  // namespace

// The update screen of the real program for each preview state: the panel
// over the backdrop in every state but the check, the heading in the accent
// colour, or in the danger colour after a failure.
TEST_F(Program, UpdatePreviewShowsTheUpdateScreenForEachState) {
  struct Case {
    const char* mode;
    bool panel;
    Rgb heading;
  };
  const Rgb accent{201, 168, 112};
  const Rgb danger{214, 132, 116};
  const Case cases[] = {{"checking", false, accent}, {"download", true, accent}, {"verify", true, accent},
                        {"restart", true, accent},   {"folder", true, danger},   {"offline", true, danger}};
  std::optional<Rgb> backdrop;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const fs::path shot = dir / (std::string(c.mode) + ".png");
    const Outcome o = Run({"--update-preview", c.mode, "--screenshot", shot.string(), "--exit-after-frame"}, 60);
    SkipWithoutOpenGl(o);
    ASSERT_FALSE(o.TimedOut) << o.Err;
    ASSERT_EQ(o.ExitCode, 0) << o.Err;
    const auto image = DecodePngFile(shot);
    const Rgb inside = PixelAt(image, 270, 700);
    if (!backdrop) backdrop = inside;  // the check draws no panel
    const bool differs =
        std::abs(inside.R - backdrop->R) + std::abs(inside.G - backdrop->G) + std::abs(inside.B - backdrop->B) > 6;
    EXPECT_EQ(differs, c.panel);
    if (!c.panel) continue;
    bool heading = false;
    for (int y = 280; y < 296 && !heading; ++y) {
      for (int x = 298; x < 420 && !heading; ++x) {
        const Rgb p = PixelAt(image, x, y);
        heading =
            std::abs(p.R - c.heading.R) <= 14 && std::abs(p.G - c.heading.G) <= 14 && std::abs(p.B - c.heading.B) <= 14;
      }
    }
    EXPECT_TRUE(heading);
  }
}
