#pragma once
// JsonDecoder: reads a JSON text in one pass, straight from the parser's events
// into the values being built, with no tree in between.
//
// RapidJSON's SAX reader (strict: no comments, no trailing commas, nothing
// after the root value, valid UTF-8 only, at most 64 levels of nesting) reads
// the caller's bytes where they lie: numbers are taken as their text in the
// source, strings are decoded into one scratch buffer that each string reuses.
// The decoder keeps one entry per open object or array (its kind, the items
// finished so far, where its last member name stands), from which it names
// the path of any value. Each open container is read by a JsonFrame that the
// frame of its holder made (JsonContract.h makes them from the contracts); a
// container that no frame wants is skipped whole.
//
// Failures come out as they would from the parsed tree read afterwards: a
// fault of the text itself (its syntax, its nesting, a lone surrogate from an
// escape) anywhere in the document comes before any fault of a value, and of
// the value faults the first in document order counts. So at the first value
// fault the frames are dropped (with whatever they held) and the rest of the
// text is only parsed; the read then throws the one JsonError that counts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brindlemoor/json/JsonElement.h"
#include "Brindlemoor/json/JsonError.h"

namespace Brindlemoor::JsonDetail {

class JsonDecoder;
struct JsonReaderHolder;

// One value that is not a container, as the parser hands it over: a string's
// decoded text or a number's text as written (empty for true, false and null),
// valid for the call only, and its byte offset in the source.
struct JsonScalar {
  JsonValueKind kind;
  std::string_view text;
  std::size_t offset;
  const JsonDecoder* decoder;

  bool IsNull() const { return kind == JsonValueKind::Null; }
  bool IsString() const { return kind == JsonValueKind::String; }
  bool IsNumber() const { return kind == JsonValueKind::Number; }
  // Throws JsonError naming this value's path and offset.
  [[noreturn]] void Fail(const std::string& reason) const;
};

// Reads the contents of one open object or array.
class JsonFrame {
 public:
  virtual ~JsonFrame() = default;
  // A member's name (objects only); its value comes next.
  virtual void Key(std::string_view) {}
  // An item or a member's value that is not a container.
  virtual void Scalar(const JsonScalar& value) = 0;
  // An item or a member's value that is an object or an array, starting at
  // offset: the frame that reads it (made with JsonDecoder::Make), or null to
  // skip it whole.
  virtual JsonFrame* Open(JsonDecoder& decoder, JsonValueKind kind, std::size_t offset) = 0;
  // The container has ended: the frame hands its value over.
  virtual void Close() = 0;
};

// Where a frame hands its finished value: a function and its context.
template <typename V>
struct JsonTarget {
  void* context;
  void (*put)(void* context, V&& value);
  void operator()(V&& value) const { put(context, std::move(value)); }
};

// Scratch lists of one element type, shared by the open lists of that type
// (a stack: an inner list is finished before its outer one goes on). They
// outlive the document: emptied after each one, their room kept for the next
// unless it grew large.
//
// A large list that fills its scratch alone takes the scratch's room as its
// own, when that room is about its size, instead of a room of its own made
// there and then; after the document the scratch gets a room of that size
// again, for the next one (which, polled again, is mostly the same). A room
// of 1 KB or more is what the C library's allocator serves from its large
// blocks, and the first such request merges every small block freed before
// it (those of the state the document replaces), after which each small
// allocation of the decode is slower: made after the document, that request
// finds little left to merge.
struct JsonScratchBase {
  virtual ~JsonScratchBase() = default;
  virtual void Clear() = 0;
};
template <typename E>
struct JsonScratch final : JsonScratchBase {
  static constexpr std::size_t kKeptBytes = 256 * 1024;
  static constexpr std::size_t kHandedBytes = 1024;
  std::vector<E> items;
  std::size_t handed = 0;  // the largest list of this document that fills its scratch alone

  // Whether the list of the items from `base` on is handed the scratch's own
  // room (into): it must be the whole scratch, large, and waste at most an
  // eighth of its room.
  bool HandOver(std::size_t base, std::vector<E>& into) {
    const std::size_t count = items.size();
    if (base != 0 || count * sizeof(E) < kHandedBytes) return false;
    if (count > handed) handed = count;
    if (items.capacity() - count > count / 8) return false;
    into.swap(items);
    return true;
  }
  void Clear() override {
    items.clear();
    const std::size_t wanted = handed;
    handed = 0;
    if (wanted != 0 && wanted * sizeof(E) <= kKeptBytes &&
        (items.capacity() < wanted || items.capacity() - wanted > wanted / 8)) {
      std::vector<E> room;
      room.reserve(wanted);
      items.swap(room);
    }
    if (items.capacity() * sizeof(E) > kKeptBytes) std::vector<E>().swap(items);
  }
};
std::size_t NewScratchId();
template <typename E>
std::size_t ScratchId() {
  static const std::size_t id = NewScratchId();
  return id;
}

class JsonDecoder {
 public:
  // Reads one whole JSON text (UTF-8): the root value goes to root's Scalar or
  // Open. Throws JsonError.
  static void Decode(std::string_view utf8, JsonFrame& root);

  // Makes the frame of the container about to open, in memory the decoder
  // keeps for that depth.
  template <typename F, typename... A>
  F* Make(A&&... args) {
    static_assert(alignof(F) <= alignof(std::max_align_t));
    return ::new (FrameMemory(sizeof(F))) F(std::forward<A>(args)...);
  }
  // The scratch of element type E, and its list.
  template <typename E>
  JsonScratch<E>& ScratchOf() {
    auto& scratch = w_.scratch;
    const std::size_t id = ScratchId<E>();
    if (id >= scratch.size()) scratch.resize(id + 1);
    if (!scratch[id]) scratch[id] = std::make_unique<JsonScratch<E>>();
    return static_cast<JsonScratch<E>&>(*scratch[id]);
  }
  template <typename E>
  std::vector<E>& Scratch() {
    return ScratchOf<E>().items;
  }

  // The path of the value at hand ("$.troops[3].name").
  std::string Path() const { return PathOf(entries_.size()); }
  // Throws JsonError at the value at hand: a container of `kind` at offset
  // where `expected` was wanted ("Expected a string, found an object.").
  [[noreturn]] void FailOpen(JsonValueKind kind, std::size_t offset, const char* expected) const;
  std::size_t SourceSize() const { return source_.size(); }

  JsonDecoder(const JsonDecoder&) = delete;
  JsonDecoder& operator=(const JsonDecoder&) = delete;
  ~JsonDecoder();

  // The decoded text of the string being read; grows to the longest string.
  // A string that needs no decoding is not copied: `direct` then points at
  // its text in the source.
  struct StringScratch {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t used = 0;  // of the string being read
    const char* direct = nullptr;
    std::size_t directSize = 0;
  };

 private:
  friend struct JsonEvents;
  struct Entry {
    JsonValueKind kind;
    std::uint32_t count;  // items or members finished so far
    std::uint32_t keyAt;  // an object's last member name: offset past its quote (0: none yet)
    JsonFrame* frame;     // null: skipped
  };
  struct Slot {
    void* memory = nullptr;
    std::size_t size = 0;
  };
  // What the decoding of one document needs besides its values, kept by each
  // thread from one document to the next (emptied, its room kept), so that a
  // decode allocates little but the values it builds. A decode started while
  // another runs on the same thread takes a workspace of its own.
  struct Workspace {
    std::vector<Entry> entries;  // the open containers, outermost first
    std::vector<Slot> slots;     // the frames' memory, one per depth
    std::vector<std::unique_ptr<JsonScratchBase>> scratch;
    StringScratch strings;
    std::unique_ptr<JsonReaderHolder> reader;  // the parser, with its stack
    bool busy = false;
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    // Empties what one document left (after a failure too), keeping the room.
    void Reset();
  };

  JsonDecoder(std::string_view source, JsonFrame& root, Workspace& workspace);
  static void DecodeIn(Workspace& w, std::string_view utf8, JsonFrame& root);
  void* FrameMemory(std::size_t size);
  std::string PathOf(std::size_t levels) const;
  std::string NameAt(std::uint32_t keyAt) const;
  void DropFrames();

  std::string_view source_;
  JsonFrame* root_;
  Workspace& w_;
  std::vector<Entry>& entries_;
  std::optional<JsonError> valueError_;      // the first fault of a value
  std::optional<JsonError> surrogateError_;  // the first lone surrogate
  bool failed_ = false;                      // frames dropped: parse only
};

// RapidJSON's message for a parse error, or a clearer word for the two
// mistakes people make most (comments, trailing commas).
std::string ExplainParseError(int code, std::string_view source, std::size_t offset);
// Path steps: ".name" or "['odd name']", "[3]".
void AppendPathName(std::string& path, std::string_view name);
void AppendPathIndex(std::string& path, std::size_t index);
// Whether decoded text holds a lone low surrogate (ED A0..BF), which is not UTF-8.
bool HoldsLoneSurrogate(std::string_view text);

// The frame of a JsonElement value (any one value, whole, as it came) and the
// element of a scalar: trees of their own, named by their place in the source.
JsonFrame* BeginTree(JsonDecoder& decoder, JsonValueKind kind, std::size_t offset, JsonTarget<JsonElement> target);
JsonElement TreeOf(const JsonScalar& value);

}  // namespace Brindlemoor::JsonDetail
