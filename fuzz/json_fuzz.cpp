// Feeds arbitrary bytes to the JSON tree, to a typed read of a small
// company-like record and to the client's company state reader
// (ClientJson.CompanyState, every contract of the state document). Every input
// must either be read or fail with JsonError: no crash, no other exception, no
// leak, no undefined behaviour. What reads must also write back and read again
// to the same text. The typed reads decode in one pass; the read through the
// parsed tree must give the same records or the same error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/json/JsonElement.h"

using namespace Brindlemoor;
using Quorvane::Core::Decimal;
using Quorvane::Core::List;
using Quorvane::Core::Map;
using Quorvane::Core::Ref;
using Quorvane::Core::Set;
using Quorvane::Core::Text;

namespace fuzz {

struct Item {
  Text Id;
  std::int32_t Count = 0;
  float Weight = 0;
};

struct Event {
  std::int64_t Tick;
  Text Message;
  Text Category;
  Event(std::int64_t tick = 0, Text message = {}, Text category = "Info")
      : Tick(tick), Message(std::move(message)), Category(std::move(category)) {}
};

struct State {
  Text Name;
  std::int64_t Revision = 0;
  double Health = 0;
  bool Active = false;
  Decimal Gold;
  std::optional<std::int32_t> Slot;
  std::optional<Decimal> Price;
  List<Ref<Item>> Items = List<Ref<Item>>::New();
  List<Ref<Event>> Events;
  Map<std::string, Decimal> Stock;
  Map<std::string, Ref<Item>> ById;
  Set<Text> Known;
  List<std::int32_t> Zones;
  JsonElement Extra;
};

}  // namespace fuzz

namespace Brindlemoor {
template <>
struct JsonRecord<fuzz::Item> {
  static JsonObjectContract<fuzz::Item> Create() {
    using fuzz::Item;
    return JsonObjectContract<Item>()
        .Property("Id", &Item::Id)
        .Property("Count", &Item::Count)
        .Property("Weight", &Item::Weight);
  }
};
template <>
struct JsonRecord<fuzz::Event> {
  static JsonObjectContract<fuzz::Event> Create() {
    using fuzz::Event;
    return JsonObjectContract<Event>::Bound(JsonParam("Tick", &Event::Tick), JsonParam("Message", &Event::Message),
                                            JsonParam("Category", &Event::Category, Text("Info")));
  }
};
template <>
struct JsonRecord<fuzz::State> {
  static JsonObjectContract<fuzz::State> Create() {
    using fuzz::State;
    return JsonObjectContract<State>()
        .Property("Name", &State::Name)
        .Property("Revision", &State::Revision)
        .Property("Health", &State::Health)
        .Property("Active", &State::Active)
        .Property("Gold", &State::Gold)
        .Property("Slot", &State::Slot)
        .Property("Price", &State::Price)
        .Property("Items", &State::Items)
        .Property("Events", &State::Events)
        .Property("Stock", &State::Stock)
        .Property("ById", &State::ById)
        .Property("Known", &State::Known)
        .Property("Zones", &State::Zones)
        .Property("Extra", &State::Extra);
  }
};
}  // namespace Brindlemoor

namespace {

// The written records or the error of a typed read.
template <typename T, typename F>
std::string Outcome(F read) {
  try {
    return "read " + JsonWrite(read());
  } catch (const JsonError& e) {
    return std::string("error ") + e.what();
  }
}

// The one-pass read and the read through the tree agree.
template <typename T>
void SameBothWays(std::string_view input) {
  if (Outcome<T>([&] { return JsonRead<T>(input); }) != Outcome<T>([&] { return JsonReadTree<T>(input); }))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);

  try {
    JsonElement tree = JsonElement::Parse(input);
    // Walk what the world-document readers use.
    for (const auto& member : tree.EnumerateObject()) {
      std::int64_t i = 0;
      Decimal d;
      double x = 0;
      member.Value().TryGetInt64(i);
      member.Value().TryGetDecimal(d);
      member.Value().TryGetDouble(x);
      (void)member.Value().Path();
    }
    for (const JsonElement& item : tree.EnumerateArray()) (void)item.GetStringOr();
    // The tree writes back as JSON that parses to the same text again.
    std::string once = JsonWrite(tree);
    std::string twice = JsonWrite(JsonElement::Parse(once));
    if (once != twice) std::abort();
  } catch (const JsonError&) {
  }

  try {
    Ref<fuzz::State> state = JsonRead<Ref<fuzz::State>>(input);
    std::string once = JsonWrite(state);
    std::string twice = JsonWrite(JsonRead<Ref<fuzz::State>>(once));
    if (once != twice) std::abort();
  } catch (const JsonError&) {
  }

  try {
    const auto company = ClientJson::Default().CompanyState();
    Ref<Quorvane::Domain::CompanyState> state = company.Read(input);
    // A state that reads writes back (unless it holds a number JSON cannot
    // write, which fails with JsonError), and that text reads to the same text.
    std::string once = company.Write(state);
    std::string twice = company.Write(company.Read(once));
    if (once != twice) std::abort();
  } catch (const JsonError&) {
  }
  SameBothWays<Ref<fuzz::State>>(input);
  SameBothWays<Ref<Quorvane::Domain::CompanyState>>(input);
  return 0;
}
