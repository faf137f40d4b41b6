// The chat frames through ClientJson: what the client sends (auth, say) byte
// for byte, and how every frame the server sends is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Brindlemoor/json/ClientJson.h"

using Brindlemoor::ChatAuth;
using Brindlemoor::ChatFrame;
using Brindlemoor::ChatLine;
using Brindlemoor::ChatSay;
using Brindlemoor::ClientJson;
using Brindlemoor::JsonError;
using Quorvane::Core::Text;

namespace {

const ClientJson& Json() { return ClientJson::Default(); }

TEST(ChatFrames, ClientFramesAreWrittenCompactAndEscaped) {
  EXPECT_EQ(Json().ChatAuth().Write(ChatAuth("auth", "co-7", "tok/+=")),
            R"({"type":"auth","companyId":"co-7","token":"tok/\u002B="})");
  // A null text is written as a null member; the member is not dropped.
  EXPECT_EQ(Json().ChatAuth().Write(ChatAuth("auth", Text(), Text())),
            R"({"type":"auth","companyId":null,"token":null})");

  const std::string line = "He said \"hold\" \\ then\nleft\r\n\xC3\xA9";
  std::string say = Json().ChatSay().Write(ChatSay("say", line));
  EXPECT_EQ(say, R"({"type":"say","text":"He said \u0022hold\u0022 \\ then\nleft\r\n\u00E9"})");

  // A reader (here the frame the server echoes) gets the same text back.
  std::optional<ChatFrame> echoed = Json().ChatFrame().Read(say);
  // Stops here when there is no frame, since the next line dereferences it.
  ASSERT_TRUE(echoed.has_value());
  EXPECT_EQ(*echoed, ChatFrame("say", {}, {}, {}, {}, line));
}

TEST(ChatFrames, ServerFramesReadWithAbsentMembersLeftAbsent) {
  // The arguments of ChatFrame run type, nation, online, sender, from, text, reason, message,
  // close, and {} stands for an absent one. The cases also show that a count may come as a string
  // ("3" reads as 3), that member names match whatever their case (TYPE, Close), and that unknown
  // members such as meta are skipped.
  struct Case {
    std::string json;
    ChatFrame expected;
  } cases[] = {
      {R"({"type":"presence"})", ChatFrame("presence")},
      {R"({"type":"presence","online":0})", ChatFrame("presence", {}, 0)},
      {R"({"type":"ready","nation":"Vale","online":"3","sender":"k-1"})", ChatFrame("ready", "Vale", 3, "k-1")},
      {R"({"type":"message","sender":"k-2","from":"Iron Vale","text":"hi","sentAt":123,"meta":{"a":[1]}})",
       ChatFrame("message", {}, {}, "k-2", "Iron Vale", "hi")},
      {R"({"type":"rejected","reason":"rate","message":"Too fast."})",
       ChatFrame("rejected", {}, {}, {}, {}, {}, "rate", "Too fast.")},
      {R"({"TYPE":"closed","Close":"1000"})", ChatFrame("closed", {}, {}, {}, {}, {}, {}, {}, 1000)},
      {R"({"online":2,"text":""})", ChatFrame(Text(), {}, 2, {}, {}, "")},
      {R"({"type":null,"online":null,"close":null})", ChatFrame(Text())},
      {R"({"type":"welcome","nation":"Vale"})", ChatFrame("welcome", "Vale")},
      {"{}", ChatFrame(Text())},
  };
  for (const Case& c : cases) {
    std::optional<ChatFrame> got = Json().ChatFrame().Read(c.json);
    ASSERT_TRUE(got.has_value()) << c.json;
    EXPECT_EQ(*got, c.expected) << c.json << " -> " << got->ToString();
  }
  // Absent and 0 are different counts.
  EXPECT_FALSE(ChatFrame("presence") == ChatFrame("presence", {}, 0));

  // The literal null is a valid document without a frame, so it reads as nothing and does not
  // throw.
  EXPECT_FALSE(Json().ChatFrame().Read("null").has_value());
  // 2147483648 is one more than a 32-bit signed integer can hold, and 1.5 is refused, not rounded.
  for (const char* bad : {"", "hello", "[]", "\"ready\"", R"({"type":5})", R"({"online":1.5})", R"({"online":"many"})",
                          R"({"close":2147483648})", R"({"type":"ready",})"})
    EXPECT_THROW(Json().ChatFrame().Read(bad), JsonError) << bad;
}

TEST(ChatFrames, TextFormsLeaveTheTokenOut) {
  ChatAuth auth("auth", "co-7", "tok-secret");
  EXPECT_EQ(auth.ToString(), "ChatAuth { Type = auth, CompanyId = co-7 }");
  // Two frames that print alike can still differ: the token counts in the comparison.
  EXPECT_FALSE(auth == ChatAuth("auth", "co-7", "tok-other"));

  // An absent member prints as nothing after its equals sign, so the text keeps its nine members.
  EXPECT_EQ(ChatFrame("closed").ToString(),
            "ChatFrame { Type = closed, Nation = , Online = , Sender = , From = , Text = , Reason = , Message = , "
            "Close =  }");
  EXPECT_EQ(ChatSay("say", "hi").ToString(), "ChatSay { Type = say, Text = hi }");
  EXPECT_EQ(ChatLine("message", "k-2", "Iron Vale", "hi").ToString(),
            "ChatLine { Kind = message, Sender = k-2, From = Iron Vale, Text = hi }");
  // A null sender and an empty one are different values.
  EXPECT_FALSE(ChatLine("system", Text(), "", "x") == ChatLine("system", "", "", "x"));
}

}  // namespace
