// What a message may quote of a file: a few characters, whatever the file
// holds, so that no file can make a message long or its box slow.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A message quotes this many characters at most, then "…".
inline constexpr int kQuotedCharacters = 24;

// Writes a code point as UTF-8 at `out`; returns the end of what it wrote
// (four bytes at most).  Inline: the step file's UTF-16 reader calls it for
// every character.
inline char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | c >> 18);
        *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The start of `bytes` for a message, as UTF-8: Latin-1 bytes, or UTF-8
// with every byte that starts no valid sequence replaced; control
// characters shown as \xNN; at most kQuotedCharacters, then "…".
std::string Excerpt(std::string_view bytes, bool latin1 = false);

} // namespace text
