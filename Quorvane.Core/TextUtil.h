#pragma once
// Text helpers with C#'s meanings. Strings are UTF-8; where the game counts
// characters it counts UTF-16 code units, as C# string.Length does.
#include <cstddef>
#include <string>
#include <string_view>

namespace Quorvane::Core {

// Number of UTF-16 code units of a UTF-8 text (a character beyond the BMP counts 2).
// Invalid bytes count one unit each.
std::size_t Utf16Length(std::string_view utf8);
// The longest prefix with at most maxUnits UTF-16 code units; never splits a
// character (nor a surrogate pair).
std::string Utf16Cut(std::string_view utf8, std::size_t maxUnits);

// string.CompareOrdinal: the order of the UTF-16 code units, as C# sorts ids
// (a character beyond U+FFFF sorts before U+E000..U+FFFF); -1, 0, 1.
int OrdinalCompare(std::string_view a, std::string_view b);
bool OrdinalEqualsIgnoreCase(std::string_view a, std::string_view b);  // ASCII case folded

std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);
// ToUpperInvariant / ToLowerInvariant over all Unicode letters.
std::string InvariantUpper(std::string_view s);
std::string InvariantLower(std::string_view s);

// string.Trim(): removes Unicode white space at both ends (also TrimStart/TrimEnd).
std::string Trim(std::string_view s);
std::string TrimStart(std::string_view s);
std::string TrimEnd(std::string_view s);
bool IsWhiteSpace(char32_t c);  // char.IsWhiteSpace
bool IsLetter(char32_t c);      // char.IsLetter
bool IsLetterOrDigit(char32_t c);

// UTF-8 decoding and encoding of one code point. Decode returns the code point
// and sets length (>= 1); an invalid sequence decodes as U+FFFD with length 1.
char32_t DecodeUtf8(std::string_view s, std::size_t at, std::size_t& length);
void AppendUtf8(std::string& out, char32_t c);
bool IsValidUtf8(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);

}  // namespace Quorvane::Core
