// The client's message records through ClientJson: orders, order replies and
// events, the order payloads, the sign-in messages, the feedback body, the
// update manifest and the frame-log line. Chat frames are in ChatFrameTests.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Brindlemoor/json/ClientJson.h"

using Brindlemoor::AbilityOrderPayload;
using Brindlemoor::AccountRequest;
using Brindlemoor::ClientJson;
using Brindlemoor::CompoundingPayload;
using Brindlemoor::FeedbackPayload;
using Brindlemoor::FrameLogBackbuffer;
using Brindlemoor::FrameLogLine;
using Brindlemoor::FrameLogRect;
using Brindlemoor::JsonError;
using Brindlemoor::JsonRead;
using Brindlemoor::JsonWrite;
using Brindlemoor::Manifest;
using Brindlemoor::OvertimePayload;
using Brindlemoor::RefillPolicyPayload;
using Brindlemoor::Session;
using Brindlemoor::StockOrderPayload;
using Quorvane::Core::Decimal;
using Quorvane::Core::List;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::CommandResult;
using Quorvane::Domain::GameCommand;
using Quorvane::Domain::GameEvent;
using namespace Quorvane::Core::Literals;

namespace {

// The tests share the default instance. It hands out a contract by record type, and that
// contract's Write and Read do the work.
const ClientJson& Json() { return ClientJson::Default(); }

// Every string of the client's escape set, a control character, a backslash
// and characters beyond ASCII and beyond the BMP.
const std::string kAwkward = "Q\"uo\\te & <b>'1+1'</b> `x`\n\t\x01 \xC3\xA9\xF0\x9F\x98\x80";
// The JSON form of kAwkward, quotes included, to be changed together with it. The slash stays as
// it is, while the emoji takes two escapes, D83D and DE00.
const std::string kAwkwardJson =
    "\"Q\\u0022uo\\\\te \\u0026 \\u003Cb\\u003E\\u00271\\u002B1\\u0027\\u003C/b\\u003E \\u0060x\\u0060\\n\\t"
    "\\u0001 \\u00E9\\uD83D\\uDE00\"";

// --- orders, order replies, events ------------------------------------------

TEST(ProtocolJson, WritesEveryPropertyInOrderWithNullsKept) {
  // The write is held as a function, so it runs inside the loop's expectation and not while the
  // table is being built.
  struct Case {
    std::function<std::string()> write;
    std::string expected;
  } cases[] = {
      {[] { return Json().GameCommand().Write(GameCommand("0123456789abcdef0123456789abcdef", 42, "deploy")); },
       R"({"id":"0123456789abcdef0123456789abcdef","expectedRevision":42,"type":"deploy","targetId":null,)"
       R"("value":null})"},
      {[] { return Json().GameCommand().Write(GameCommand("a", -1, "build", "", "food-plot")); },
       R"({"id":"a","expectedRevision":-1,"type":"build","targetId":"","value":"food-plot"})"},
      {[] { return Json().GameCommand().Write(GameCommand(Text(), 0, Text())); },
       R"({"id":null,"expectedRevision":0,"type":null,"targetId":null,"value":null})"},
      {[] { return Json().GameCommand().Write(GameCommand("a", 1, "rename", "t", kAwkward)); },
       R"({"id":"a","expectedRevision":1,"type":"rename","targetId":"t","value":)" + kAwkwardJson + "}"},
      {[] { return Json().GameCommand().Write(std::nullopt); }, "null"},
      {[] { return Json().CommandResult().Write(CommandResult(true, "Order accepted.", 9223372036854775807)); },
       R"({"accepted":true,"message":"Order accepted.","revision":9223372036854775807})"},
      {[] { return JsonWrite(GameEvent(600, "Zone 3 fell.", "Loss", "zone:3", 17)); },
       R"({"tick":600,"message":"Zone 3 fell.","category":"Loss","subject":"zone:3","sequence":17})"},
      {[] { return JsonWrite(GameEvent(1, Text(), Text())); },
       R"({"tick":1,"message":null,"category":null,"subject":null,"sequence":0})"},
  };
  // The table tells null from empty: a default Text is written as null and "" as "", and no member
  // is left out for being null. An empty optional is written as a bare null.
  for (const Case& c : cases) EXPECT_EQ(c.write(), c.expected);
}

TEST(ProtocolJson, OrderValueCarriesThePayloadAsOneEscapedString) {
  AbilityOrderPayload payload("shield-wall", true, 2, "enemy-in-range", "nearest", false);
  // The payload is turned into JSON text first, because the order's value is a string and not a
  // nested object.
  std::string value = Json().AbilityOrderPayload().Write(payload);
  EXPECT_EQ(value, R"({"abilityId":"shield-wall","enabled":true,"priority":2,"trigger":"enemy-in-range",)"
                   R"("target":"nearest","friendlyFire":false})");

  GameCommand order("c0ffee", 7, "ability-order", "troop-1", value);
  std::string body = Json().GameCommand().Write(order);
  EXPECT_EQ(body, R"({"id":"c0ffee","expectedRevision":7,"type":"ability-order","targetId":"troop-1","value":)"
                  R"("{\u0022abilityId\u0022:\u0022shield-wall\u0022,\u0022enabled\u0022:true,)"
                  R"(\u0022priority\u0022:2,\u0022trigger\u0022:\u0022enemy-in-range\u0022,)"
                  R"(\u0022target\u0022:\u0022nearest\u0022,\u0022friendlyFire\u0022:false}"})");

  // The same record gives the same body, and the body reads back to it.
  EXPECT_EQ(Json().GameCommand().Write(order), body);
  std::optional<GameCommand> back = Json().GameCommand().Read(body);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, order);
  // Reading the order undoes just the outer escaping, which leaves the inner JSON byte for byte,
  // ready for the payload's own contract.
  EXPECT_EQ(back->Value.Get(), value);
}

TEST(ProtocolJson, ReadsOrderRepliesByTheConstructorRules) {
  // Absent members take zero values, names match in any letter case, unknown members are skipped
  // whole, and the last of two equal names wins. A revision may be quoted, so "17" reads as 17. A
  // document that is just null gives no record at all, unlike {}, which gives one with zero
  // values.
  struct Case {
    std::string json;
    std::optional<CommandResult> expected;
  } cases[] = {
      {"{}", CommandResult(false, Text(), 0)},
      {"null", std::nullopt},
      {" null ", std::nullopt},
      {R"({"accepted":true,"message":"Built.","revision":12})", CommandResult(true, "Built.", 12)},
      {R"({"revision":"17"})", CommandResult(false, Text(), 17)},
      {R"({"ACCEPTED":true,"Message":"ok","ReViSiOn":3})", CommandResult(true, "ok", 3)},
      {R"({"message":null,"extra":{"deep":[1,{"x":null}]},"revision":-5})", CommandResult(false, Text(), -5)},
      {R"({"message":"first","message":"second"})", CommandResult(false, "second", 0)},
      {R"({"message":"\u00e9\ud83d\ude00"})", CommandResult(false, "\xC3\xA9\xF0\x9F\x98\x80", 0)},
  };
  for (const Case& c : cases) {
    std::optional<CommandResult> got = Json().CommandResult().Read(c.json);
    // Must stop the test on a mismatch, because the expected optional is dereferenced below once a
    // record was read.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.json;
    if (got) {
      EXPECT_EQ(*got, *c.expected) << c.json << " -> " << got->ToString();
    }
  }
}

TEST(ProtocolJson, ReadsEventsWithTheirDeclaredDefaults) {
  // Category is declared with the default "Info". Absent, it reads as "Info"; given as null, it
  // stays null. The other members fall back to null or 0.
  struct Case {
    std::string json;
    GameEvent expected;
  } cases[] = {
      {R"({"tick":5,"message":"m"})", GameEvent(5, "m", "Info", Text(), 0)},
      {R"({"Tick":5,"Message":"m"})", GameEvent(5, "m", "Info", Text(), 0)},
      {"{}", GameEvent(0, Text(), "Info", Text(), 0)},
      // An explicit null is not replaced by the declared default.
      {R"({"tick":"5","message":"m","category":null})", GameEvent(5, "m", Text(), Text(), 0)},
      {R"({"sequence":"9","subject":"troop:t-1","category":"Combat","tick":1})",
       GameEvent(1, Text(), "Combat", "troop:t-1", 9)},
  };
  for (const Case& c : cases) {
    std::optional<GameEvent> got = JsonRead<std::optional<GameEvent>>(c.json);
    ASSERT_TRUE(got.has_value()) << c.json;
    EXPECT_EQ(*got, c.expected) << c.json << " -> " << got->ToString();
  }
}

TEST(ProtocolJson, HeldCollectionsKeepNoneElements) {
  // A null in the list keeps its place as a null reference, so the count is 3 and the event after
  // it stays at index 2.
  auto events = Json().ListGameEvent().Read(R"([{"tick":1,"message":"a"},null,{"tick":2,"message":"b"}])");
  ASSERT_EQ(events.Count(), 3u);
  EXPECT_EQ(*events[0], GameEvent(1, "a"));
  EXPECT_TRUE(events[1].IsNull());
  EXPECT_EQ(events[2]->Message, "b");

  auto results = Json().DictionaryStringCommandResult().Read(R"({"c1":{"accepted":true},"c2":null})");
  ASSERT_EQ(results.Count(), 2u);
  // The fallback is a null reference, so this relies on "c1" being present, which the count above
  // and the document ensure.
  EXPECT_TRUE(results.GetOr("c1", {})->Accepted);
  EXPECT_TRUE(results.Contains("c2"));
  // The fallback is deliberately not null: a null result can then only be the stored entry, not
  // the answer for an absent key.
  EXPECT_TRUE(results.GetOr("c2", Ref<CommandResult>::New()).IsNull());

  auto payloads = Json().DictionaryStringGameCommand().Read(R"({"c1":{"id":"c1","type":"deploy"}})");
  // The members left out of the document compare equal to the constructor's defaults, and
  // expectedRevision reads as 0.
  EXPECT_EQ(*payloads.GetOr("c1", {}), GameCommand("c1", 0, "deploy"));
}

TEST(ProtocolJson, MalformedDocumentsFailTheWholeRead) {
  // The near misses mark the limits of what is converted. A revision may be quoted, but "1.5" and
  // "12 " are still refused, as is 1e3 although it is a whole number. 9223372036854775808 is one
  // above the 64-bit maximum. A bool is accepted neither quoted nor as 1, and null fits neither a
  // bool nor a revision.
  const char* replies[] = {
      "",
      "<html>502</html>",
      "[]",
      "\"ok\"",
      "{} {}",
      R"({"accepted":true,})",
      R"({"accepted":true /* c */})",
      R"({"accepted":null})",
      R"({"accepted":"true"})",
      R"({"accepted":1})",
      R"({"revision":null})",
      R"({"revision":1.5})",
      R"({"revision":"1.5"})",
      R"({"revision":1e3})",
      R"({"revision":"12 "})",
      R"({"revision":9223372036854775808})",
      R"({"message":5})",
      R"({"message":{}})",
  };
  for (const char* reply : replies) EXPECT_THROW(Json().CommandResult().Read(reply), JsonError) << reply;

  // One bad element is enough to throw, even behind a good one as in the last list, so the caller
  // gets no partial list.
  const char* eventLists[] = {
      R"([{"tick":null,"message":"m"}])",
      R"([{"tick":1,"sequence":null}])",
      R"([{"tick":1},"zone:3"])",
  };
  for (const char* list : eventLists) EXPECT_THROW(Json().ListGameEvent().Read(list), JsonError) << list;
  // Leaving expectedRevision out would give 0, but an explicit null does not fit an integer.
  EXPECT_THROW(Json().GameCommand().Read(R"({"expectedRevision":null})"), JsonError);
}

// --- order payloads ----------------------------------------------------------

TEST(OrderPayloads, WriteEveryFieldInDeclarationOrder) {
  // Decimals keep the scale they were made with, so 2.50 and 40.0 are written with their trailing
  // zeros, while a default Decimal is written as 0. The largest decimal and the smallest 32-bit
  // integer must come out with all their digits.
  struct Case {
    std::string written, expected;
  } cases[] = {
      {Json().StockOrderPayload().Write(StockOrderPayload(true, 120_m, 0_m, 2.50_m, "off-road", 40.0_m, 15_m)),
       R"({"enabled":true,"food":120,"gold":0,"medical":2.50,"route":"off-road","timber":40.0,"iron":15})"},
      {Json().RefillPolicyPayload().Write(RefillPolicyPayload(false, 3_m, 0.5_m, Text(), true)),
       R"({"enabled":false,"threshold":3,"load":0.5,"route":null,"emergency":true})"},
      {Json().OvertimePayload().Write(OvertimePayload(Decimal(), Decimal())), R"({"timber":0,"iron":0})"},
      {Json().CompoundingPayload().Write(CompoundingPayload(-1.25_m, 79228162514264337593543950335_m)),
       R"({"timber":-1.25,"gold":79228162514264337593543950335})"},
      {Json().AbilityOrderPayload().Write(AbilityOrderPayload(Text(), false, -2147483648, "", Text(), true)),
       R"({"abilityId":null,"enabled":false,"priority":-2147483648,"trigger":"","target":null,"friendlyFire":true})"},
      {Json().OvertimePayload().Write(std::nullopt), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(OrderPayloads, ReadThroughTheirConstructors) {
  // Not used by the client, but the contract reads: absent members give zero values.
  auto stock = Json().StockOrderPayload().Read(R"({"ROUTE":"road","food":"12.50","other":1})");
  // Guards the dereferences that follow; an empty optional would make them undefined.
  ASSERT_TRUE(stock.has_value());
  // The name matches in any letter case, the quoted number is accepted and the unknown member is
  // dropped. What the document leaves out reads as false or zero.
  EXPECT_EQ(*stock, StockOrderPayload(false, 12.50_m, 0_m, 0_m, "road", 0_m, 0_m));
  // Equality of decimals ignores the scale, so the text is needed to show that the two decimals of
  // "12.50" were kept.
  EXPECT_EQ(stock->Food.ToString(), "12.50");
  EXPECT_THROW(Json().RefillPolicyPayload().Read(R"({"enabled":null})"), JsonError);
}

TEST(OrderPayloads, CompareByValueAndPrintTheirFields) {
  StockOrderPayload a(true, 10_m, 0_m, 2.5_m, "off-road", 0_m, 1_m);
  StockOrderPayload b(true, 10.00_m, 0.0_m, 2.50_m, "off-road", 0_m, 1.0_m);
  EXPECT_EQ(a, b);  // decimals by value, whatever their scale
  // Equal records must hash alike, so the hash may not depend on the scale: 10 and 10.00 have to
  // give the same one.
  EXPECT_EQ(a.Hash(), b.Hash());
  // Text compares with regard to letter case, so one capital makes the record differ.
  EXPECT_FALSE(a == StockOrderPayload(true, 10_m, 0_m, 2.5_m, "Off-road", 0_m, 1_m));
  // A null route and an empty one are different values, although both have no characters.
  EXPECT_FALSE(RefillPolicyPayload(true, 1_m, 1_m, Text(), false) == RefillPolicyPayload(true, 1_m, 1_m, "", false));

  EXPECT_EQ(a.ToString(),
            "StockOrderPayload { Enabled = True, Food = 10, Gold = 0, Medical = 2.5, Route = off-road, Timber = 0, "
            "Iron = 1 }");
  // The null Trigger prints as nothing between the equals sign and the comma, the same as an empty
  // text would.
  EXPECT_EQ(AbilityOrderPayload("cleave", false, 3, Text(), "weakest", true).ToString(),
            "AbilityOrderPayload { AbilityId = cleave, Enabled = False, Priority = 3, Trigger = , Target = weakest, "
            "FriendlyFire = True }");
}

// --- sign-in messages ----------------------------------------------------------

TEST(AccountMessages, WriteAllMembersEscaped) {
  EXPECT_EQ(Json().AccountRequest().Write(AccountRequest("Iron Vale", "", "")),
            R"({"name":"Iron Vale","email":"","password":""})");
  EXPECT_EQ(Json().AccountRequest().Write(AccountRequest(Text(), "a+b@example.org", kAwkward)),
            R"({"name":null,"email":"a\u002Bb@example.org","password":)" + kAwkwardJson + "}");
  // Slash, equals sign and point pass through unescaped, so a token of this form appears in the
  // text as it is.
  EXPECT_EQ(Json().Session().Write(Session("co-7", "tok.en/==")), R"({"companyId":"co-7","token":"tok.en/=="})");

  // Awkward text in every field reads back unchanged.
  AccountRequest request(kAwkward, kAwkward + "@", kAwkward + "!");
  auto requestBack = Json().AccountRequest().Read(Json().AccountRequest().Write(request));
  ASSERT_TRUE(requestBack.has_value());
  EXPECT_EQ(*requestBack, request);
  Session session(kAwkward, "\xE2\x82\xAC" + kAwkward);
  auto sessionBack = Json().Session().Read(Json().Session().Write(session));
  ASSERT_TRUE(sessionBack.has_value());
  EXPECT_EQ(*sessionBack, session);
}

TEST(AccountMessages, ReadSessionRepliesAndFiles) {
  // A reply may carry members the record does not know, even arrays, and they are skipped. An
  // absent token and a null one both give a null Text, so a caller cannot tell them apart
  // afterwards.
  struct Case {
    std::string json;
    std::optional<Session> expected;
  } cases[] = {
      {R"({"companyId":"c1","token":"t1"})", Session("c1", "t1")},
      {R"({"COMPANYID":"c1","Token":"t1"})", Session("c1", "t1")},
      {R"({"companyId":"c1","name":"Iron Vale","expires":123,"token":"t1","roles":["a"]})", Session("c1", "t1")},
      {R"({"companyId":"c1"})", Session("c1", Text())},
      {R"({"companyId":"c1","token":null})", Session("c1", Text())},
      {"{}", Session(Text(), Text())},
      {"null", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Session> got = Json().Session().Read(c.json);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.json;
    if (got) {
      EXPECT_EQ(*got, *c.expected) << c.json;
    }
  }
  // Values are not converted to text: the number 7 and the bool true are errors for a string
  // member. An empty text is an error as well, whereas null reads as no session.
  for (const char* bad : {"", "Unauthorized", R"({"companyId":7})", R"({"token":true})", "[]"})
    EXPECT_THROW(Json().Session().Read(bad), JsonError) << bad;
}

TEST(AccountMessages, TextFormsLeaveTheSecretsOut) {
  AccountRequest request("Iron Vale", "vale@example.org", "hunter2-secret");
  Session session("co-7", "tok-secret");
  // The password is left out altogether, name included, so the printed form does not even show
  // that there is one. A new secret field would need the same care.
  EXPECT_EQ(request.ToString(), "AccountRequest { Name = Iron Vale, Email = vale@example.org }");
  EXPECT_EQ(session.ToString(), "Session { CompanyId = co-7 }");
  // Equality still covers the secrets.
  EXPECT_FALSE(request == AccountRequest("Iron Vale", "vale@example.org", "other"));
  // These two print alike yet are not equal, so the text form cannot stand in for a comparison.
  EXPECT_FALSE(session == Session("co-7", "tok-other"));
  EXPECT_FALSE(session == Session("co-7", Text()));
  // Built separately from the same texts, so the hash has to come from the contents and not from
  // the object.
  EXPECT_EQ(session.Hash(), Session("co-7", "tok-secret").Hash());
}

// --- feedback ------------------------------------------------------------------

TEST(FeedbackPayloadJson, WritesAllFourMembersInOrder) {
  // The line break inside the message must become the escapes \r and \n, since raw control
  // characters are not allowed in a JSON string.
  FeedbackPayload note("Caravan stuck\r\nat zone 4.", "bug", "DEFENSE", Text());
  std::string written = Json().FeedbackPayload().Write(note);
  EXPECT_EQ(written,
            R"({"message":"Caravan stuck\r\nat zone 4.","category":"bug","screen":"DEFENSE","clientVersion":null})");
  auto back = Json().FeedbackPayload().Read(written);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, note);

  // With all four members set, the version takes the place of the null and the order stays the
  // same.
  EXPECT_EQ(Json().FeedbackPayload().Write(FeedbackPayload("More <maps> & 'roads'", "idea", "CAMP", "2026.11.03")),
            R"({"message":"More \u003Cmaps\u003E \u0026 \u0027roads\u0027","category":"idea","screen":"CAMP",)"
            R"("clientVersion":"2026.11.03"})");
}

// --- update manifest -------------------------------------------------------------

TEST(ManifestJson, ReadsVersionFiles) {
  const std::string digest = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
  auto read = [](const std::string& json) {
    std::optional<Manifest> m = Json().Manifest().Read(json);
    // An assertion that returns early cannot be used in a lambda with a result, so this one
    // records the failure and the next line hands back an empty manifest.
    EXPECT_TRUE(m.has_value()) << json;
    return m.value_or(Manifest());
  };

  Manifest minimal = read(R"({"file":"brindlemoor.exe","sha256":")" + digest + R"(","size":1048576})");
  EXPECT_EQ(minimal.File, "brindlemoor.exe");
  // The digest is kept as plain text with its letter case; anything that compares digests has to
  // allow for that.
  EXPECT_EQ(minimal.Sha256, digest);
  EXPECT_EQ(minimal.Size, 1048576);
  EXPECT_TRUE(minimal.Version.IsNull());
  EXPECT_TRUE(minimal.Notes.IsNull());

  // The size is quoted and above the 32-bit range, so it shows both the conversion from text and
  // the 64-bit width. The unknown mirror object is skipped with all it holds.
  Manifest full = read(R"({"File":"b.exe","SIZE":"5000000000","version":"2026.11.03","mirror":{"a":[1]},)"
                       R"("notes":["Faster \"caravans\".","\u00c9t\u00e9"]})");
  EXPECT_EQ(full.Size, 5000000000);
  EXPECT_TRUE(full.Sha256.IsNull());
  EXPECT_EQ(full.Version, "2026.11.03");
  // Stops the test before the elements are indexed if the count is not as expected.
  ASSERT_EQ(full.Notes.Count(), 2u);
  EXPECT_EQ(full.Notes[0], "Faster \"caravans\".");
  EXPECT_EQ(full.Notes[1], "\xC3\x89t\xC3\xA9");

  Manifest emptyNotes = read(R"({"notes":[],"version":null})");
  // An empty array gives a list that exists but holds nothing, while absent notes give a null
  // list, so code that uses the notes has to expect both.
  EXPECT_FALSE(emptyNotes.Notes.IsNull());
  EXPECT_EQ(emptyNotes.Notes.Count(), 0u);
  EXPECT_TRUE(emptyNotes.Version.IsNull());
  EXPECT_EQ(emptyNotes.Size, 0);
  EXPECT_TRUE(emptyNotes.File.IsNull());

  EXPECT_FALSE(Json().Manifest().Read("null").has_value());
  // Notes must be an array of strings: a single string is not wrapped into a list, and a number
  // inside the array is not turned into text. The size takes neither null nor a fraction.
  for (const char* bad : {"", "<!doctype html>", "[]", R"({"size":null})", R"({"size":1.5})", R"({"size":-})",
                          R"({"notes":"one"})", R"({"notes":[1]})", R"({"file":["a"]})"})
    EXPECT_THROW(Json().Manifest().Read(bad), JsonError) << bad;
}

TEST(ManifestJson, ComparesNotesByIdentityAndPrintsThem) {
  List<Text> notes = {"a", "b"};
  Manifest m("b.exe", "ab", 3, "1.0", notes);
  // Both manifests refer to the same list, which is what makes them equal.
  EXPECT_EQ(m, Manifest("b.exe", "ab", 3, "1.0", notes));
  // The same items in a new list do not compare equal, so two manifests read separately from one
  // document with notes would differ.
  EXPECT_FALSE(m == Manifest("b.exe", "ab", 3, "1.0", List<Text>{"a", "b"}));
  EXPECT_EQ(m.ToString(), "Manifest { File = b.exe, Sha256 = ab, Size = 3, Version = 1.0, Notes = [a, b] }");
  // A null list prints as nothing, which leaves two spaces before the closing brace.
  EXPECT_EQ(Manifest("b.exe", "ab", 3).ToString(),
            "Manifest { File = b.exe, Sha256 = ab, Size = 3, Version = , Notes =  }");
}

// --- frame log ---------------------------------------------------------------------

TEST(FrameLogLineJson, WritesOneCompactLine) {
  // 0.1 + 0.2 is not the double nearest 0.3, so its shortest exact form needs 17 digits,
  // 0.30000000000000004.
  FrameLogLine line(1, 0.1 + 0.2, true, false, true, 4242, 1, "STA", FrameLogRect(0, 0, 1360, 860),
                    FrameLogRect(-8, 31, 1376, 900), FrameLogBackbuffer(1376, 900, "One"), "Normal");
  std::string written = Json().FrameLogLine().Write(line);
  EXPECT_EQ(written, R"({"frame":1,"elapsedSeconds":0.30000000000000004,"canvasEnded":true,"directBackbuffer":false,)"
                     R"("isActive":true,"processId":4242,"threadId":1,"apartment":"STA",)"
                     R"("viewport":{"x":0,"y":0,"width":1360,"height":860},)"
                     R"("clientBounds":{"x":-8,"y":31,"width":1376,"height":900},)"
                     R"("backbuffer":{"width":1376,"height":900,"interval":"One"},"deviceStatus":"Normal"})");
  // The log holds one record to a line, so a raw line break in the output would split it.
  EXPECT_EQ(written.find_first_of("\r\n"), std::string::npos);

  // A line with text that holds line breaks still stays on one line.
  FrameLogLine odd = line;
  // The breaks are written as the escapes \n and \r, so the text keeps them without ending the
  // line.
  odd.Apartment = "S\nT\rA";
  EXPECT_EQ(Json().FrameLogLine().Write(odd).find_first_of("\r\n"), std::string::npos);

  EXPECT_EQ(Json().FrameLogRect().Write(FrameLogRect(1, 2, 3, 4)), R"({"x":1,"y":2,"width":3,"height":4})");
  // The null interval is written out like a null in the other records.
  EXPECT_EQ(Json().FrameLogBackbuffer().Write(FrameLogBackbuffer(0, 0, Text())),
            R"({"width":0,"height":0,"interval":null})");
}

TEST(FrameLogLineJson, NestedRecordsCompareAndPrintByValue) {
  FrameLogLine a(240, 12.5, false, true, false, 1, 2, "STA", FrameLogRect(0, 0, 10, 10), FrameLogRect(),
                 FrameLogBackbuffer(10, 10, "Immediate"), "Normal");
  FrameLogLine b = a;
  // The copy is equal member by member, and the nested rectangles and backbuffer are compared by
  // their contents.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  // The nested rectangle is held by value, so this changes the copy alone. One differing width
  // deep inside is enough to make the lines unequal.
  b.Viewport.Width = 11;
  EXPECT_FALSE(a == b);
  // A nested record prints its own full form inside the outer one. The client bounds were
  // default-made, so they show zeros.
  EXPECT_EQ(a.ToString(),
            "FrameLogLine { Frame = 240, ElapsedSeconds = 12.5, CanvasEnded = False, DirectBackbuffer = True, "
            "IsActive = False, ProcessId = 1, ThreadId = 2, Apartment = STA, "
            "Viewport = FrameLogRect { X = 0, Y = 0, Width = 10, Height = 10 }, "
            "ClientBounds = FrameLogRect { X = 0, Y = 0, Width = 0, Height = 0 }, "
            "Backbuffer = FrameLogBackbuffer { Width = 10, Height = 10, Interval = Immediate }, "
            "DeviceStatus = Normal }");
}

}  // namespace
