// [SECTION] Skin and text: the skin file and nine-slice frames, the three faces
// and how a face, size and case are chosen, the sentence-case rewrite, line
// fitting with an ellipsis, text drawing and measuring, and the 5 x 7 glyphs
// used when no face is loaded.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <utf8proc.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Engine/PixelCanvas.h"

namespace Quorvane::Engine {
namespace {

// Also the prefix of every SkinError message, so a file without the array fails with the text
// interface/skin.json: no "assets".
constexpr std::string_view kSkinPath = "interface/skin.json";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

// Callers rely on this not returning: they use a pointer or value straight after the check that
// led here, with no branch of their own.
[[noreturn]] void SkinError(const std::string& what) { throw std::runtime_error(std::string(kSkinPath) + ": " + what); }

// The last member of that name (a repeated name takes the later value).
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  // The scan goes on after a match, which is what makes the last of several equal names win. The
  // value must already be known to be a JSON object; LoadSkin checks that for the root and for
  // each asset before asking for members.
  const rapidjson::Value* found = nullptr;
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == name) found = &it->value;
  }
  return found;
}

// Copies by the stored length, so a string that contains an escaped zero character is not cut
// short. An empty string is accepted.
std::string RequiredString(const rapidjson::Value& element, const char* name) {
  const rapidjson::Value* value = Member(element, name);
  if (value == nullptr) SkinError(std::string("an asset has no \"") + name + "\"");
  if (!value->IsString()) SkinError(std::string("an asset's \"") + name + "\" is not a string");
  return std::string(value->GetString(), value->GetStringLength());
}

// Removes every occurrence of what and puts nothing in its place: "interface/panel" without
// "interface/" becomes "panel". The search resumes at the point of the cut, so what must not be
// empty, or the loop would never end.
std::string ReplaceAll(std::string text, std::string_view what) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) text.erase(at, what.size());
  return text;
}

// Tests the Unicode category Ll, so accented and non-Latin small letters count too, while letters
// of scripts without case do not.
bool IsLowerLetter(char32_t c) { return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_LL; }

bool IsDecimalDigit(char32_t c) { return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ND; }

// Maps one code point to one code point. For ASCII small letters, clearing bit 0x20 is enough: 'a'
// is 0x61 and becomes 0x41. A character with no capital comes back unchanged, so digits and
// punctuation can be passed in as they are.
char32_t UpperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c & ~static_cast<char32_t>(0x20);
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

// True at the first small letter. A text with no letters at all, such as "120", gives false, which
// lets Face treat it like a text in capitals.
bool HasLowerLetter(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    const char32_t c = Core::DecodeUtf8(text, at, length);
    if (IsLowerLetter(c)) return true;
    at += length;
  }
  return false;
}

// Returns one piece more than there are line breaks: "A\n\nB" gives "A", "" and "B", and an empty
// text gives one empty piece. The pieces are views into text, which has to outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

// --- Skin -------------------------------------------------------------------

void PixelCanvas::LoadSkin() {
  // A missing library or skin file is a normal case and leaves Skin as it is. Once the file
  // exists, a mistake in its structure throws through SkinError; only an image that does not load
  // is passed over.
  if (!Art || !Art->Source->Exists(kSkinPath)) return;
  std::vector<std::uint8_t> bytes;
  {
    auto stream = Art->Source->Open(kSkinPath);
    bytes = ReadAll(*stream);
  }
  std::size_t start = 0;
  // The mark is skipped by hand because the parser is given plain UTF-8 from the first byte on.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;  // byte-order mark
  rapidjson::Document document;
  // Encoding validation turns malformed UTF-8 into a parse error instead of letting it into ids
  // and paths. Iterative parsing keeps deeply nested input from using up the call stack.
  document.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(
      reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start);
  if (document.HasParseError()) {
    SkinError(std::string("not valid JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) SkinError("the root is not an object");
  const rapidjson::Value* assets = Member(document, "assets");
  if (assets == nullptr) SkinError("no \"assets\"");
  if (!assets->IsArray()) SkinError("\"assets\" is not an array");
  for (const rapidjson::Value& element : assets->GetArray()) {
    if (!element.IsObject()) SkinError("an asset is not an object");
    // Frame looks skins up by this shortened id, so callers leave the folder out. The path is the
    // opposite case: it is written relative to the folder, and the prefix is added when the image
    // is loaded.
    const std::string id = ReplaceAll(RequiredString(element, "id"), "interface/");
    const std::string path = RequiredString(element, "path");
    SkinAsset asset;
    asset.Texture = Art->Load("interface/" + path);
    if (asset.Texture == nullptr) continue;  // missing image: the id stays absent, its insets unread
    const rapidjson::Value* insets = Member(element, "sliceInsets");
    // Insets that are absent or not an array leave the asset with its default ones. An array must
    // have at least four entries, in the order left, top, right, bottom; further entries are
    // ignored.
    if (insets != nullptr && insets->IsArray()) {
      if (insets->Size() < 4) SkinError("\"sliceInsets\" of '" + id + "' holds fewer than four numbers");
      int values[4] = {};
      for (rapidjson::SizeType i = 0; i < 4; ++i) {
        const rapidjson::Value& v = (*insets)[i];
        // A number written with a fraction, such as 4.0, is not an integer to the parser and is
        // refused as well.
        if (!v.IsInt()) SkinError("\"sliceInsets\" of '" + id + "' holds a value that is not a 32-bit integer");
        values[i] = v.GetInt();
      }
      asset.Left = values[0];
      asset.Top = values[1];
      asset.Right = values[2];
      asset.Bottom = values[3];
    }
    // A later asset with the same id replaces the earlier one.
    Skin[id] = asset;
  }
}

// Draws a nine-slice frame: the corners keep their inset size, the edges stretch along one axis
// and the middle along both. False means that there is no such skin and nothing was drawn, so the
// caller can draw something else in its place.
bool PixelCanvas::Frame(const std::string& id, const Rectangle& r, std::optional<Color> tint) {
  const auto found = Skin.find(id);
  if (found == Skin.end() || found->second.Texture == nullptr) return false;
  const SkinAsset& a = found->second;
  const int x = r.X + Offset.X;
  const int y = r.Y + Offset.Y;
  const int w = r.Width;
  const int h = r.Height;
  // Each inset is held to half the rectangle, so opposite borders never cross. With left and right
  // insets of 16, a width of 100 puts the cuts at 0, 16, 84 and 100; a width of 20 puts them at 0,
  // 10, 10 and 20, which leaves no middle column.
  const int dx[4] = {x, x + std::min(w / 2, a.Left), x + w - std::min(w / 2, a.Right), x + w};
  const int dy[4] = {y, y + std::min(h / 2, a.Top), y + h - std::min(h / 2, a.Bottom), y + h};
  const int tw = a.Texture->Width();
  const int th = a.Texture->Height();
  // The source cuts are not held back like the destination ones, so in a small frame the whole
  // corner image is squeezed into the space left for it.
  const int sx[4] = {0, a.Left, tw - a.Right, tw};
  const int sy[4] = {0, a.Top, th - a.Bottom, th};
  const Color color = tint.value_or(Color::White());
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rectangle source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const Rectangle destination{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // Cells without area are skipped, whether an inset is 0 or a small frame has no middle. With
      // four insets of 0 only the middle cell remains, and the whole texture is stretched over r.
      if (source.Width > 0 && source.Height > 0 && destination.Width > 0 && destination.Height > 0) {
        Batch->Draw(*a.Texture, destination, source, color, 0.0f, {0, 0}, SpriteEffects::None);
      }
    }
  }
  return true;
}

// --- Faces ------------------------------------------------------------------

std::unique_ptr<FontFace> PixelCanvas::LoadFont(const std::string& path) {
  // No library, no such file and a file that is no font all give null, and the text code then
  // falls back to another face or to the 5 x 7 glyphs. Errors while opening or reading happen
  // outside the try block and reach the caller.
  if (!Art || !Art->Source->Exists(path)) return nullptr;
  std::vector<std::uint8_t> bytes;
  {
    auto stream = Art->Source->Open(path);
    bytes = ReadAll(*stream);
  }
  try {
    return std::make_unique<FontFace>(Device, std::move(bytes));
  } catch (const std::runtime_error&) {
    return nullptr;  // a file that is not a font counts as missing, like a broken skin image
  }
}

// Turns a size in canvas pixels into a font rasterised for the target, so text stays sharp at any
// window size. The cache key holds the face and the requested size but not Scale, so an entry is
// right only for the Scale it was made at, and the cache must be emptied when Scale changes.
FontEntry PixelCanvas::Font(FontFace* face, int pixelSize) {
  if (face == nullptr) return {};
  const auto key = std::make_pair(static_cast<const FontFace*>(face), pixelSize);
  const auto found = FontCache.find(key);
  if (found != FontCache.end()) return found->second;
  // Halves go to the even number: size 18 at Scale 1.25 is 22.5 and becomes 22, at Scale 0.75 it
  // is 13.5 and becomes 14. The next line keeps a tiny scale from asking for size 0.
  const double real = Core::RoundHalfEven(static_cast<double>(static_cast<float>(pixelSize) * Scale));
  const Engine::Font font = face->GetFont(std::max(1, Core::SaturateCast<int>(real)));
  const TextBounds bounds = font.Bounds("H", {0, 0});
  // The middle of the H is measured in target pixels and divided by Scale to get canvas pixels.
  // Bounds from 4 to 20 have their middle at 12, which at Scale 1.25 gives an offset of 9.6.
  const FontEntry entry{font, (bounds.Y + bounds.Y2) / 2.0f / Scale};
  FontCache.emplace(key, entry);
  return entry;
}

// Picks face, size and case together, because small capitals need the text in upper case while the
// other faces get it through Readable. The text to measure or draw is the returned one, not the
// argument. Without a usable face the font is empty, so callers test Regular first.
FaceChoice PixelCanvas::Face(std::string_view text, Color color, int sizeClass) {
  // All three conditions are needed: one small letter, another colour or a missing small-caps face
  // sends the text to the ordinary faces below. This is why measuring a text needs its colour too.
  if (!HasLowerLetter(text) && color == Accent && SmallCaps) {
    const int px = sizeClass <= 1 ? 16 : (sizeClass == 2 ? 18 : 24);
    const FontEntry entry = Font(SmallCaps.get(), px);
    return {entry.Font, Core::InvariantUpper(text), entry.CenterOffset};
  }
  // Size class 2 and above prefers Medium, and uses Regular when Medium did not load.
  FontFace* face = sizeClass >= 2 && Medium ? Medium.get() : Regular.get();
  const int px = sizeClass <= 1 ? 18 : (sizeClass == 2 ? 20 : 27);
  const FontEntry entry = Font(face, px);
  return {entry.Font, Readable(text), entry.CenterOffset};
}

const std::unordered_set<std::string>& PixelCanvas::KeptWords() {
  // Matched exactly and in capitals against a whole word, so "HP" stays while "HPS" is lowered
  // like any other word.
  static const std::unordered_set<std::string> words = {"HP", "ST", "MP", "XP", "ID", "HTTP", "OK", "UI", "WASD", "MB"};
  return words;
}

// Words written in capitals become lower case, with a capital again at the
// start of a sentence. A word is a run of letters (an apostrophe followed by a
// letter belongs to it). Left alone: words with a lower-case letter, the kept
// words, and a single letter right after "-" (the "A" of "S1-A").
std::string PixelCanvas::Readable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool sentenceStart = true;
  char32_t previous = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    const char32_t c = Core::DecodeUtf8(text, at, length);
    if (!Core::IsLetter(c)) {
      out.append(text.substr(at, length));
      // Spaces, commas and dashes leave the flag alone, so a sentence start survives the blanks
      // after a full stop. A digit counts as the start itself: "3 ITEMS" becomes "3 items".
      if (c == '\n' || c == '!' || c == '(' || c == '.' || c == '/' || c == ':' || c == '?' || c == '|') {
        sentenceStart = true;
      } else if (IsDecimalDigit(c)) {
        sentenceStart = false;
      }
      previous = c;
      at += length;
      continue;
    }
    // The word runs over letters, and over an apostrophe that a letter follows.
    const std::size_t begin = at;
    std::size_t end = at;
    std::size_t letters = 0;
    bool lower = false;
    char32_t last = 0;
    while (end < text.size()) {
      std::size_t l = 1;
      const char32_t d = Core::DecodeUtf8(text, end, l);
      if (Core::IsLetter(d)) {
        lower = lower || IsLowerLetter(d);
        ++letters;
        last = d;
        end += l;
        continue;
      }
      // The apostrophe joins the word only if a letter comes right after it; a closing quote mark
      // ends the word and is copied as punctuation on the next pass. It does not count towards
      // letters.
      if (d == '\'' && end + l < text.size()) {
        std::size_t l2 = 1;
        const char32_t next = Core::DecodeUtf8(text, end + l, l2);
        if (Core::IsLetter(next)) {
          last = d;
          end += l;
          continue;
        }
      }
      break;
    }
    const std::string_view word = text.substr(begin, end - begin);
    // In "S1-A" the "A" is kept because it is a single letter and previous is the dash. The "S" is
    // lowered but gets its capital back as the start of the sentence, so the text comes out
    // unchanged.
    const bool keep = lower || KeptWords().contains(std::string(word)) || (letters == 1 && previous == '-');
    if (keep) {
      out.append(word);
    } else {
      std::string lowered = Core::InvariantLower(word);
      if (sentenceStart && !lowered.empty()) {
        // The capital may take a different number of bytes than the small letter, so the first
        // character is decoded and replaced by its own byte length.
        std::size_t l = 1;
        const char32_t first = Core::DecodeUtf8(lowered, 0, l);
        std::string head;
        Core::AppendUtf8(head, UpperChar(first));
        lowered.replace(0, l, head);
      }
      out.append(lowered);
    }
    // A kept word uses up the sentence start as well, so the word after "OK" in "OK THEN" stays
    // lower case.
    sentenceStart = false;
    previous = last;
    at = end;
  }
  return out;
}

// --- Lines --------------------------------------------------------------------

// The longest character prefix whose form without trailing white space and
// with the ellipsis fits. The widths of every such form come from one walk
// over the line (the same pen arithmetic as measuring each one), so a long line
// costs a measure of its length, not one per prefix.
std::string PixelCanvas::Fit(const Engine::Font& font, std::string_view line, int maxWidth, float scale) {
  // Measured widths are in target pixels and maxWidth is in canvas pixels, hence the division by
  // scale. The test for Unlimited comes first and saves the measuring.
  if (maxWidth == Unlimited || font.MeasureString(line).X / scale <= static_cast<float>(maxWidth)) {
    return std::string(line);
  }
  // ends[k]: the byte end of the first k characters (a cut never splits one);
  // kept[k]: how many of those are left once trailing white space is trimmed.
  std::vector<std::size_t> ends{0};
  std::vector<std::size_t> kept{0};
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t length = 1;
    const char32_t c = Core::DecodeUtf8(line, at, length);
    at += length;
    // White space repeats the previous count, so for "ab c" kept is 0, 1, 2, 2, 4. Cutting after
    // the space then gives "ab" with the ellipsis, not a gap before it.
    kept.push_back(Core::IsWhiteSpace(c) ? kept.back() : ends.size());
    ends.push_back(at);
  }
  const std::vector<float> widths = font.SuffixedPrefixWidths(line, kEllipsis);
  // Runs from the longest prefix down, so the first form that fits is the longest one. If even one
  // character with the ellipsis is too wide the result is empty, and callers must cope with an
  // empty line.
  for (std::size_t n = ends.size() - 1; n >= 1; --n) {
    const std::size_t k = kept[n];
    if (widths[k] / scale <= static_cast<float>(maxWidth)) {
      std::string candidate(line.substr(0, ends[k]));
      candidate.append(kEllipsis);
      return candidate;
    }
  }
  return std::string();
}

void PixelCanvas::DrawLine(const Engine::Font& font, const std::string& line, float x, float y, Color color) {
  // The font is already rasterised at target size, so its glyphs are scaled by 1 / Scale back to
  // canvas units, which the batch positions use.
  font.DrawText(*Batch, line, {x, y}, color, {1.0f / Scale, 1.0f / Scale});
}

// A line with its shadow, from the text-run atlas when it is kept there. Only
// lines drawn in the canvas's own blend and sampling are kept.
void PixelCanvas::DrawTextLine(const Engine::Font& font, const std::string& line, float x, float y, Color color,
                               bool shadow) {
  // The shadow goes first so that the text covers it. Its alpha follows the text's, cut to a whole
  // number: 255 gives 216.
  const auto draw = [&] {
    if (shadow) DrawLine(font, line, x + 1.0f, y + 1.0f, Color(5, 6, 7, static_cast<int>(0.85 * color.A)));
    DrawLine(font, line, x, y, color);
  };
  const BatchSettings& settings = Batch->Settings();
  if (!(settings.Blend == BlendState::AlphaBlend()) || !(settings.Sampler == SamplerState::PointClamp())) {
    draw();
    return;
  }
  // Everything that changes the pixels of a line belongs in this key; a field left out would bring
  // back a stale image. The position is part of it, so a line that moves gets a new entry on each
  // frame and goes on being drawn glyph by glyph.
  struct Key {
    const FontFace* face;
    int pixels;
    float x;
    float y;
    float scale;
    std::uint32_t color;  // R, G, B, A
    bool shadow;
  };
  Key fields;
  std::memset(&fields, 0, sizeof fields);  // padding included, as its bytes go into the key
  fields.face = font.Face();
  fields.pixels = font.PixelSize();
  fields.x = x;
  fields.y = y;
  fields.scale = Scale;
  fields.color = static_cast<std::uint32_t>(color.R) << 24 | static_cast<std::uint32_t>(color.G) << 16 |
                 static_cast<std::uint32_t>(color.B) << 8 | color.A;
  fields.shadow = shadow;
  std::string key(reinterpret_cast<const char*>(&fields), sizeof fields);
  key.append(line);
  const auto [at, added] = TextRuns.try_emplace(std::move(key));
  KeptRun& run = at->second;
  // True only if the last drawing was in the frame just before. A second drawing of the same line
  // within one frame does not count, nor does one after a gap.
  const bool again = !added && run.LastFrame + 1 == frame_;
  run.LastFrame = frame_;
  if (run.Kept) {
    const float sx = static_cast<float>(Target->Width()) / static_cast<float>(Width);
    const float sy = static_cast<float>(Target->Height()) / static_cast<float>(Height);
    // At is in target pixels, so it is divided by the target-to-canvas ratio, and the same ratio
    // as scale makes one atlas texel cover one target pixel. White is used because the colours are
    // already in the texels.
    Batch->Draw(*TextRunAtlas, Vector2{run.At.X / sx, run.At.Y / sy}, run.Region, Color::White(), 0.0f, {0, 0},
                {1.0f / sx, 1.0f / sy}, SpriteEffects::None);
    return;
  }
  // The batch's queue length before drawing marks where this line's quads begin. They are drawn
  // normally in this frame, and QueueTextRun makes its own copies of them for the atlas.
  const std::size_t first = Batch->Queued();
  draw();
  if (again && !run.Queued) QueueTextRun(at->first, run, Batch->QueuedFrom(first));
}

// Places the glyph quads of a line (batch units) in the atlas, to be drawn
// there at the next Begin. The quads move by whole target pixels, so each
// covers and samples the same texels as on the canvas.
void PixelCanvas::QueueTextRun(const std::string& key, KeptRun& run, std::span<const SpriteItem> glyphs) {
  // Once the atlas is full nothing more is queued in this frame; CopyTextRuns resets it at the
  // next one. Lines turned away here are simply drawn glyph by glyph.
  if (glyphs.empty() || atlasFull_) return;
  const float sx = static_cast<float>(Target->Width()) / static_cast<float>(Width);
  const float sy = static_cast<float>(Target->Height()) / static_cast<float>(Height);
  float x0 = INFINITY;
  float y0 = INFINITY;
  float x1 = -INFINITY;
  float y1 = -INFINITY;
  for (const SpriteItem& g : glyphs) {
    if (g.Rotation != 0.0f || g.Origin.X != 0.0f || g.Origin.Y != 0.0f) return;
    x0 = std::min(x0, g.Position.X * sx);
    y0 = std::min(y0, g.Position.Y * sy);
    x1 = std::max(x1, (g.Position.X + g.Size.X) * sx);
    y1 = std::max(y1, (g.Position.Y + g.Size.Y) * sy);
  }
  // Rounding the corner down to a whole pixel makes the shift into the atlas a whole number. A
  // line from 10.4 to 52.2 starts at 10 and is 43 wide.
  x0 = std::floor(x0);
  y0 = std::floor(y0);
  const int w = static_cast<int>(std::ceil(x1 - x0));
  const int h = static_cast<int>(std::ceil(y1 - y0));
  if (!(w > 0 && h > 0 && w <= TextRunAtlasSize && h <= TextRunAtlasSize)) return;
  if (shelfX_ + w > TextRunAtlasSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > atlasHeight_) {
    if (shelfY_ + h > TextRunAtlasSize) {
      atlasFull_ = true;
      return;
    }
    while (shelfY_ + h > atlasHeight_) atlasHeight_ *= 2;  // the atlas grows at the next Begin
  }
  run.Region = {shelfX_, shelfY_, w, h};
  run.At = {x0, y0};
  run.Queued = true;
  // One empty texel stays between neighbours, both here and below each shelf.
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h + 1);
  PendingRun pending{key, {}};
  pending.Glyphs.reserve(glyphs.size());
  const float dx = static_cast<float>(run.Region.X) - x0;
  const float dy = static_cast<float>(run.Region.Y) - y0;
  for (SpriteItem g : glyphs) {
    g.Position = {g.Position.X * sx + dx, g.Position.Y * sy + dy};
    g.Size = {g.Size.X * sx, g.Size.Y * sy};
    pending.Glyphs.push_back(g);
  }
  pendingRuns_.push_back(std::move(pending));
}

// At the start of a frame: empties the atlas when it is full or too many
// lines are known, then draws the lines queued last frame into it.
void PixelCanvas::CopyTextRuns() {
  // A reset drops last frame's queued lines too, since their regions belong to the old packing.
  // They have to be drawn on two frames in a row again before they are kept.
  if (atlasFull_ || TextRuns.size() >= MaxTextRuns) ResetTextRuns();
  // When there are lines to copy, this method leaves the atlas bound as render target, so the
  // caller must set its own target afterwards. The batch must not be open on entry, as it is begun
  // and ended here.
  if (pendingRuns_.empty()) return;
  if (!TextRunAtlas || TextRunAtlas->Height() < atlasHeight_) {
    std::unique_ptr<Texture2D> taller = Device.CreateRenderTarget(TextRunAtlasSize, atlasHeight_);
    Device.SetRenderTarget(taller.get());
    Device.Clear(Color(0, 0, 0, 0));
    // After a reset the old texels belong to no line, so a taller atlas starts out empty instead
    // of taking them over.
    if (TextRunAtlas && !atlasClear_) {
      // The lines kept so far, texel for texel where they were. The heights
      // are powers of two, so their texture coordinates stay exact too.
      Batch->Begin(BlendState::Opaque(), SamplerState::PointClamp());
      Batch->Draw(*TextRunAtlas, TextRunAtlas->Bounds(), Color::White());
      Batch->End();
    }
    // The old atlas is released only now, after the batch that draws from it has ended.
    TextRunAtlas = std::move(taller);
    atlasClear_ = false;
  }
  Device.SetRenderTarget(TextRunAtlas.get());
  if (atlasClear_) {
    Device.Clear(Color(0, 0, 0, 0));
    atlasClear_ = false;
  }
  Batch->Begin(BlendState::AlphaBlend(), SamplerState::PointClamp());
  for (const PendingRun& pending : pendingRuns_) {
    for (const SpriteItem& g : pending.Glyphs) Batch->Draw(g);
    // Found by key, as a pending line holds a copy of its key and no pointer into TextRuns. From
    // here on DrawTextLine takes the line from the atlas.
    const auto found = TextRuns.find(pending.Key);
    if (found != TextRuns.end()) {
      found->second.Queued = false;
      found->second.Kept = true;
    }
  }
  Batch->End();
  pendingRuns_.clear();
}

// The entries, the queue and the shelf position must go together, or a kept line would point at
// texels that another line has taken. The texture and its height stay; atlasClear_ has it cleared
// before it is next filled.
void PixelCanvas::ResetTextRuns() {
  TextRuns.clear();
  pendingRuns_.clear();
  shelfX_ = 0;
  shelfY_ = 0;
  shelfHeight_ = 0;
  atlasFull_ = false;
  atlasClear_ = true;
}

void PixelCanvas::TextWithin(std::string_view text, int x, int y, Color color, int sizeClass, int maxWidth,
                             bool shadow) {
  if (text.empty()) return;
  if (!Regular) {
    const int cell = 6 * sizeClass;
    // A glyph cell is 6 x size class wide, so 100 pixels at size class 2 hold 100 / 12 = 8
    // characters. These texts are cut off without an ellipsis.
    const int maxChars = maxWidth == Unlimited || cell <= 0 ? Unlimited : maxWidth / cell;
    BitmapText(text, x, y, color, sizeClass, maxChars);
    return;
  }
  // The reference points into TextLayouts and holds until the next call of Layout, which may empty
  // the cache. Drawing the lines below touches only TextRuns.
  const TextLayout& layout = Layout(text, color, sizeClass, maxWidth);
  const FaceChoice& choice = layout.Choice;
  const float advance =
      std::max(choice.Font.LineHeight() / Scale + 3.0f, static_cast<float>(9 * static_cast<std::int64_t>(sizeClass)));
  const bool smallCaps = choice.Font.Face() == SmallCaps.get();
  float cursor = static_cast<float>(y);
  for (const TextLayout::Line& entry : layout.Lines) {
    if (entry.Blank) {
      // An empty line moves down by less than a full one: 6 pixels at size class 1, 10 at size
      // class 2.
      cursor += static_cast<float>(4 * sizeClass + 2);
      continue;
    }
    const std::string& line = entry.Text;
    // The line's top is not rounded here: the font puts the baseline on a whole
    // target pixel, which keeps the capitals' middle within half a target pixel
    // of y + 3.5 x size class (one rounding, at the finer grid).
    const float top = cursor + 3.5f * static_cast<float>(sizeClass) - choice.CenterOffset;
    const float drawX = static_cast<float>(x + Offset.X);
    const float drawY = top + static_cast<float>(Offset.Y);
    if (!line.empty()) {
      DrawTextLine(choice.Font, line, drawX, drawY, color, shadow);
      if (Device.RecordsText()) {
        // Reports the line's nominal position from the cursor, not the shifted top used for
        // drawing.
        Device.TextDrawn(TextRun{line, x + Offset.X, Core::SaturateCast<int>(static_cast<double>(cursor)) + Offset.Y,
                                 color, sizeClass, choice.Font.PixelSize(), smallCaps, shadow});
      }
    }
    cursor += advance;
  }
}

// The face and case depend on the text, the size class and whether the colour
// is the accent; the fitted lines also on the width, the scale and the faces.
const TextLayout& PixelCanvas::Layout(std::string_view text, Color color, int sizeClass, int maxWidth) {
  struct Key {
    int sizeClass;
    int maxWidth;
    float scale;
    bool accent;
    const FontFace* faces[3];
  };
  Key fields;
  std::memset(&fields, 0, sizeof fields);  // padding included, as its bytes go into the key
  fields.sizeClass = sizeClass;
  fields.maxWidth = maxWidth;
  fields.scale = Scale;
  // One flag is enough for the colour, since Face only asks whether it is the accent. Texts that
  // differ only in other colours share a layout.
  fields.accent = color == Accent;
  fields.faces[0] = Regular.get();
  fields.faces[1] = Medium.get();
  fields.faces[2] = SmallCaps.get();
  std::string key(reinterpret_cast<const char*>(&fields), sizeof fields);
  key.append(text);
  const auto found = TextLayouts.find(key);
  if (found != TextLayouts.end()) return found->second;
  // Empties the whole cache, and with it every reference handed out before.
  if (TextLayouts.size() >= MaxTextLayouts) TextLayouts.clear();
  TextLayout layout;
  layout.Choice = Face(text, color, sizeClass);
  // The pieces are views into layout.Choice.Text. Fit returns strings of its own, so no view is
  // left when layout is moved into the map.
  for (std::string_view piece : SplitLines(layout.Choice.Text)) {
    if (piece.empty()) {
      layout.Lines.push_back({true, std::string()});
    } else {
      layout.Lines.push_back({false, Fit(layout.Choice.Font, piece, maxWidth, Scale)});
    }
  }
  return TextLayouts.emplace(std::move(key), std::move(layout)).first->second;
}

void PixelCanvas::Text(std::string_view text, int x, int y, Color color, int sizeClass, int maxChars, bool shadow) {
  int maxWidth = Unlimited;
  if (maxChars != Unlimited) {
    // Turns a character limit into a width of 6 pixels per character and size class: 20 characters
    // at size class 2 allow 240. With a proportional face more or fewer characters may fit. Limits
    // below 1 count as 1.
    const std::int64_t width = static_cast<std::int64_t>(std::max(1, maxChars)) * 6 * sizeClass;
    // The upper bound stops one short of INT_MAX, as that value means Unlimited and would switch
    // the limit off.
    maxWidth = static_cast<int>(std::clamp<std::int64_t>(width, INT_MIN, INT_MAX - 1));
  }
  TextWithin(text, x, y, color, sizeClass, maxWidth, shadow);
}

int PixelCanvas::TextWidth(std::string_view text, int sizeClass, std::optional<Color> color) {
  if (text.empty()) return 0;
  if (!Regular) {
    // Counts UTF-16 units as BitmapText does, so a character beyond the BMP is two cells wide.
    const std::int64_t width = static_cast<std::int64_t>(Core::Utf16Length(text)) * 6 * sizeClass;
    return static_cast<int>(std::clamp<std::int64_t>(width, INT_MIN, INT_MAX));
  }
  // Measures the text as Face rewrites it, so a colour that differs from the one used for drawing
  // can give another width. Without a colour, Ink is assumed.
  const FaceChoice choice = Face(text, color.value_or(Ink), sizeClass);
  int widest = 0;
  for (std::string_view piece : SplitLines(choice.Text)) {
    // Rounded up so that the text fits into the width returned: 101.2 becomes 102. The widest line
    // decides.
    const double width = std::ceil(static_cast<double>(choice.Font.MeasureString(piece).X / Scale));
    widest = std::max(widest, Core::SaturateCast<int>(width));
  }
  return widest;
}

// --- Fallback glyphs ------------------------------------------------------------

const std::unordered_map<char32_t, std::array<std::uint8_t, 7>>& PixelCanvas::Glyphs() {
  static const std::unordered_map<char32_t, std::array<std::uint8_t, 7>> glyphs = CreateGlyphs();
  return glyphs;
}

std::unordered_map<char32_t, std::array<std::uint8_t, 7>> PixelCanvas::CreateGlyphs() {
  std::unordered_map<char32_t, std::array<std::uint8_t, 7>> table;
  // "C:rrrrr/rrrrr/..." : a character, then seven rows of five pixels, bit 4 leftmost.
  static constexpr std::string_view kRows[] = {
      "A:01110/10001/10001/11111/10001/10001/10001", "B:11110/10001/10001/11110/10001/10001/11110",
      "C:01111/10000/10000/10000/10000/10000/01111", "D:11110/10001/10001/10001/10001/10001/11110",
      "E:11111/10000/10000/11110/10000/10000/11111", "F:11111/10000/10000/11110/10000/10000/10000",
      "G:01111/10000/10000/10111/10001/10001/01111", "H:10001/10001/10001/11111/10001/10001/10001",
      "I:11111/00100/00100/00100/00100/00100/11111", "J:00111/00010/00010/00010/10010/10010/01100",
      "K:10001/10010/10100/11000/10100/10010/10001", "L:10000/10000/10000/10000/10000/10000/11111",
      "M:10001/11011/10101/10101/10001/10001/10001", "N:10001/11001/10101/10011/10001/10001/10001",
      "O:01110/10001/10001/10001/10001/10001/01110", "P:11110/10001/10001/11110/10000/10000/10000",
      "Q:01110/10001/10001/10001/10101/10010/01101", "R:11110/10001/10001/11110/10100/10010/10001",
      "S:01111/10000/10000/01110/00001/00001/11110", "T:11111/00100/00100/00100/00100/00100/00100",
      "U:10001/10001/10001/10001/10001/10001/01110", "V:10001/10001/10001/10001/10001/01010/00100",
      "W:10001/10001/10001/10101/10101/11011/10001", "X:10001/10001/01010/00100/01010/10001/10001",
      "Y:10001/10001/01010/00100/00100/00100/00100", "Z:11111/00001/00010/00100/01000/10000/11111",
      "0:01110/10001/10011/10101/11001/10001/01110", "1:00100/01100/00100/00100/00100/00100/01110",
      "2:01110/10001/00001/00010/00100/01000/11111", "3:11110/00001/00001/01110/00001/00001/11110",
      "4:00010/00110/01010/10010/11111/00010/00010", "5:11111/10000/10000/11110/00001/00001/11110",
      "6:01110/10000/10000/11110/10001/10001/01110", "7:11111/00001/00010/00100/01000/01000/01000",
      "8:01110/10001/10001/01110/10001/10001/01110", "9:01110/10001/10001/01111/00001/00001/01110",
      " :00000/00000/00000/00000/00000/00000/00000", ".:00000/00000/00000/00000/00000/00110/00110",
      ",:00000/00000/00000/00000/00110/00110/00100", "-:00000/00000/00000/11111/00000/00000/00000",
      "/:00001/00010/00010/00100/01000/01000/10000", "?:01110/10001/00001/00010/00100/00000/00100",
      "!:00100/00100/00100/00100/00100/00000/00100", "+:00000/00100/00100/11111/00100/00100/00000",
      "(:00010/00100/01000/01000/01000/00100/00010", "):01000/00100/00010/00010/00010/00100/01000",
      "%:11001/11010/00100/00100/01000/10110/00110", "_:00000/00000/00000/00000/00000/00000/11111",
      "@:01110/10001/10111/10101/10111/10000/01111", "*:00000/10101/01110/11111/01110/10101/00000",
  };
  for (std::string_view entry : kRows) {
    std::array<std::uint8_t, 7> rows{};
    for (std::size_t r = 0; r < 7; ++r) {
      int value = 0;
      // Row r starts at index 2 + 6r, past the character, the colon and a slash per earlier row.
      // The digits are read as binary: 01110 gives 14 and 10001 gives 17.
      for (std::size_t bit = 0; bit < 5; ++bit) value = value * 2 + (entry[2 + r * 6 + bit] - '0');
      rows[r] = static_cast<std::uint8_t>(value);
    }
    table[static_cast<char32_t>(entry[0])] = rows;
  }
  // The same row values written as numbers: 4 is 00100, the middle column, and 31 is a full row.
  table[U':'] = {0, 4, 4, 0, 4, 4, 0};
  table[U';'] = {0, 4, 4, 0, 4, 4, 8};
  table[U'\''] = {4, 4, 8, 0, 0, 0, 0};
  table[U'"'] = {10, 10, 0, 0, 0, 0, 0};
  table[U'='] = {0, 0, 31, 0, 31, 0, 0};
  table[U'<'] = {2, 4, 8, 16, 8, 4, 2};
  table[U'>'] = {8, 4, 2, 1, 2, 4, 8};
  table[U'['] = {14, 8, 8, 8, 8, 8, 14};
  table[U']'] = {14, 2, 2, 2, 2, 2, 14};
  table[U'#'] = {10, 10, 31, 10, 31, 10, 10};
  table[U'&'] = {12, 18, 20, 8, 21, 18, 13};
  // Characters that share another's shape.
  for (char32_t dash : {U'\u2014', U'\u2013', U'\u2212'}) table[dash] = table[U'-'];
  // These copies must come after the shapes they copy, because looking up a missing character
  // would add an empty glyph without any error.
  for (char32_t quote : {U'\u2019', U'\u2018'}) table[quote] = table[U'\''];
  for (char32_t quote : {U'\u201D', U'\u201C'}) table[quote] = table[U'"'];
  table[U'\u00D7'] = table[U'*'];
  table[U'\u2026'] = table[U'.'];
  return table;
}

// Draws each set pixel as a square of s x s, with 6 x s from one character to the next and 9 x s
// from line to line. Letters are looked up as capitals, and a character without a glyph is drawn
// as a question mark.
void PixelCanvas::BitmapText(std::string_view text, int x, int y, Color color, int sizeClass, int maxChars) {
  const auto& glyphs = Glyphs();
  const auto& unknown = glyphs.at(U'?');
  const int s = sizeClass;
  int pen = x;
  int count = 0;
  std::size_t lineStart = 0;
  std::size_t drawnEnd = 0;  // end of the characters drawn on this line
  // Reports only the characters drawn on the current line, in their original spelling. It must run
  // before y and lineStart move on, hence the calls at each line break and after the loop.
  auto report = [&] {
    if (drawnEnd > lineStart && Device.RecordsText()) {
      Device.TextDrawn(TextRun{std::string(text.substr(lineStart, drawnEnd - lineStart)), x + Offset.X, y + Offset.Y,
                               color, sizeClass, 0, false, false});
    }
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    const char32_t c = Core::DecodeUtf8(text, at, length);
    if (c == '\n') {
      report();
      y += 9 * s;
      pen = x;
      count = 0;
      at += length;
      lineStart = drawnEnd = at;
      continue;
    }
    // A character beyond the BMP is two UTF-16 units, each drawn (as "?") and counted.
    const int units = c > 0xFFFF ? 2 : 1;
    for (int unit = 0; unit < units; ++unit) {
      if (count < maxChars) {
        const auto found = units == 1 ? glyphs.find(UpperChar(c)) : glyphs.end();
        const auto& rows = found != glyphs.end() ? found->second : unknown;
        for (int r = 0; r < 7; ++r) {
          for (int col = 0; col < 5; ++col) {
            // Bit 4 is the leftmost column: for 17, or 10001, columns 0 and 4 are filled.
            if ((rows[static_cast<std::size_t>(r)] >> (4 - col) & 1) != 0) {
              Fill(pen + s * col, y + s * r, s, s, color);
            }
          }
        }
        pen += 6 * s;
        drawnEnd = at + length;
      }
      // Goes on counting past the limit, so the rest of the line is skipped; a line break sets it
      // back, which makes maxChars a limit per line.
      ++count;
    }
    at += length;
  }
  report();
}

}  // namespace Quorvane::Engine
