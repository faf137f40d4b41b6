#include "Brindlemoor/json/JsonDecoder.h"

#include <rapidjson/reader.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <atomic>
#include <cstring>
#include <limits>

namespace Brindlemoor::JsonDetail {

struct JsonEvents;

namespace {

constexpr std::size_t kMaxDepth = JsonMaxDepth;
static_assert(kMaxDepth == 64, "the nesting error names the limit");

using StringScratch = JsonDecoder::StringScratch;

// Room of the string scratch kept between documents.
constexpr std::size_t kKeptStringBytes = 64 * 1024;

// RapidJSON's in-place stream, but over read-only bytes: the reader reads the
// source where it lies and writes each decoded string into the scratch
// instead of over the source. PutBegin hands out the place in the source
// (past a string's opening quote, at a number's first character), so the
// handler learns every value's offset as it does parsing in place; a
// string's text is Text(), PutEnd() - 1 bytes: the scratch's, or the
// source's own for a string that needs no decoding (see ParseString below).
// Reading stops at the end of the bytes as it would at a NUL.
//
// The reader copies the stream into a local for each number and writes it
// back after (StreamLocalCopy): only the position changes while it is read
// (the string being written is the scratch's), and it is copied on its own,
// since a copy that loads it with its neighbours in one wide load, right
// after the parser stored it alone, stalls the load.
class SourceStream {
 public:
  using Ch = char;
  SourceStream(const char* begin, const char* end, StringScratch* scratch)
      : begin_(begin), end_(end), scratch_(scratch), src_(begin) {}
  SourceStream(const SourceStream& other) : begin_(other.begin_), end_(other.end_), scratch_(other.scratch_) {
    src_ = Alone(other.src_);
  }
  SourceStream& operator=(const SourceStream& other) {
    src_ = Alone(other.src_);
    return *this;
  }

  [[gnu::always_inline]] Ch Peek() const { return src_ != end_ ? *src_ : '\0'; }
  [[gnu::always_inline]] Ch Take() { return src_ != end_ ? *src_++ : '\0'; }
  [[gnu::always_inline]] std::size_t Tell() const { return static_cast<std::size_t>(src_ - begin_); }

  Ch* PutBegin() {
    scratch_->direct = nullptr;
    scratch_->used = 0;
    return const_cast<Ch*>(src_);
  }
  [[gnu::always_inline]] void Put(Ch c) {
    if (scratch_->used == scratch_->capacity) [[unlikely]]
      Grow(1);
    scratch_->data[scratch_->used++] = c;
  }
  std::size_t PutEnd(Ch*) { return scratch_->direct != nullptr ? scratch_->directSize + 1 : scratch_->used; }
  void Flush() {}

  const char* Begin() const { return begin_; }
  const char* Text() const { return scratch_->direct != nullptr ? scratch_->direct : scratch_->data.get(); }

  // For the string reader: the bytes ahead, moving on, and the two ways a
  // string's text is kept.
  const char* Here() const { return src_; }
  const char* End() const { return end_; }
  void Skip(std::size_t n) { src_ += n; }
  void PutDirect(const char* text, std::size_t size) {
    scratch_->direct = text;
    scratch_->directSize = size;
  }
  void PutAll(const char* text, std::size_t size) {
    if (scratch_->capacity - scratch_->used < size) Grow(size);
    if (size != 0) std::memcpy(scratch_->data.get() + scratch_->used, text, size);
    scratch_->used += size;
  }

 private:
  // The value as it is, kept from being merged into a wider load.
  static const char* Alone(const char* p) {
    asm("" : "+r"(p));
    return p;
  }
  [[gnu::noinline, gnu::cold]] void Grow(std::size_t more) {
    const std::size_t used = scratch_->used;
    std::size_t capacity = scratch_->capacity < 256 ? 256 : scratch_->capacity * 2;
    while (capacity - used < more) capacity *= 2;
    auto bigger = std::make_unique<char[]>(capacity);
    if (used != 0) std::memcpy(bigger.get(), scratch_->data.get(), used);
    scratch_->data = std::move(bigger);
    scratch_->capacity = capacity;
  }

  const char* begin_;
  const char* end_;
  StringScratch* scratch_;
  const char* src_;
};

constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag;

// The first byte from p on that ends a plain run of a string: a quote, a
// backslash, a control character or a byte that is not ASCII (or end).
[[gnu::always_inline]] inline const char* FindNotPlain(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed: a byte below 0x20 and a byte from 0x80 on are both less than a space.
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                                       _mm_cmplt_epi8(block, space));
    const int mask = _mm_movemask_epi8(stops);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  for (; p != end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return p;
  }
  return p;
}

// Whether the source holds an escape "\uD..." at all: only such an escape can
// decode to a lone surrogate (the reader refuses one written as raw bytes).
bool MayDecodeSurrogates(std::string_view source) {
  const char* at = source.data();
  const char* end = at + source.size();
  while (at < end) {
    const void* found = std::memchr(at, '\\', static_cast<std::size_t>(end - at));
    if (found == nullptr) return false;
    at = static_cast<const char*>(found);
    if (end - at >= 3 && at[1] == 'u' && (at[2] == 'd' || at[2] == 'D')) return true;
    at += 2;
  }
  return false;
}

// Takes the text of the one string at the start of a stream.
struct NameCatcher : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NameCatcher> {
  const SourceStream* stream = nullptr;
  std::string name;
  bool String(const char*, rapidjson::SizeType length, bool) {
    name.assign(stream->Text(), length);
    return false;
  }
};

}  // namespace

}  // namespace Brindlemoor::JsonDetail

namespace rapidjson {
template <>
struct StreamTraits<Brindlemoor::JsonDetail::SourceStream> {
  enum { copyOptimization = 1 };
};

namespace {
// The rest of a multi-byte sequence whose first byte c is taken and put:
// RapidJSON's own check, step for step.
[[gnu::noinline]] bool ValidateSequence(Brindlemoor::JsonDetail::SourceStream& is,
                                        Brindlemoor::JsonDetail::SourceStream& os, char c) {
  bool result = true;
  auto copy = [&] { os.Put(c = is.Take()); };
  auto trans = [&](unsigned mask) { result &= ((UTF8<char>::GetRange(static_cast<unsigned char>(c)) & mask) != 0); };
  auto tail = [&] {
    copy();
    trans(0x70);
  };
  switch (UTF8<char>::GetRange(static_cast<unsigned char>(c))) {
    case 2:
      tail();
      return result;
    case 3:
      tail();
      tail();
      return result;
    case 4:
      copy();
      trans(0x50);
      tail();
      return result;
    case 5:
      copy();
      trans(0x10);
      tail();
      tail();
      return result;
    case 6:
      tail();
      tail();
      tail();
      return result;
    case 10:
      copy();
      trans(0x20);
      tail();
      return result;
    case 11:
      copy();
      trans(0x60);
      tail();
      tail();
      return result;
    default:
      return false;
  }
}
}  // namespace

// The string reader, for the decoder's own stream and events (below).
template <>
template <>
void GenericReader<UTF8<>, UTF8<>, CrtAllocator>::ParseString<
    Brindlemoor::JsonDetail::kParseFlags, Brindlemoor::JsonDetail::SourceStream, Brindlemoor::JsonDetail::JsonEvents>(
    Brindlemoor::JsonDetail::SourceStream& s, Brindlemoor::JsonDetail::JsonEvents& handler, bool isKey);

// The check of each character of a string, with the usual case (ASCII) kept
// inline in the string loop; RapidJSON's generic one is a call per character.
template <>
template <>
inline bool UTF8<char>::Validate<Brindlemoor::JsonDetail::SourceStream, Brindlemoor::JsonDetail::SourceStream>(
    Brindlemoor::JsonDetail::SourceStream& is, Brindlemoor::JsonDetail::SourceStream& os) {
  const char c = is.Take();
  os.Put(c);
  if (!(static_cast<unsigned char>(c) & 0x80)) [[likely]]
    return true;
  return ValidateSequence(is, os, c);
}
}  // namespace rapidjson

namespace Brindlemoor::JsonDetail {

struct JsonReaderHolder {
  rapidjson::Reader reader;
};

std::size_t NewScratchId() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void JsonScalar::Fail(const std::string& reason) const { throw JsonError(reason, decoder->Path(), offset); }

JsonDecoder::Workspace::Workspace() : reader(std::make_unique<JsonReaderHolder>()) { entries.reserve(kMaxDepth); }

JsonDecoder::Workspace::~Workspace() {
  for (Slot& slot : slots) ::operator delete(slot.memory);
}

void JsonDecoder::Workspace::Reset() {
  entries.clear();
  for (auto& list : scratch)
    if (list) list->Clear();
  if (strings.capacity > kKeptStringBytes) strings = StringScratch{};
}

JsonDecoder::JsonDecoder(std::string_view source, JsonFrame& root, Workspace& workspace)
    : source_(source), root_(&root), w_(workspace), entries_(workspace.entries) {}

JsonDecoder::~JsonDecoder() { DropFrames(); }

void* JsonDecoder::FrameMemory(std::size_t size) {
  const std::size_t depth = entries_.size();
  auto& slots = w_.slots;
  if (depth >= slots.size()) slots.resize(depth + 1);
  Slot& slot = slots[depth];
  if (slot.size < size) {
    const std::size_t grown = size < 128 ? 128 : size;
    void* memory = ::operator new(grown);
    ::operator delete(slot.memory);
    slot.memory = memory;
    slot.size = grown;
  }
  return slot.memory;
}

void JsonDecoder::DropFrames() {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->frame != nullptr) {
      it->frame->~JsonFrame();
      it->frame = nullptr;
    }
  }
}

std::string JsonDecoder::NameAt(std::uint32_t keyAt) const {
  // The name was read once already: read it again from its opening quote.
  StringScratch scratch;
  SourceStream stream(source_.data() + keyAt - 1, source_.data() + source_.size(), &scratch);
  NameCatcher catcher;
  catcher.stream = &stream;
  rapidjson::Reader reader;
  reader.Parse<kParseFlags & ~rapidjson::kParseIterativeFlag>(stream, catcher);
  return catcher.name;
}

std::string JsonDecoder::PathOf(std::size_t levels) const {
  std::string path = "$";
  for (std::size_t i = 0; i < levels && i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.kind == JsonValueKind::Array) {
      AppendPathIndex(path, e.count);
    } else if (e.keyAt != 0) {
      AppendPathName(path, NameAt(e.keyAt));
    }
  }
  return path;
}

void JsonDecoder::FailOpen(JsonValueKind kind, std::size_t offset, const char* expected) const {
  throw JsonError("Expected " + std::string(expected) + ", found " + JsonKindName(kind) + ".", Path(), offset);
}

// Receives RapidJSON's events and hands them to the frames.
struct JsonEvents {
  JsonDecoder& d;
  SourceStream& stream;
  const bool checkSurrogates;
  bool tooDeep = false;
  std::size_t tooDeepOffset = 0;

  using Entry = JsonDecoder::Entry;
  // The innermost open container's entry (null at the root), kept at hand:
  // the entries have their room for every depth from the start, so it stays
  // where it is while deeper ones come and go.
  Entry* top = nullptr;

  JsonFrame* Top() const { return top == nullptr ? d.root_ : top->frame; }
  std::size_t Here() const { return stream.Tell(); }
  void ValueDone() {
    if (top != nullptr) ++top->count;
  }
  void Failed(JsonError& e) {
    if (!d.valueError_) d.valueError_.emplace(std::move(e));
    d.failed_ = true;
    d.DropFrames();
  }
  void Surrogate(std::size_t levels, std::size_t offset) {
    d.surrogateError_.emplace("Invalid surrogate escape in string.", d.PathOf(levels), offset);
    d.failed_ = true;
    d.DropFrames();
  }
  bool Value(JsonValueKind kind, std::string_view text, std::size_t offset) {
    if (!d.failed_) {
      if (JsonFrame* frame = Top()) {
        try {
          frame->Scalar(JsonScalar{kind, text, offset, &d});
        } catch (JsonError& e) {
          Failed(e);
        }
      }
    }
    ValueDone();
    return true;
  }

  bool Null() { return Value(JsonValueKind::Null, {}, Here() - 4); }
  bool Bool(bool b) { return Value(b ? JsonValueKind::True : JsonValueKind::False, {}, Here() - (b ? 4 : 5)); }
  // Numbers always arrive as text (kParseNumbersAsStringsFlag).
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
    return Value(JsonValueKind::Number, std::string_view(str, length), static_cast<std::size_t>(str - stream.Begin()));
  }
  bool String(const char* str, rapidjson::SizeType length, bool) {
    const std::string_view text(stream.Text(), length);
    const auto offset = static_cast<std::size_t>(str - stream.Begin()) - 1;
    if (checkSurrogates && !d.surrogateError_ && HoldsLoneSurrogate(text)) Surrogate(d.entries_.size(), offset);
    return Value(JsonValueKind::String, text, offset);
  }
  bool Key(const char* str, rapidjson::SizeType length, bool) {
    const std::string_view name(stream.Text(), length);
    const auto at = static_cast<std::uint32_t>(str - stream.Begin());
    top->keyAt = at;
    // A bad member name is reported at its object: the name is no text.
    if (checkSurrogates && !d.surrogateError_ && HoldsLoneSurrogate(name)) Surrogate(d.entries_.size() - 1, at - 1);
    if (!d.failed_ && top->frame != nullptr) top->frame->Key(name);
    return true;
  }
  bool Start(JsonValueKind kind) {
    // The iterative reader reports a container before it takes the bracket.
    if (d.entries_.size() >= kMaxDepth) {
      tooDeep = true;
      tooDeepOffset = Here();
      return false;
    }
    JsonFrame* child = nullptr;
    if (!d.failed_) {
      if (JsonFrame* parent = Top()) {
        try {
          child = parent->Open(d, kind, Here());
        } catch (JsonError& e) {
          Failed(e);
        }
      }
    }
    d.entries_.push_back(Entry{kind, 0, 0, child});
    top = &d.entries_.back();
    return true;
  }
  bool End() {
    if (JsonFrame* frame = top->frame) {
      try {
        frame->Close();
      } catch (JsonError& e) {
        Failed(e);
      }
      if (JsonFrame* still = top->frame) {
        still->~JsonFrame();
        top->frame = nullptr;
      }
    }
    d.entries_.pop_back();
    top = d.entries_.empty() ? nullptr : &d.entries_.back();
    ValueDone();
    return true;
  }
  bool StartObject() { return Start(JsonValueKind::Object); }
  bool EndObject(rapidjson::SizeType) { return End(); }
  bool StartArray() { return Start(JsonValueKind::Array); }
  bool EndArray(rapidjson::SizeType) { return End(); }
};

}  // namespace Brindlemoor::JsonDetail

// A string or a member name, from its opening quote. Most strings of a
// document are plain (printable ASCII, no escape): their text is the
// source's own, found a block at a time and not copied. Any other string is
// read from its first character that is not plain on by RapidJSON's own
// loop, which decodes and checks the rest (the plain part already in the
// scratch), so its text and its errors are what RapidJSON's reader gives for
// the whole string. The stream is read where it is: a string needs no local
// copy of it.
template <>
template <>
void rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator>::ParseString<
    Brindlemoor::JsonDetail::kParseFlags, Brindlemoor::JsonDetail::SourceStream, Brindlemoor::JsonDetail::JsonEvents>(
    Brindlemoor::JsonDetail::SourceStream& s, Brindlemoor::JsonDetail::JsonEvents& handler, bool isKey) {
  s.Take();  // the opening quote
  char* const head = s.PutBegin();
  const char* const end = s.End();
  const char* const stop = Brindlemoor::JsonDetail::FindNotPlain(head, end);
  const auto plain = static_cast<std::size_t>(stop - head);
  if (stop != end && *stop == '"') {
    s.PutDirect(head, plain);
    s.Skip(plain + 1);
  } else {
    s.PutAll(head, plain);
    s.Skip(plain);
    // RapidJSON's loop, under flags that differ only in what strings ignore.
    ParseStringToStream<Brindlemoor::JsonDetail::kParseFlags | kParseFullPrecisionFlag, UTF8<>, UTF8<>>(s, s);
    RAPIDJSON_PARSE_ERROR_EARLY_RETURN_VOID;
  }
  const auto length = static_cast<SizeType>(s.PutEnd(head) - 1);
  const bool success = isKey ? handler.Key(head, length, false) : handler.String(head, length, false);
  if (RAPIDJSON_UNLIKELY(!success)) RAPIDJSON_PARSE_ERROR(kParseErrorTermination, s.Tell());
}

namespace Brindlemoor::JsonDetail {

void JsonDecoder::Decode(std::string_view utf8, JsonFrame& root) {
  if (utf8.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
    throw JsonError("The document is too large.", "$", 0);
  }
  thread_local Workspace kept;
  if (kept.busy) {
    Workspace own;
    DecodeIn(own, utf8, root);
  } else {
    DecodeIn(kept, utf8, root);
  }
}

void JsonDecoder::DecodeIn(Workspace& w, std::string_view utf8, JsonFrame& root) {
  // Whatever way the decode ends, the workspace is left empty for the next.
  struct Release {
    Workspace& w;
    ~Release() {
      w.Reset();
      w.busy = false;
    }
  } release{w};
  w.busy = true;
  JsonDecoder d(utf8, root, w);
  SourceStream stream(utf8.data(), utf8.data() + utf8.size(), &w.strings);
  JsonEvents events{d, stream, MayDecodeSurrogates(utf8)};
  rapidjson::ParseResult result = w.reader->reader.Parse<kParseFlags>(stream, events);
  d.DropFrames();
  if (result.IsError()) {
    if (events.tooDeep) throw JsonError("Nesting deeper than 64 levels.", d.Path(), events.tooDeepOffset);
    const std::size_t offset = result.Offset();
    throw JsonError(ExplainParseError(result.Code(), utf8, offset), d.Path(), offset);
  }
  // RapidJSON stops at the first NUL byte; anything after it is not JSON.
  const std::size_t consumed = stream.Tell();
  if (consumed < utf8.size()) {
    throw JsonError("The document root must not be followed by other values.", "$", consumed);
  }
  if (d.surrogateError_) throw *d.surrogateError_;
  if (d.valueError_) throw *d.valueError_;
}

}  // namespace Brindlemoor::JsonDetail
