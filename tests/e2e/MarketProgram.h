#pragma once
// The MARKET tab's end-to-end fixture: the real program on the EXCHANGE tab
// against the test server, for a company that trades; the orders the server
// recorded, and a check that a screenshot was written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {

// The company trades (its phase is past preparation) with 100 gold at the
// exchange; the world is some hours old, so the sales spread over the chart.
class MarketProgram : public ProgramWithServer {
 protected:
  void SetUp() override {
    ProgramWithServer::SetUp();
    server.SetElapsedTicks(60000);
    auto& state = company.State.Mut();
    state.Phase = "Defending";
    state.Exchange.Set("gold", Quorvane::Core::Decimal(100));
  }
  int Run(std::vector<std::string> arguments, double seconds) {
    std::vector<std::string> all = {"--session",     SessionFile().string(), "--server", server.Address(),
                                    "--skip-report", "--no-guide",           "--tab",    "EXCHANGE"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    program.Launch(all);
    return program.WaitExit(seconds);
  }
  std::vector<Quorvane::Domain::GameCommand> Orders() const {
    std::vector<Quorvane::Domain::GameCommand> orders;
    for (const RecordedRequest& r : server.Requests("POST", "/commands")) {
      if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
    }
    return orders;
  }
  // The recorded order's type, target and value ("(none)" for null) and the revision it expected.
  static void ExpectOrder(const Quorvane::Domain::GameCommand& order, const std::string& type,
                          const std::string& target, const std::string& value, std::int64_t revision) {
    EXPECT_EQ(order.Type, type);
    EXPECT_EQ(order.TargetId.IsNull() ? std::string("(none)") : order.TargetId.Get(), target);
    EXPECT_EQ(order.Value.IsNull() ? std::string("(none)") : order.Value.Get(), value);
    EXPECT_EQ(order.ExpectedRevision, revision);
  }
  // Runs the program to its exit (90 s at most) and checks that the screenshot
  // was written; skips the test where no OpenGL is to be had. Callers stop on
  // IsSkipped() or HasFatalFailure().
  void RunToShot(std::vector<std::string> arguments, const std::filesystem::path& shot) {
    const int code = Run(std::move(arguments), 90);
    if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
    ASSERT_EQ(code, 0) << program.Err();
    ExpectPicture(shot);
  }
  static void ExpectPicture(const std::filesystem::path& shot) {
    ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
    const auto image = DecodePngFile(shot);
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
};

}  // namespace Brindlemoor::Testing
