// The test game server as a newcomer's playtest meets it: a company founded by
// LOCAL sign-in starts as a new company does, and the company document is
// compressed once per revision.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <string>

#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Domain/TutorialSystem.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

// Unpacks a whole gzip body in memory. A failed set-up, damaged data or a stream that ends early
// all give an empty string, never a partial document.
std::string Gunzip(const std::string& packed) {
  z_stream z{};
  // 15 is zlib's largest window; adding 16 makes it expect a gzip header and trailer instead of
  // zlib's own.
  if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
  std::string out;
  char buffer[65536];
  // next_in may be declared without const, but inflate only reads from it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  int result = Z_OK;
  // Each pass refills the same buffer. Truncated input cannot loop for ever: once inflate can make
  // no progress it returns Z_BUF_ERROR, which ends the loop.
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    // avail_out is the space left over, so with 65000 bytes left only 536 are appended.
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  return result == Z_STREAM_END ? out : std::string();
}

TEST(TestServer, ALocallyFoundedCompanyStartsNewAndItsDocumentIsCompressedOncePerRevision) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  httplib::Client client("127.0.0.1", server.Port());
  const auto founded = client.Post("/api/companies", R"({"name":"New Wardens"})", "application/json");
  ASSERT_TRUE(founded);
  ASSERT_EQ(founded->status, 200);
  const JsonElement session = JsonElement::Parse(founded->body);
  const std::string id(session.Get("companyId").Node().Text());
  const std::string token(session.Get("token").Node().Text());

  const httplib::Headers headers = {{"Authorization", "Bearer " + token}, {"Accept-Encoding", "gzip, br"}};
  // Keeps the body as it was sent; otherwise the client could unpack it, and both the byte
  // comparison and Gunzip need the packed form.
  client.set_decompress(false);
  const auto first = client.Get("/api/companies/" + id, headers);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Encoding"), "gzip");
  const auto again = client.Get("/api/companies/" + id, headers);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->body, first->body);  // the same compressed bytes, not compressed again

  const auto state = ClientJson::Default().CompanyState().Read(Gunzip(first->body));
  ASSERT_FALSE(state.IsNull());
  EXPECT_EQ(state->Name, "New Wardens");
  EXPECT_EQ(state->Zone, 0);
  EXPECT_EQ(state->Phase, "Preparation");
  EXPECT_FALSE(state->Troops.empty());
  EXPECT_GT(state->Depot.GetOr("food"), Quorvane::Core::Decimal());
  // The guide at its first step: nothing but the founding done.
  const auto guide = Quorvane::Domain::TutorialSystem::Build(*state, 0);
  // Makes sure the loop below also checks steps that are not done, not just the first.
  ASSERT_GT(guide.Steps.Count(), 2u);
  EXPECT_EQ(guide.Current, 1);
  for (std::size_t i = 0; i < guide.Steps.Count(); ++i) {
    EXPECT_EQ(guide.Steps[i].Done, i == 0) << guide.Steps[i].Id.Get();
  }
}

TEST(TestServer, APortAnotherServerHoldsIsRefused) {
  GameServer first;
  ASSERT_TRUE(first.Start());
  const std::string address = first.Address();
  // The last colon stands before the port, and std::stoi stops at the closing slash: "40123/"
  // gives 40123.
  const int port = std::stoi(address.substr(address.rfind(':') + 1));
  GameServer second;
  // The first server must still be listening here, so its Stop comes afterwards.
  EXPECT_FALSE(second.Start(port));
  first.Stop();
}

}  // namespace
}  // namespace Brindlemoor::Testing
