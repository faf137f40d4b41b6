// The overlays in the real program, started from a seeded session against the
// test game server:
//   the large company: the return report opens on the first company state
//   (screenshot), and a scripted click on the acknowledge button posts one
//   "acknowledge-report" order up to the newest event, which the server's
//   record of posted commands shows;
//   a new company: the field guide's briefing opens (screenshot), GOT IT and
//   HIDE on the card leave the company's id in "guide.json" beside the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
class ReturnReport : public ProgramWithServer {
 protected:
  explicit ReturnReport(bool large = true) : ProgramWithServer(large) {}
};

TEST_F(ReturnReport, OpensOnTheFirstStateAndAClickAcknowledgesUpToTheNewestEvent) {
  const fs::path report = dir / "report.png";
  const fs::path after = dir / "after.png";
  // Two clicks on the acknowledge button: a click that meets a poll in flight
  // does nothing and the sheet stays, so the second one tries again; once the
  // sheet has closed, the second lands on the game frame where nothing is.
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--input-script",
                  "shot:" + report.string() + ";click:240,782;click:240,782;shot:" + after.string() + ";exit"});
  const int code = program.Finish(110);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();

  // The sheet was drawn over the game frame: its backdrop darkens the area
  // behind the panel, which the shot after the acknowledgement no longer has.
  ASSERT_TRUE(fs::exists(report));
  ASSERT_TRUE(fs::exists(after));
  const auto open = DecodePngFile(report);
  const auto closed = DecodePngFile(after);
  ASSERT_EQ(open.Width, 1360);
  ASSERT_EQ(closed.Width, 1360);
  // The mean brightness of the strip left of the panel (x 0..27, y 100..699).
  const auto strip = [](const Quorvane::Engine::DecodedImage& image) {
    double sum = 0;
    int n = 0;
    for (int y = 100; y < 700; ++y) {
      for (int x = 0; x < 28; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * 1360 + static_cast<std::size_t>(x)) * 4;
        sum += image.Pixels[at] + image.Pixels[at + 1] + image.Pixels[at + 2];
        n += 3;
      }
    }
    return sum / n;
  };
  EXPECT_LT(strip(open), 25.0);
  EXPECT_GT(strip(closed), strip(open) + 20.0);

  // Exactly one order, and it is the acknowledgement up to the newest event.
  const auto posts = server.Requests("POST", "/commands");
  ASSERT_EQ(posts.size(), 1u) << program.Err();
  const auto order = ClientJson::Default().GameCommand().Read(posts[0].Body);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->Type, "acknowledge-report");
  EXPECT_EQ(order->Value, Quorvane::Core::FormatInteger(company.State->Report->LastSequence, "0"));
  EXPECT_TRUE(order->TargetId.IsNull());
  EXPECT_EQ(order->ExpectedRevision, 7);
  EXPECT_EQ(order->Id.size(), 32u);
  EXPECT_TRUE(std::all_of(order->Id.Get().begin(), order->Id.Get().end(),
                          [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
  EXPECT_EQ(server.TakenOrders(), std::vector<std::string>{std::string(order->Id.Get())});
  EXPECT_EQ(posts[0].Path, "/api/companies/" + company.Id + "/commands");
}

class FieldGuide : public ReturnReport {
 protected:
  FieldGuide() : ReturnReport(false) {}
};

TEST_F(FieldGuide, BriefingOpensAndHidingIsKeptBesideTheSession) {
  const fs::path briefing = dir / "briefing.png";
  const fs::path hidden = dir / "hidden.png";
  // GOT IT on the briefing, then HIDE on the card.
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--input-script",
                  "shot:" + briefing.string() + ";click:670,596;click:284,685;shot:" + hidden.string() + ";exit"});
  const int code = program.Finish(110);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  ASSERT_TRUE(fs::exists(briefing));
  ASSERT_TRUE(fs::exists(hidden));
  EXPECT_EQ(ReadAll(dir / "session" / "guide.json"), "[\"" + company.Id + "\"]");
}

}  // namespace
}  // namespace Brindlemoor::Testing
