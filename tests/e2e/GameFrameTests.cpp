// The game frame of the real program against the test server with the large
// company: the header and the needs-attention panel on screen (screenshots),
// and a note typed into the feedback form by the input script and sent with
// Ctrl+Enter, checked in the server's record of the post.
#include <gtest/gtest.h>

#include <filesystem>

#include "Brindlemoor/json/JsonElement.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

class GameFrame : public ProgramWithServer {
 protected:
  GameFrame() : ProgramWithServer(true) {}
};

TEST_F(GameFrame, HeaderAndAttentionShowAndAFeedbackNoteIsSentWithCtrlEnter) {
  const fs::path field = dir / "field.png";
  const fs::path form = dir / "form.png";
  const fs::path after = dir / "after.png";
  const fs::path camp = dir / "camp.png";  // the CAMP tab with the roster, and the header's menu open
  // The FEEDBACK button sits at (1084, 828, 120, 26) without the guide's button.
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--input-script",
                  "shot:" + field.string() + ";click:1140,840;type:The bridge toll is off by one.;shot:" +
                      form.string() + ";hold:LeftControl,3;press:Enter;shot:" + after.string() +
                      ";click:600,800;click:1300,30;shot:" + camp.string() + ";exit"});
  const int code = program.Finish(110);  // ctest gives the test 120 s
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err();
  for (const fs::path& shot : {field, form, after, camp}) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    EXPECT_EQ(DecodePngFile(shot).Width, 1360);
  }

  const auto posts = server.Requests("POST", "/feedback");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Path, "/api/companies/" + company.Id + "/feedback");
  EXPECT_EQ(posts[0].Header("authorization"), "Bearer " + company.Token);
  const JsonElement body = JsonElement::Parse(posts[0].Body);
  JsonElement value;
  ASSERT_TRUE(body.TryGetProperty("message", value));
  EXPECT_EQ(value.Node().Text(), "The bridge toll is off by one.");
  ASSERT_TRUE(body.TryGetProperty("category", value));
  EXPECT_EQ(value.Node().Text(), "bug");
  ASSERT_TRUE(body.TryGetProperty("screen", value));
  EXPECT_EQ(value.Node().Text(), "DEFENSE");
  ASSERT_TRUE(body.TryGetProperty("clientVersion", value));
  // The token goes in the header only, never into the program's output.
  EXPECT_EQ(program.Err().find(company.Token), std::string::npos);
  EXPECT_EQ(program.Out().find(company.Token), std::string::npos);
}

}  // namespace
}  // namespace Brindlemoor::Testing
