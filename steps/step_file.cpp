#include "step_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Appends a code point as UTF-8.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

std::string Utf16ToUtf8(std::string_view b, bool littleEndian) {
    std::string out;
    out.reserve(b.size() / 2);
    auto unit = [&](std::size_t i) -> char32_t {
        const auto lo = static_cast<unsigned char>(b[littleEndian ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(b[littleEndian ? i + 1 : i]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        const char32_t u = unit(i);
        if ((u & 0xF800) != 0xD800) { // not a surrogate: the common case
            PutUtf8(out, u);
            continue;
        }
        if (u < 0xDC00 && i + 3 < b.size()) {
            const char32_t v = unit(i + 2);
            if ((v & 0xFC00) == 0xDC00) {
                PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        PutUtf8(out, kReplacement);
    }
    if (b.size() % 2 != 0) PutUtf8(out, kReplacement);
    return out;
}

// UTF-8 as it stands, with every byte that starts no valid sequence
// replaced.
std::string ValidUtf8(std::string_view b) {
    std::string out;
    out.reserve(b.size());
    for (std::size_t i = 0; i < b.size();) {
        const auto c = static_cast<unsigned char>(b[i]);
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        bool ok = extra >= 0 && i + extra < b.size();
        for (int k = 1; ok && k <= extra; ++k)
            ok = (static_cast<unsigned char>(b[i + k]) & 0xC0) == 0x80;
        if (ok) {
            out.append(b.substr(i, extra + 1));
            i += extra + 1;
        } else {
            PutUtf8(out, kReplacement);
            ++i;
        }
    }
    return out;
}

// Text for a message: Latin-1 bytes, or UTF-8 with anything invalid
// replaced, as UTF-8.
std::string MessageText(std::string_view s, bool latin1) {
    if (!latin1) return ValidUtf8(s);
    std::string out;
    for (char ch : s)
        PutUtf8(out, static_cast<unsigned char>(ch));
    return out;
}

// An integer as the file holds it: an optional sign and decimal digits that
// fit in 32 bits.
bool ToInt32(std::string_view token, int32& out) {
    if (token.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (token[0] == '-' || token[0] == '+') negative = token[i++] == '-';
    if (i == token.size()) return false;
    // Past leading zeros, more than ten digits never fit and ten cannot
    // overflow the sum, so each digit needs one comparison only (the fuzzer
    // instruments every comparison).
    if (token.size() - i > 10) {
        const std::size_t significant = token.find_first_not_of('0', i);
        if (significant != token.npos && token.size() - significant > 10) return false;
    }
    long long value = 0;
    for (; i < token.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(token[i]) - unsigned('0');
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32>::min() || value > std::numeric_limits<int32>::max())
        return false;
    out = static_cast<int32>(value);
    return true;
}

StepFileContent Refuse(std::string why) {
    StepFileContent c;
    c.outcome = StepFileContent::Refused;
    c.error = std::move(why);
    return c;
}

// The first line of the text: 8-bit (Latin-1) bytes, or UTF-8 (from a file
// with a byte-order mark).  Every character that matters (digits, sign,
// space, line ends) is ASCII in both.
StepFileContent ParseLines(std::string_view text, bool latin1, int maxWords) {
    // find() searches without a comparison per byte in the fuzzer's
    // instrumented code.
    const std::size_t end = std::min(text.find('\r'), text.find('\n'));
    const std::string_view line = text.substr(0, end);
    if (line.empty()) return Refuse("1 行目が空です。");

    // The first character names the puzzle: a space or 0, 6..9 is no
    // puzzle's file and is passed over without a word.
    const char first = line[0];
    if (first == ' ' || first == '0' || (first >= '6' && first <= '9')) {
        StepFileContent c;
        c.outcome = StepFileContent::Ignored;
        return c;
    }
    if (first < '1' || first > '5') {
        const auto lead = static_cast<unsigned char>(first);
        const std::size_t length = latin1 || lead < 0xC0 ? 1
                                   : lead < 0xE0         ? 2
                                   : lead < 0xF0         ? 3
                                                         : 4;
        return Refuse("'" + MessageText(line.substr(0, length), latin1) +
                      "' は整数ではありません。");
    }

    StepFileContent c;
    c.outcome = StepFileContent::Words;
    c.words.reserve(std::min<std::size_t>(line.size() / 2 + 1, maxWords));
    for (std::size_t start = 0, i; (i = line.find(' ', start)) != line.npos; start = i + 1) {
        const std::string_view token = std::string_view(line.data() + start, i - start);
        int32 value = 0;
        if (!ToInt32(token, value))
            return Refuse(std::to_string(c.words.size() + 1) + " 番目の数 '" +
                          MessageText(token, latin1) + "' は 32 ビットの整数ではありません。");
        if (static_cast<int>(c.words.size()) == maxWords)
            return Refuse("数が多すぎます（最大 " + std::to_string(maxWords) + " 個）。");
        c.words.push_back(value);
    }
    return c;
}
} // namespace

std::string StepFileBytes(const int32* record, int words) {
    std::string text;
    text.reserve(words * 3 + 3);
    char number[16];
    for (int i = 0; i < words; ++i) {
        const auto [end, ec] = std::to_chars(number, number + sizeof number, record[i]);
        text.append(number, end);
        text += ' ';
    }
    text += "\n\r\n"; // the line's own LF, then the line end of the text list
    return text;
}

StepFileContent ParseStepFile(std::string_view bytes, int maxWords) {
    if (bytes.empty()) return Refuse("ファイルが空です。");
    // A byte-order mark selects UTF-8 or UTF-16; otherwise every byte is one
    // character.
    // UTF-8 is parsed as it stands: every character that matters is ASCII,
    // and only a message about a token decodes it.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return ParseLines(bytes.substr(3), false, maxWords);
    if (StartsWith(bytes, "\xFF\xFE"))
        return ParseLines(Utf16ToUtf8(bytes.substr(2), true), false, maxWords);
    if (StartsWith(bytes, "\xFE\xFF"))
        return ParseLines(Utf16ToUtf8(bytes.substr(2), false), false, maxWords);
    return ParseLines(bytes, true, maxWords);
}
