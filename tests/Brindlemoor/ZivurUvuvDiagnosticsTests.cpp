// Diagnostics: the input script's parsing, gating, echo and steps with a
// company state handed in directly; the frame log's lines; the screenshots'
// conditions.
#include <unistd.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Keys;
using Quorvane::Engine::Point;
using ::testing::HasSubstr;

// The parser splits and drops empty parts but trims nothing: " " counts as a step and "
// shot:a.png" keeps its leading space. Trimming happens later, when a step runs.
TEST(InputScript, StepsAreSplitAtSemicolonsWithEmptyPartsDropped) {
  EXPECT_EQ(ParseInputScript("click:10,20;;exit"), (std::deque<std::string>{"click:10,20", "exit"}));
  EXPECT_EQ(ParseInputScript(";; ; shot:a.png;"), (std::deque<std::string>{" ", " shot:a.png"}));
  EXPECT_TRUE(ParseInputScript("").empty());
}

// Calls RunInputScript directly, without Update or Draw, so whatever a step puts on the canvas or
// the camera is still there for the test to inspect. The echo goes to standard output, which is
// captured around the whole list of times.
class Script : public GameTest {
 protected:
  // Runs the script at these game times; returns what it echoed.
  std::string RunAt(std::initializer_list<double> times) {
    ::testing::internal::CaptureStdout();
    for (double t : times) {
      game->Now = t;
      game->RunInputScript();
    }
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(Script, RunsOnlyInTheGameFromTwoSecondsOnTwoSecondsApart) {
  ZivurUvuv& g = Make({"--input-script", "press:Tab;;  exit  "});
  // No company state (sign-in screen): nothing runs, however late.
  EXPECT_EQ(RunAt({1.0, 2.5, 9.0}), "");
  // The two steps stay queued while there is no state; waiting neither runs nor discards them.
  EXPECT_EQ(g.InputScript.size(), 2u);

  g.State = StateWithTroops({});
  EXPECT_EQ(RunAt({9.5}), "input-script: press:Tab\n");
  // The gap counts from the moment the last step ran, not from a fixed schedule: it ran at 9.5, so
  // the next is due at 9.5 + 2 = 11.5 and 11.4 is still too early.
  EXPECT_EQ(RunAt({10.0, 11.4}), "");
  EXPECT_FALSE(g.ExitRequested);
  EXPECT_EQ(RunAt({11.5}), "input-script: exit\n");  // trimmed before the echo
  EXPECT_TRUE(g.ExitRequested);
  EXPECT_EQ(RunAt({20.0}), "");
}

TEST_F(Script, FirstStepWaitsForTwoSecondsOfGameTime) {
  ZivurUvuv& g = Make({"--input-script", "zoom:1.2"});
  g.State = StateWithTroops({});
  EXPECT_EQ(RunAt({0.5, 1.99}), "");
  EXPECT_EQ(RunAt({2.0}), "input-script: zoom:1.2\n");
  EXPECT_FLOAT_EQ(g.Camera.Zoom, 1.2f);
}

TEST_F(Script, StepsDriveTheCanvasAndTheCamera) {
  ZivurUvuv& g = Make({"--input-script",
                       "click:640,410;zoom:9;zoom:0.1;center:500,40;drag:700,300,-5,3,4;shot:out/a.png;"
                       "type:hi;press:escape;wiggle:1"});
  g.State = StateWithTroops({});
  Quorvane::Engine::PixelCanvas& c = *g.Canvas;
  double t = 2;
  // Advances by exactly the two-second gap, so one call runs one step of the script, in order. The
  // echo is thrown away here.
  auto step = [&] { RunAt({t}), t += 2; };

  step();
  EXPECT_TRUE(c.ClickPending);
  EXPECT_EQ(c.ClickPoint, (Point{640, 410}));
  EXPECT_EQ(c.Pointer, (Point{640, 410}));
  step();
  // Zoom is clamped to 0.5..1.7, so 9 becomes 1.7 and the following 0.1 becomes 0.5.
  EXPECT_EQ(g.Camera.Zoom, 1.7f);
  step();
  EXPECT_EQ(g.Camera.Zoom, 0.5f);
  step();
  // For center:500,40 the X position is 1240 - 500 - 680 = 60. The zoom is 0.5 at this point and
  // does not enter the result. Y adds the bend at 500 to the given 40 before 538 is taken off.
  EXPECT_FLOAT_EQ(g.Camera.Position.X, 1240.0f - 500.0f - 680.0f);
  EXPECT_FLOAT_EQ(g.Camera.Position.Y, 40.0f + ZivurUvuv::Bend(500.0f) - 538.0f);
  step();
  // The drag's five numbers are the start point (700, 300), the movement (-5, 3) and the number of
  // frames, 4.
  EXPECT_EQ(c.Pointer, (Point{700, 300}));
  EXPECT_EQ(c.DragStep, (Point{-5, 3}));
  EXPECT_EQ(c.DragFrames, 4);
  EXPECT_TRUE(c.DragStarted);
  step();
  EXPECT_EQ(g.ScriptShot, "out/a.png");
  step();  // the chat input is closed: the characters are dropped
  EXPECT_EQ(g.Chat->ChatInput, "");
  step();
  EXPECT_TRUE(c.ScriptPressed.contains(Keys::Escape));
  EXPECT_EQ(RunAt({t}), "input-script: wiggle:1\n");  // unknown: only echoed
}

// The key goes down at 2.0 and is due up at 2.0 + 1.5 = 3.5, half a second before the next step
// may run at 4.0. Release therefore has to be checked on each call, not only when a step is taken.
TEST_F(Script, HoldReleasesOnItsOwnTimeNotTheNextStep) {
  ZivurUvuv& g = Make({"--input-script", "hold:E,1.5;hold:65,10"});
  g.State = StateWithTroops({});
  Quorvane::Engine::PixelCanvas& c = *g.Canvas;
  RunAt({2.0});
  EXPECT_TRUE(c.ScriptHeld.contains(Keys::E));
  // Cleared by hand to stand for a window without focus. It has to be true again by the release,
  // though no new step has run in between.
  c.Active = false;
  RunAt({3.4});
  EXPECT_TRUE(c.ScriptHeld.contains(Keys::E));
  RunAt({3.5});
  EXPECT_FALSE(c.ScriptHeld.contains(Keys::E));
  EXPECT_TRUE(c.Active);
  RunAt({4.0});
  EXPECT_TRUE(c.ScriptHeld.contains(Keys::A));  // a key by its number
}

TEST_F(Script, ClickOnACommandBarTabSwitchesTabsInTheFrame) {
  ZivurUvuv& g = Make({"--input-script", "click:30,800", "--no-guide"});
  g.State = StateWithTroops({});
  g.ForceActive = true;
  Frame(2.0);
  EXPECT_EQ(g.Tab, GameTab::Defense);  // the first tab is FIELD
  // The queue is replaced directly; the next frame is at 4.0 because the click at 2.0 started a
  // new two-second wait.
  g.InputScript = {"click:300,800"};
  Frame(4.0);
  EXPECT_EQ(g.Tab, GameTab::Personnel);
}

TEST_F(Script, ClickSurvivesTwoUpdatesBeforeItsDraw) {
  // The window is not active (as under the offscreen driver): each input
  // refresh drops a pending click, but a scripted one waits for its frame.
  ZivurUvuv& g = Make({"--input-script", "click:300,800", "--no-guide"});
  g.State = StateWithTroops({});
  Quorvane::Engine::GameTime time;
  time.ElapsedSeconds = 1.0 / 60.0;
  time.TotalSeconds = 2.0;
  g.Update(time);
  time.TotalSeconds += 1.0 / 60.0;
  g.Update(time);
  g.Draw(time);
  EXPECT_EQ(g.Tab, GameTab::Personnel);
  EXPECT_FALSE(g.ScriptClick);
  // Moved off Personnel so that a second delivery of the same click would show as a change of tab.
  g.Tab = GameTab::Defense;
  time.TotalSeconds += 1.0 / 60.0;
  g.Update(time);
  g.Draw(time);
  EXPECT_EQ(g.Tab, GameTab::Defense);  // clicked once only
}

TEST_F(Script, TypedTextGoesToTheOpenChatInput) {
  ZivurUvuv& g = Make({"--input-script", "type:Hold the línea;type:!"});
  g.State = StateWithTroops({});
  g.Chat->ChatOpen = g.Chat->ChatTyping = true;
  RunAt({2});
  EXPECT_EQ(g.Chat->ChatInput, "Hold the línea");
  // With the input closed the second step is still used up, but its "!" is not added to the draft.
  g.Chat->ChatOpen = g.Chat->ChatTyping = false;
  RunAt({4});
  EXPECT_EQ(g.Chat->ChatInput, "Hold the línea");
}

TEST_F(Script, UnreadableStepIsReportedAndTheScriptGoesOn) {
  ZivurUvuv& g = Make({"--input-script", "zoom:lots;hold:NoSuchKey,1;click:1;click:a,b;zoom:1.5"});
  g.State = StateWithTroops({});
  ::testing::internal::CaptureStderr();
  // A bad step takes its two-second turn like a good one, so four calls use up the four bad steps
  // and zoom:1.5 comes at 10.
  RunAt({2, 4, 6, 8});
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(errors, HasSubstr("zoom:lots"));
  EXPECT_THAT(errors, HasSubstr("hold:NoSuchKey,1"));
  EXPECT_THAT(errors, HasSubstr("click:a,b"));
  EXPECT_THAT(errors, ::testing::Not(HasSubstr("click:1\n")));  // wrong part count: silently ignored
  EXPECT_FALSE(g.Canvas->ClickPending);
  // Still the starting zoom: the failed zoom:lots changed nothing.
  EXPECT_FLOAT_EQ(g.Camera.Zoom, 0.6f);
  RunAt({10});
  EXPECT_FLOAT_EQ(g.Camera.Zoom, 1.5f);
}

// --- Frame log -------------------------------------------------------------------

std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode, because the tests compare CR LF endings and exact byte counts.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class FrameLog : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // One folder per test and process: two runs of the suite may share the machine.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("framelog-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The log is appended to, so a file left over from an earlier run would upset the line counts.
    // The folder is not created here; tests that need it to exist create it themselves.
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

// Frames count from 1, so 250 calls log frames 1, 120 and 240. Frame 120 is the call with i = 119,
// hence 119 / 60 = 1.98333 seconds. The logs folder does not exist beforehand, so the game has to
// create it.
TEST_F(FrameLog, LinesForFrameOneAndEveryHundredTwentiethAppended) {
  const auto path = folder / "logs" / "frames.log";
  ZivurUvuv& g = Make({"--frame-log", path.string()});
  for (int i = 0; i < 250; ++i) {
    g.Now = i / 60.0;
    g.AfterCanvasFrame();
  }
  const std::string text = ReadAll(path);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    // Must stop the test here: with npos, end + 2 would wrap round to 1 and the loop would not
    // finish.
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], ::testing::StartsWith(R"({"frame":1,"elapsedSeconds":0,"canvasEnded":true,)"
                                              R"("directBackbuffer":false,"isActive":false,"processId":)"));
  EXPECT_THAT(lines[0], HasSubstr(R"("apartment":"STA","viewport":{"x":0,"y":0,"width":1360,"height":860},)"
                                  R"("clientBounds":{"x":)"));
  EXPECT_THAT(lines[0], ::testing::EndsWith(R"("backbuffer":{"width":1360,"height":860,"interval":"One"},)"
                                            R"("deviceStatus":"Normal"})"));
  EXPECT_THAT(lines[1], ::testing::StartsWith(R"({"frame":120,"elapsedSeconds":1.9833333333333334,)"));
  EXPECT_THAT(lines[2], ::testing::StartsWith(R"({"frame":240,)"));

  // A second run appends to the same file.
  ZivurUvuv& again = Make({"--frame-log", path.string()});
  again.AfterCanvasFrame();
  // The new line is as long as the first because it is again frame 1 at 0 seconds in the same
  // process; the 2 is its CR LF.
  EXPECT_EQ(ReadAll(path).size(), text.size() + lines[0].size() + 2);
}

// A regular file stands where the log's folder should be, so the log cannot be opened. The frame
// is still counted.
TEST_F(FrameLog, WriteFailureBecomesTheStatusLine) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "file") << "x";
  ZivurUvuv& g = Make({"--frame-log", (folder / "file" / "frames.log").string()});
  g.AfterCanvasFrame();
  EXPECT_THAT(g.Status, ::testing::StartsWith("FRAME LOG: "));
  EXPECT_EQ(g.FrameCount, 1);
}

// --- Screenshots -------------------------------------------------------------------

TEST_F(FrameLog, SignInScreenshotsOnlyWithWelcome) {
  const auto shot = folder / "shot.png";
  std::filesystem::create_directories(folder);
  ZivurUvuv& g = Make({"--screenshot", shot.string(), "--exit-after-frame"});
  // Without a state or the WELCOME tab even 3 seconds are not enough, and the exit waits for the
  // screenshot as well.
  for (double t : {0.5, 1.5, 3.0}) Frame(t);
  EXPECT_FALSE(g.ShotTaken);
  EXPECT_FALSE(g.ExitRequested);
  EXPECT_FALSE(std::filesystem::exists(shot));

  ZivurUvuv& w = Make({"--tab", "WELCOME", "--screenshot", shot.string(), "--exit-after-frame"});
  Frame(1.0);  // not after 1 s yet
  EXPECT_FALSE(w.ShotTaken);
  Frame(1.1);
  EXPECT_TRUE(w.ShotTaken);
  EXPECT_TRUE(w.ExitRequested);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(FrameLog, ScriptShotIsSavedAfterTheNextFrameAndGameShotsNeedAState) {
  const auto scripted = folder / "step.png";
  const auto shot = folder / "game.png";
  std::filesystem::create_directories(folder);
  ZivurUvuv& g = Make({"--screenshot", shot.string(), "--input-script", "shot:" + scripted.string()});
  g.State = StateWithTroops({});
  // One frame does it all: the step sets ScriptShot, the frame is drawn, then both pictures are
  // saved.
  Frame(2.0);
  EXPECT_TRUE(std::filesystem::exists(scripted));
  // Emptied after saving, so one shot step asks for one picture.
  EXPECT_FALSE(g.ScriptShot);
  EXPECT_TRUE(g.ShotTaken);
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_FALSE(g.ExitRequested);  // no "--exit-after-frame"
}

// SetUp leaves no folder behind, so the path's parent is absent and saving fails. ShotTaken still
// becomes true, and the error ends up in the status line.
TEST_F(FrameLog, UnwritableScreenshotDoesNotStopTheGame) {
  ZivurUvuv& g = Make({"--tab", "WELCOME", "--screenshot", (folder / "missing" / "x.png").string()});
  ::testing::internal::CaptureStderr();
  Frame(2.0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(g.ShotTaken);
  EXPECT_THAT(g.Status, ::testing::StartsWith("SCREENSHOT: "));
}

}  // namespace
}  // namespace Brindlemoor::Testing
