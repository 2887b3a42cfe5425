// What a message may quote of a file: a few characters, whatever the file
// holds, so that no file can make a message long or its box slow.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A message quotes this many characters at most, then "…".
inline constexpr int kQuotedCharacters = 24;

// Writes a code point as UTF-8 at `out`; returns the end of what it wrote
// (four bytes at most).
char* PutUtf8(char* out, char32_t c);

// The start of `bytes` for a message, as UTF-8: Latin-1 bytes, or UTF-8
// with every byte that starts no valid sequence replaced; control
// characters shown as \xNN; at most kQuotedCharacters, then "…".
std::string Excerpt(std::string_view bytes, bool latin1 = false);

} // namespace text
