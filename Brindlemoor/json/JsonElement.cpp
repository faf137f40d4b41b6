#include "Brindlemoor/json/JsonElement.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cstring>
#include <limits>

#include "Brindlemoor/json/JsonDecoder.h"
#include "Brindlemoor/json/JsonNumbers.h"

namespace Brindlemoor {

using JsonDetail::Node;

const char* JsonKindName(JsonValueKind kind) {
  switch (kind) {
    case JsonValueKind::Object:
      return "an object";
    case JsonValueKind::Array:
      return "an array";
    case JsonValueKind::String:
      return "a string";
    case JsonValueKind::Number:
      return "a number";
    case JsonValueKind::True:
      return "true";
    case JsonValueKind::False:
      return "false";
    case JsonValueKind::Null:
      return "null";
    case JsonValueKind::Undefined:
      break;
  }
  return "no value";
}

namespace {

constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag;
constexpr std::size_t kMaxDepth = JsonMaxDepth;
static_assert(kMaxDepth == 64, "the nesting error names the limit");

std::uint8_t K(JsonValueKind kind) { return static_cast<std::uint8_t>(kind); }

// A member name that can follow '.' in a path without quoting.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

void AppendName(std::string& path, std::string_view name) {
  if (IsPlainName(name)) {
    path += '.';
    path += name;
    return;
  }
  path += "['";
  for (char c : name) {
    if (c == '\'' || c == '\\') path += '\\';
    path += c;
  }
  path += "']";
}

void AppendIndex(std::string& path, std::size_t index) {
  path += '[';
  path += std::to_string(index);
  path += ']';
}

}  // namespace

// Receives RapidJSON's SAX events and appends the nodes of the tree.
struct JsonTreeBuilder {
  struct Frame {
    std::uint32_t node;      // the open container
    std::uint32_t count;     // items or members finished so far
    std::uint32_t lastName;  // an object's last member name node (0: none yet)
  };

  JsonDocument& doc;
  rapidjson::InsituStringStream& stream;
  const char* base;
  std::vector<Frame> open;
  std::string error;  // set when a handler stops the parse
  std::size_t errorOffset = 0;

  JsonTreeBuilder(JsonDocument& d, rapidjson::InsituStringStream& s, const char* b) : doc(d), stream(s), base(b) {
    open.reserve(kMaxDepth);
  }

  std::uint32_t Here() const { return static_cast<std::uint32_t>(stream.Tell()); }

  void Push(std::uint8_t kind, std::uint32_t offset, std::uint32_t a = 0, std::uint32_t b = 0) {
    doc.nodes_.push_back(Node{kind, offset, a, b});
  }
  void ValueDone() {
    if (!open.empty()) ++open.back().count;
  }

  bool Null() {
    Push(K(JsonValueKind::Null), Here() - 4);
    ValueDone();
    return true;
  }
  bool Bool(bool b) {
    Push(K(b ? JsonValueKind::True : JsonValueKind::False), Here() - (b ? 4 : 5));
    ValueDone();
    return true;
  }
  // Numbers always arrive as text (kParseNumbersAsStringsFlag).
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
    auto at = static_cast<std::uint32_t>(str - base);
    Push(K(JsonValueKind::Number), at, at, length);
    ValueDone();
    return true;
  }
  bool String(const char* str, rapidjson::SizeType length, bool) {
    auto at = static_cast<std::uint32_t>(str - base);
    Push(K(JsonValueKind::String), at - 1, at, length);
    ValueDone();
    return true;
  }
  bool Key(const char* str, rapidjson::SizeType length, bool) {
    auto at = static_cast<std::uint32_t>(str - base);
    open.back().lastName = static_cast<std::uint32_t>(doc.nodes_.size());
    Push(Node::NameKind, at - 1, at, length);
    return true;
  }
  bool Start(JsonValueKind kind) {
    // The iterative reader reports a container before it takes the bracket.
    if (open.size() >= kMaxDepth) {
      error = "Nesting deeper than 64 levels.";
      errorOffset = Here();
      return false;
    }
    open.push_back(Frame{static_cast<std::uint32_t>(doc.nodes_.size()), 0, 0});
    Push(K(kind), Here());
    return true;
  }
  bool End(rapidjson::SizeType count) {
    Node& n = doc.nodes_[open.back().node];
    n.a = static_cast<std::uint32_t>(doc.nodes_.size());
    n.b = count;
    open.pop_back();
    ValueDone();
    return true;
  }
  bool StartObject() { return Start(JsonValueKind::Object); }
  bool EndObject(rapidjson::SizeType count) { return End(count); }
  bool StartArray() { return Start(JsonValueKind::Array); }
  bool EndArray(rapidjson::SizeType count) { return End(count); }

  // The path of the place where the parse stopped: the open containers, each
  // with the member or item being read.
  std::string OpenPath() const {
    std::string path = "$";
    for (const Frame& f : open) {
      if (doc.nodes_[f.node].kind == K(JsonValueKind::Array)) {
        AppendIndex(path, f.count);
      } else if (f.lastName != 0) {
        AppendName(path, doc.TextOf(doc.nodes_[f.lastName]));
      }
    }
    return path;
  }
};

namespace {

// A string decoded from escapes can hold a lone low surrogate (RapidJSON lets
// "\uDC00" through as the bytes ED B0 80), which is not UTF-8: refuse it. The
// reader checks raw bytes itself, so only decoded text can hold one, and only
// where the byte ED stands at all: one look over the whole buffer (decoded
// text and what is left of the escapes) spares the look at every string.
void CheckDecodedText(const JsonDocument& doc, std::string_view buffer) {
  if (std::memchr(buffer.data(), 0xED, buffer.size()) == nullptr) return;
  const auto& nodes = doc.Nodes();
  std::vector<std::uint32_t> open;  // the containers around the node, innermost last
  for (std::uint32_t i = 0; i < nodes.size(); ++i) {
    while (!open.empty() && i >= nodes[open.back()].a) open.pop_back();
    const Node& n = nodes[i];
    if (n.kind == K(JsonValueKind::Object) || n.kind == K(JsonValueKind::Array)) {
      open.push_back(i);
      continue;
    }
    if (n.kind != K(JsonValueKind::String) && n.kind != Node::NameKind) continue;
    std::string_view text = doc.TextOf(n);
    for (std::size_t at = text.find('\xED'); at != std::string_view::npos; at = text.find('\xED', at + 1)) {
      if (at + 1 < text.size() && (static_cast<unsigned char>(text[at + 1]) & 0xE0) == 0xA0) {
        // A bad member name is reported at its object: the name is no text.
        std::uint32_t place = n.kind == Node::NameKind && !open.empty() ? open.back() : i;
        throw JsonError("Invalid surrogate escape in string.", doc.PathOf(place), n.offset);
      }
    }
  }
}

// A clearer word than RapidJSON's for the two mistakes people make most.
std::string Explain(rapidjson::ParseErrorCode code, std::string_view source, std::size_t offset) {
  std::string reason = rapidjson::GetParseError_En(code);
  if (offset < source.size() && source[offset] == '/' &&
      (code == rapidjson::kParseErrorValueInvalid || code == rapidjson::kParseErrorDocumentRootNotSingular ||
       code == rapidjson::kParseErrorObjectMissName || code == rapidjson::kParseErrorObjectMissCommaOrCurlyBracket ||
       code == rapidjson::kParseErrorArrayMissCommaOrSquareBracket)) {
    return "Comments are not allowed.";
  }
  if (offset < source.size() && (source[offset] == '}' || source[offset] == ']')) {
    std::size_t i = offset;
    while (i > 0 && (source[i - 1] == ' ' || source[i - 1] == '\t' || source[i - 1] == '\n' || source[i - 1] == '\r'))
      --i;
    if (i > 0 && source[i - 1] == ',') return "Trailing commas are not allowed.";
  }
  return reason;
}

}  // namespace

std::shared_ptr<const JsonDocument> JsonDocument::Parse(std::string_view utf8) {
  if (utf8.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
    throw JsonError("The document is too large.", "$", 0);
  }
  auto doc = std::make_shared<JsonDocument>();
  doc->sourceSize_ = utf8.size();
  // RapidJSON's UTF-8 check takes the whole of a multi-byte sequence before it
  // looks at the bytes, so a sequence cut short by the end of the text reads
  // (and, parsing in place, writes) up to three bytes past it: pad with NULs,
  // which end the text for the reader and fail the check.
  constexpr std::size_t kPadding = 4;
  doc->buffer_.reserve(utf8.size() + kPadding);
  doc->buffer_.assign(utf8.data(), utf8.size());
  doc->buffer_.append(kPadding, '\0');
  // A node for about every 8 bytes: state documents run at 10 to 11, so the
  // vector rarely grows (a copy of it all) while the parse runs.
  doc->nodes_.reserve(utf8.size() / 8 + 4);
  char* base = doc->buffer_.data();  // NUL-terminated by std::string
  rapidjson::InsituStringStream stream(base);
  JsonTreeBuilder builder(*doc, stream, base);
  rapidjson::Reader reader;
  rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, builder);
  if (result.IsError()) {
    if (!builder.error.empty()) throw JsonError(builder.error, builder.OpenPath(), builder.errorOffset);
    std::size_t offset = result.Offset();
    throw JsonError(Explain(result.Code(), utf8, offset), builder.OpenPath(), offset);
  }
  // RapidJSON stops at the first NUL byte; anything after it is not JSON.
  std::size_t consumed = stream.Tell();
  if (consumed < utf8.size()) {
    throw JsonError("The document root must not be followed by other values.", "$", consumed);
  }
  CheckDecodedText(*doc, doc->buffer_);
  // Give back a large unused tail only: shrinking copies every node.
  if (doc->nodes_.capacity() - doc->nodes_.size() > doc->nodes_.size() / 2) doc->nodes_.shrink_to_fit();
  return doc;
}

std::string JsonDocument::PathOf(std::uint32_t target) const {
  std::string path = rootPath_;
  std::uint32_t at = 0;
  while (at < target && at < nodes_.size()) {
    const Node& n = nodes_[at];
    bool object = n.kind == K(JsonValueKind::Object);
    if (!object && n.kind != K(JsonValueKind::Array)) break;
    std::uint32_t child = at + 1;
    std::size_t index = 0;
    bool found = false;
    while (child < n.a) {
      std::uint32_t value = object ? child + 1 : child;
      std::uint32_t next = JsonNode(this, value).SkipIndex();
      if (target == child && object) {  // a member's name: its path is the member's
        target = value;
      }
      if (target >= value && target < next) {
        if (object) {
          AppendName(path, TextOf(nodes_[child]));
        } else {
          AppendIndex(path, index);
        }
        at = value;
        found = true;
        break;
      }
      child = next;
      ++index;
    }
    if (!found) break;
  }
  return path;
}

// --- JsonNode ---

JsonNode JsonNode::Find(std::string_view name) const {
  JsonNode found;
  if (!IsObject()) return found;
  for (auto it = Members().begin(), end = Members().end(); it != end; ++it) {
    if (it.Name() == name) found = it.Value();
  }
  return found;
}

JsonNode JsonNode::At(std::size_t index) const {
  if (!IsArray() || index >= Count()) return JsonNode();
  auto it = Items().begin();
  for (std::size_t i = 0; i < index; ++i) ++it;
  return *it;
}

void JsonNode::Fail(const std::string& reason) const { throw JsonError(reason, Path(), Offset()); }

// --- JsonElement ---

JsonElement JsonElement::Of(JsonNode node) {
  if (node.IsUndefined()) return JsonElement();
  return JsonElement(node.Document()->shared_from_this(), node.Index());
}

JsonElement JsonElement::Parse(std::string_view utf8) { return JsonElement(JsonDocument::Parse(utf8), 0); }

bool JsonElement::TryGetProperty(std::string_view name, JsonElement& value) const {
  JsonNode n = Node().Find(name);
  if (n.IsUndefined()) return false;
  value = JsonElement(doc_, n.Index());
  return true;
}

JsonElement JsonElement::GetProperty(std::string_view name) const {
  if (!IsObject()) Node().Fail(std::string("Expected an object, found ") + KindName() + ".");
  JsonElement value;
  if (!TryGetProperty(name, value)) Node().Fail("The object has no member \"" + std::string(name) + "\".");
  return value;
}

JsonElement JsonElement::Get(std::string_view name) const {
  JsonElement value;
  TryGetProperty(name, value);
  return value;
}

std::size_t JsonElement::GetArrayLength() const {
  if (!IsArray()) Node().Fail(std::string("Expected an array, found ") + KindName() + ".");
  return Node().Count();
}

JsonElement JsonElement::operator[](std::size_t index) const {
  JsonNode n = Node().At(index);
  return n.IsUndefined() ? JsonElement() : JsonElement(doc_, n.Index());
}

Quorvane::Core::Text JsonElement::GetString() const {
  if (IsNull()) return Quorvane::Core::Text();
  if (!IsString()) Node().Fail(std::string("Expected a string, found ") + KindName() + ".");
  return Quorvane::Core::Text(Node().Text());
}

bool JsonElement::TryGetString(std::string& value) const {
  if (!IsString()) return false;
  value.assign(Node().Text());
  return true;
}

Quorvane::Core::Text JsonElement::GetStringOr(Quorvane::Core::Text fallback) const {
  return IsString() ? Quorvane::Core::Text(Node().Text()) : fallback;
}

bool JsonElement::GetBoolean() const {
  bool value = false;
  if (!TryGetBoolean(value)) Node().Fail(std::string("Expected true or false, found ") + KindName() + ".");
  return value;
}

bool JsonElement::TryGetBoolean(bool& value) const {
  if (!IsBool()) return false;
  value = Kind() == JsonValueKind::True;
  return true;
}

std::string_view JsonElement::GetRawNumber() const {
  if (!IsNumber()) Node().Fail(std::string("Expected a number, found ") + KindName() + ".");
  return Node().Text();
}

namespace {
template <typename T, typename F>
T GetNumber(const JsonElement& e, F tryGet, const char* what) {
  T value{};
  if (!(e.*tryGet)(value)) {
    if (!e.IsNumber()) e.Node().Fail(std::string("Expected a number, found ") + e.KindName() + ".");
    e.Node().Fail(std::string("The number ") + std::string(e.Node().Text()) + " does not fit " + what + ".");
  }
  return value;
}
}  // namespace

std::int32_t JsonElement::GetInt32() const {
  return GetNumber<std::int32_t>(*this, &JsonElement::TryGetInt32, "a 32-bit integer");
}
std::int64_t JsonElement::GetInt64() const {
  return GetNumber<std::int64_t>(*this, &JsonElement::TryGetInt64, "a 64-bit integer");
}
Quorvane::Core::Decimal JsonElement::GetDecimal() const {
  return GetNumber<Quorvane::Core::Decimal>(*this, &JsonElement::TryGetDecimal, "a decimal");
}
double JsonElement::GetDouble() const { return GetNumber<double>(*this, &JsonElement::TryGetDouble, "a double"); }

bool JsonElement::TryGetInt32(std::int32_t& value) const {
  return IsNumber() && JsonDetail::ParseInt32(Node().Text(), value);
}
bool JsonElement::TryGetInt64(std::int64_t& value) const {
  return IsNumber() && JsonDetail::ParseInt64(Node().Text(), value);
}
bool JsonElement::TryGetDecimal(Quorvane::Core::Decimal& value) const {
  return IsNumber() && JsonDetail::ParseDecimal(Node().Text(), value);
}
bool JsonElement::TryGetDouble(double& value) const {
  return IsNumber() && JsonDetail::ParseDouble(Node().Text(), value);
}

// --- shared with the one-pass decoder (JsonDecoder.h) ---

namespace JsonDetail {

std::string ExplainParseError(int code, std::string_view source, std::size_t offset) {
  return Explain(static_cast<rapidjson::ParseErrorCode>(code), source, offset);
}
void AppendPathName(std::string& path, std::string_view name) { AppendName(path, name); }
void AppendPathIndex(std::string& path, std::size_t index) { AppendIndex(path, index); }

bool HoldsLoneSurrogate(std::string_view text) {
  for (std::size_t at = text.find('\xED'); at != std::string_view::npos; at = text.find('\xED', at + 1)) {
    if (at + 1 < text.size() && (static_cast<unsigned char>(text[at + 1]) & 0xE0) == 0xA0) return true;
  }
  return false;
}

}  // namespace JsonDetail

// Builds a document of its own from the events of one value read out of a
// larger document: the texts copied into its buffer, the offsets and the
// paths those of the larger document.
struct JsonSubtreeBuilder {
  std::shared_ptr<JsonDocument> doc = std::make_shared<JsonDocument>();
  std::vector<std::uint32_t> open;

  JsonSubtreeBuilder(std::string rootPath, std::size_t sourceSize) {
    doc->rootPath_ = std::move(rootPath);
    doc->sourceSize_ = sourceSize;
  }
  void Counted() {
    if (!open.empty()) ++doc->nodes_[open.back()].b;
  }
  std::uint32_t Append(std::string_view text) {
    auto at = static_cast<std::uint32_t>(doc->buffer_.size());
    doc->buffer_.append(text);
    return at;
  }
  void Scalar(JsonValueKind kind, std::string_view text, std::size_t offset) {
    Counted();
    const bool hasText = kind == JsonValueKind::String || kind == JsonValueKind::Number;
    std::uint32_t at = hasText ? Append(text) : 0;
    doc->nodes_.push_back(
        Node{K(kind), static_cast<std::uint32_t>(offset), at, hasText ? static_cast<std::uint32_t>(text.size()) : 0u});
  }
  void Key(std::string_view name) {
    std::uint32_t at = Append(name);
    doc->nodes_.push_back(Node{Node::NameKind, 0, at, static_cast<std::uint32_t>(name.size())});
  }
  void Start(JsonValueKind kind, std::size_t offset) {
    Counted();
    open.push_back(static_cast<std::uint32_t>(doc->nodes_.size()));
    doc->nodes_.push_back(Node{K(kind), static_cast<std::uint32_t>(offset), 0, 0});
  }
  void End() {
    doc->nodes_[open.back()].a = static_cast<std::uint32_t>(doc->nodes_.size());
    open.pop_back();
  }
  JsonElement Finish() { return JsonElement(std::move(doc), 0); }
};

namespace JsonDetail {

namespace {

// Reads one container of a JsonElement value; the outermost owns the builder.
class TreeFrame final : public JsonFrame {
 public:
  TreeFrame(std::unique_ptr<JsonSubtreeBuilder> owned, JsonTarget<JsonElement> target)
      : owned_(std::move(owned)), builder_(owned_.get()), target_(target) {}
  explicit TreeFrame(JsonSubtreeBuilder* builder) : builder_(builder), target_{nullptr, nullptr} {}
  void Key(std::string_view name) override { builder_->Key(name); }
  void Scalar(const JsonScalar& v) override { builder_->Scalar(v.kind, v.text, v.offset); }
  JsonFrame* Open(JsonDecoder& d, JsonValueKind kind, std::size_t offset) override {
    builder_->Start(kind, offset);
    return d.Make<TreeFrame>(builder_);
  }
  void Close() override {
    builder_->End();
    if (owned_) target_(builder_->Finish());
  }

 private:
  std::unique_ptr<JsonSubtreeBuilder> owned_;
  JsonSubtreeBuilder* builder_;
  JsonTarget<JsonElement> target_;
};

}  // namespace

JsonFrame* BeginTree(JsonDecoder& d, JsonValueKind kind, std::size_t offset, JsonTarget<JsonElement> target) {
  auto builder = std::make_unique<JsonSubtreeBuilder>(d.Path(), d.SourceSize());
  builder->Start(kind, offset);
  return d.Make<TreeFrame>(std::move(builder), target);
}

JsonElement TreeOf(const JsonScalar& value) {
  JsonSubtreeBuilder builder(value.decoder->Path(), value.decoder->SourceSize());
  builder.Scalar(value.kind, value.text, value.offset);
  return builder.Finish();
}

}  // namespace JsonDetail

}  // namespace Brindlemoor
