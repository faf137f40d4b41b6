#pragma once
// The parsed JSON tree.
//
//   JsonElement world = JsonElement::Parse(body);          // throws JsonError
//   JsonElement nations;
//   if (world.TryGetProperty("nations", nations))
//     for (const JsonElement& n : nations.EnumerateArray()) {
//       Quorvane::Core::Text name = n.Get("name").GetStringOr();   // "" / null when absent
//       std::int64_t deadline = 0;
//       n.Get("deadlineTick").TryGetInt64(deadline);
//     }
//
// A document is parsed once (RapidJSON's SAX reader, strict: no comments, no
// trailing commas, nothing after the root value, valid UTF-8 only, at most 64
// levels of nesting) into one flat vector of nodes over one owned buffer:
// strings are unescaped in place in that buffer and numbers are kept as their
// exact text. Objects keep every member in document order, duplicates too.
//
// JsonElement owns a share of its document, so an element (or any element found
// inside it) stays valid after the text it came from is gone. JsonNode is the
// same view without ownership, for code that holds the document otherwise (the
// typed contracts read through it without touching reference counts).
//
// Lookups by name are exact (ordinal, case-sensitive); when a name occurs more
// than once in an object, the last member counts, as typed reading does.
// Every Get... that can fail has a TryGet... twin that returns false instead of
// throwing JsonError.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/json/JsonError.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

enum class JsonValueKind : std::uint8_t { Undefined, Object, Array, String, Number, True, False, Null };

// Name of a kind for messages: "an object", "a string", "null", ...
const char* JsonKindName(JsonValueKind kind);

namespace JsonDetail {

// One value of the tree, 16 bytes. Nodes are stored in document order (a
// container precedes its contents); an object's contents alternate a member
// name node and the member's value.
struct Node {
  static constexpr std::uint8_t NameKind = 0xFF;  // a member name (never seen outside the tree)
  std::uint8_t kind = 0;                          // JsonValueKind or NameKind
  std::uint32_t offset = 0;                       // byte offset in the source text
  std::uint32_t a = 0;                            // text: start in the buffer; container: index past its last node
  std::uint32_t b = 0;                            // text: byte length; container: number of items or members
};

}  // namespace JsonDetail

class JsonDocument : public std::enable_shared_from_this<JsonDocument> {
 public:
  // Parses one whole JSON text (UTF-8). Throws JsonError.
  static std::shared_ptr<const JsonDocument> Parse(std::string_view utf8);

  const std::vector<JsonDetail::Node>& Nodes() const { return nodes_; }
  std::string_view TextOf(const JsonDetail::Node& n) const { return std::string_view(buffer_.data() + n.a, n.b); }
  // The JSON path of a node ("$", "$.troops[3].name", "$['odd key']"); a
  // document read out of a larger one names its nodes by their place there.
  std::string PathOf(std::uint32_t index) const;
  std::size_t SourceSize() const { return sourceSize_; }

  JsonDocument() = default;  // use Parse

 private:
  friend struct JsonTreeBuilder;
  friend struct JsonSubtreeBuilder;
  std::string buffer_;  // the source text; strings decoded in place
  std::vector<JsonDetail::Node> nodes_;
  std::size_t sourceSize_ = 0;
  std::string rootPath_ = "$";  // a value read out of a larger document: its path there
};

class JsonNode;

// A member of an object: its name and its value.
template <typename E>
class JsonMember {
 public:
  JsonMember(std::string_view name, E value) : name_(name), value_(std::move(value)) {}
  std::string_view Name() const { return name_; }
  const E& Value() const { return value_; }

 private:
  std::string_view name_;
  E value_;
};

// Non-owning view of one value in a document. Cheap to copy; valid while the
// document lives. The default JsonNode is Undefined (no value).
class JsonNode {
 public:
  JsonNode() = default;
  JsonNode(const JsonDocument* doc, std::uint32_t index) : doc_(doc), index_(index) {}

  JsonValueKind Kind() const { return doc_ ? static_cast<JsonValueKind>(Raw().kind) : JsonValueKind::Undefined; }
  bool IsUndefined() const { return doc_ == nullptr; }
  bool IsNull() const { return Kind() == JsonValueKind::Null; }
  bool IsObject() const { return Kind() == JsonValueKind::Object; }
  bool IsArray() const { return Kind() == JsonValueKind::Array; }
  bool IsString() const { return Kind() == JsonValueKind::String; }
  bool IsNumber() const { return Kind() == JsonValueKind::Number; }
  bool IsBool() const { return Kind() == JsonValueKind::True || Kind() == JsonValueKind::False; }

  // The unescaped text of a string, the exact text of a number; empty otherwise.
  std::string_view Text() const { return (IsString() || IsNumber()) ? doc_->TextOf(Raw()) : std::string_view(); }
  // Items of an array, members of an object; 0 otherwise.
  std::size_t Count() const { return (IsArray() || IsObject()) ? Raw().b : 0; }
  // Byte offset of this value in the source; its JSON path.
  std::size_t Offset() const { return doc_ ? Raw().offset : 0; }
  std::string Path() const { return doc_ ? doc_->PathOf(index_) : std::string("$"); }

  // Items of an array, in order (nothing for any other kind).
  class ItemIterator;
  struct ItemRange {
    const JsonDocument* doc;
    std::uint32_t first, last;
    ItemIterator begin() const;
    ItemIterator end() const;
  };
  ItemRange Items() const;
  // Members of an object, in document order, duplicates included.
  class MemberIterator;
  struct MemberRange {
    const JsonDocument* doc;
    std::uint32_t first, last;
    MemberIterator begin() const;
    MemberIterator end() const;
  };
  MemberRange Members() const;

  // Exact-name lookup; the last member of that name. Undefined node when absent
  // or when this is not an object.
  JsonNode Find(std::string_view name) const;
  // The item at an index; Undefined when out of range or not an array.
  JsonNode At(std::size_t index) const;

  // Throws JsonError naming this value's path and offset.
  [[noreturn]] void Fail(const std::string& reason) const;

  const JsonDocument* Document() const { return doc_; }
  std::uint32_t Index() const { return index_; }
  const JsonDetail::Node& Raw() const { return doc_->Nodes()[index_]; }
  // Index one past this value and everything inside it.
  std::uint32_t SkipIndex() const {
    const JsonDetail::Node& n = Raw();
    return (n.kind == static_cast<std::uint8_t>(JsonValueKind::Object) ||
            n.kind == static_cast<std::uint8_t>(JsonValueKind::Array))
               ? n.a
               : index_ + 1;
  }

 private:
  const JsonDocument* doc_ = nullptr;
  std::uint32_t index_ = 0;
};

class JsonNode::ItemIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = JsonNode;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = JsonNode;
  ItemIterator() = default;
  ItemIterator(const JsonDocument* doc, std::uint32_t at) : doc_(doc), at_(at) {}
  JsonNode operator*() const { return JsonNode(doc_, at_); }
  ItemIterator& operator++() {
    at_ = JsonNode(doc_, at_).SkipIndex();
    return *this;
  }
  ItemIterator operator++(int) {
    ItemIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const ItemIterator& o) const { return at_ == o.at_; }

 private:
  const JsonDocument* doc_ = nullptr;
  std::uint32_t at_ = 0;
};

class JsonNode::MemberIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = JsonMember<JsonNode>;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = JsonMember<JsonNode>;
  MemberIterator() = default;
  MemberIterator(const JsonDocument* doc, std::uint32_t at) : doc_(doc), at_(at) {}
  JsonMember<JsonNode> operator*() const { return JsonMember<JsonNode>(Name(), Value()); }
  std::string_view Name() const { return doc_->TextOf(doc_->Nodes()[at_]); }
  JsonNode Value() const { return JsonNode(doc_, at_ + 1); }
  MemberIterator& operator++() {
    at_ = JsonNode(doc_, at_ + 1).SkipIndex();
    return *this;
  }
  MemberIterator operator++(int) {
    MemberIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const MemberIterator& o) const { return at_ == o.at_; }

 private:
  const JsonDocument* doc_ = nullptr;
  std::uint32_t at_ = 0;
};

inline JsonNode::ItemIterator JsonNode::ItemRange::begin() const { return ItemIterator(doc, first); }
inline JsonNode::ItemIterator JsonNode::ItemRange::end() const { return ItemIterator(doc, last); }
inline JsonNode::MemberIterator JsonNode::MemberRange::begin() const { return MemberIterator(doc, first); }
inline JsonNode::MemberIterator JsonNode::MemberRange::end() const { return MemberIterator(doc, last); }
inline JsonNode::ItemRange JsonNode::Items() const {
  if (!IsArray()) return {doc_, 0, 0};
  return {doc_, index_ + 1, Raw().a};
}
inline JsonNode::MemberRange JsonNode::Members() const {
  if (!IsObject()) return {doc_, 0, 0};
  return {doc_, index_ + 1, Raw().a};
}

// An owning view of one value of a parsed document (the untyped tree that the
// world document is held as). The default JsonElement is Undefined.
class JsonElement {
 public:
  JsonElement() = default;
  JsonElement(std::shared_ptr<const JsonDocument> doc, std::uint32_t index) : doc_(std::move(doc)), index_(index) {}
  // The element of a node of a document that is owned by a shared_ptr.
  static JsonElement Of(JsonNode node);

  // Parses a whole JSON text (UTF-8) into a tree and returns its root. Throws JsonError.
  static JsonElement Parse(std::string_view utf8);

  JsonNode Node() const { return doc_ ? JsonNode(doc_.get(), index_) : JsonNode(); }
  JsonValueKind Kind() const { return Node().Kind(); }
  bool IsUndefined() const { return doc_ == nullptr; }
  bool IsNull() const { return Node().IsNull(); }
  bool IsObject() const { return Node().IsObject(); }
  bool IsArray() const { return Node().IsArray(); }
  bool IsString() const { return Node().IsString(); }
  bool IsNumber() const { return Node().IsNumber(); }
  bool IsBool() const { return Node().IsBool(); }
  std::size_t Offset() const { return Node().Offset(); }
  std::string Path() const { return Node().Path(); }

  // --- objects ---
  // Exact-name lookup (the last member of that name); false when absent or when
  // this is not an object.
  bool TryGetProperty(std::string_view name, JsonElement& value) const;
  // The member's value; throws JsonError when absent or not an object.
  JsonElement GetProperty(std::string_view name) const;
  // The member's value, or an Undefined element: safe to chain (a.Get("b").Get("c")).
  JsonElement Get(std::string_view name) const;
  class MemberRange;
  // Members in document order (nothing when this is not an object).
  MemberRange EnumerateObject() const;

  // --- arrays ---
  // Number of items (0 when not an array); GetArrayLength throws for a non-array.
  std::size_t Count() const { return Node().IsArray() ? Node().Count() : 0; }
  std::size_t GetArrayLength() const;
  // The item at index, or an Undefined element when out of range or not an array.
  JsonElement operator[](std::size_t index) const;
  class ItemRange;
  ItemRange EnumerateArray() const;

  // --- values ---
  // A string's unescaped text; null gives a null Text; any other kind throws.
  Quorvane::Core::Text GetString() const;
  bool TryGetString(std::string& value) const;
  // The string's text, "" for anything else.
  Quorvane::Core::Text GetStringOr(Quorvane::Core::Text fallback = Quorvane::Core::Text("")) const;
  bool GetBoolean() const;
  bool TryGetBoolean(bool& value) const;
  // Numbers (a JSON number only, never a string): exact text, integers without
  // fraction and in range, exact decimals, finite doubles.
  std::string_view GetRawNumber() const;
  std::int32_t GetInt32() const;
  std::int64_t GetInt64() const;
  Quorvane::Core::Decimal GetDecimal() const;
  double GetDouble() const;
  bool TryGetInt32(std::int32_t& value) const;
  bool TryGetInt64(std::int64_t& value) const;
  bool TryGetDecimal(Quorvane::Core::Decimal& value) const;
  bool TryGetDouble(double& value) const;
  // The value's JSON kind as text for messages.
  const char* KindName() const { return JsonKindName(Kind()); }

  const std::shared_ptr<const JsonDocument>& Document() const { return doc_; }

 private:
  std::shared_ptr<const JsonDocument> doc_;
  std::uint32_t index_ = 0;
};

class JsonElement::ItemRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonElement;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonElement;
    Iterator() = default;
    Iterator(const std::shared_ptr<const JsonDocument>* doc, JsonNode::ItemIterator it) : doc_(doc), it_(it) {}
    JsonElement operator*() const { return JsonElement(*doc_, (*it_).Index()); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++it_;
      return old;
    }
    bool operator==(const Iterator& o) const { return it_ == o.it_; }

   private:
    const std::shared_ptr<const JsonDocument>* doc_ = nullptr;
    JsonNode::ItemIterator it_;
  };
  ItemRange(const JsonElement& owner) : owner_(owner), range_(owner.Node().Items()) {}
  Iterator begin() const { return Iterator(&owner_.Document(), range_.begin()); }
  Iterator end() const { return Iterator(&owner_.Document(), range_.end()); }

 private:
  JsonElement owner_;
  JsonNode::ItemRange range_;
};

class JsonElement::MemberRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonMember<JsonElement>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonMember<JsonElement>;
    Iterator() = default;
    Iterator(const std::shared_ptr<const JsonDocument>* doc, JsonNode::MemberIterator it) : doc_(doc), it_(it) {}
    JsonMember<JsonElement> operator*() const {
      return JsonMember<JsonElement>(it_.Name(), JsonElement(*doc_, it_.Value().Index()));
    }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++it_;
      return old;
    }
    bool operator==(const Iterator& o) const { return it_ == o.it_; }

   private:
    const std::shared_ptr<const JsonDocument>* doc_ = nullptr;
    JsonNode::MemberIterator it_;
  };
  MemberRange(const JsonElement& owner) : owner_(owner), range_(owner.Node().Members()) {}
  Iterator begin() const { return Iterator(&owner_.Document(), range_.begin()); }
  Iterator end() const { return Iterator(&owner_.Document(), range_.end()); }

 private:
  JsonElement owner_;
  JsonNode::MemberRange range_;
};

inline JsonElement::ItemRange JsonElement::EnumerateArray() const { return ItemRange(*this); }
inline JsonElement::MemberRange JsonElement::EnumerateObject() const { return MemberRange(*this); }

}  // namespace Brindlemoor
