// Word wrap to a pixel width, measured on the canvas.
#include "Brindlemoor/overlays/TextWrap.h"

#include <algorithm>

#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using Quorvane::Engine::PixelCanvas;

std::vector<std::string> WrapTo(PixelCanvas& canvas, std::string_view text, int width, int scale,
                                std::size_t maxLines) {
  std::vector<std::string> lines;
  if (maxLines == 0) return lines;
  std::string line;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(' ', start);
    const std::string_view word =
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && canvas.TextWidth(candidate, scale, ZivurUvuvConstants::Ink) > width) {
      lines.push_back(std::move(line));
      if (lines.size() == maxLines) return lines;  // the caller keeps no more: stop measuring
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Words split at every space (two spaces give an empty word). A word that fits
// joins the line or starts the next; one that does not fit ends a non-empty
// line and is tried again; on an empty line it is cut to its longest proper
// prefix that fits (at least two code units, else one), never inside a
// surrogate pair. The first line has indent pixels less room.
std::vector<std::string> WrapChat(PixelCanvas& canvas, std::string_view text, int width, int indent) {
  auto fits = [&](const std::string& s, int room) {
    return s.empty() || canvas.TextWidth(s, 1, ZivurUvuvConstants::Ink) <= room;
  };
  std::vector<std::string> out;
  std::string line;
  int room = width - indent;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(' ', begin);
    std::string word(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    while (true) {
      if (fits(word, room)) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && !fits(candidate, room)) {
          out.push_back(std::move(line));
          line = word;
          room = width;
        } else {
          line = std::move(candidate);
        }
        break;
      }
      if (!line.empty()) {
        out.push_back(std::move(line));
        line.clear();
        room = width;
        continue;
      }
      // Byte offset of each UTF-16 unit boundary; npos inside a surrogate pair.
      std::vector<std::size_t> cut{0};
      for (std::size_t at = 0; at < word.size();) {
        std::size_t n = 1;
        const char32_t ch = Core::DecodeUtf8(word, at, n);
        n = std::max<std::size_t>(n, 1);
        if (ch >= 0x10000) cut.push_back(std::string::npos);
        at += n;
        cut.push_back(at);
      }
      const std::size_t units = cut.size() - 1;
      std::size_t piece = std::string::npos;
      for (std::size_t k = units - 1; k >= 2 && k < units; --k) {
        // A prefix ending in a high surrogate is one unit shorter.
        const std::size_t at = cut[k] == std::string::npos ? cut[k - 1] : cut[k];
        if (at > 0 && fits(word.substr(0, at), room)) {
          piece = at;
          break;
        }
      }
      if (piece == std::string::npos) {
        if (units == 1) {
          // A one-unit word: an empty piece moves it to a full-width line;
          // on a full-width line it stands alone (it cannot be cut).
          piece = room < width ? 0 : word.size();
        } else {
          // The first unit, or the first pair: a lone surrogate is not text.
          piece = cut[1] == std::string::npos ? cut[2] : cut[1];
        }
      }
      out.push_back(word.substr(0, piece));
      word.erase(0, piece);
      room = width;
    }
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  if (!line.empty()) out.push_back(std::move(line));
  return out;
}

}  // namespace Brindlemoor
