#include "steps/step_file.h"

#include "steps/text_excerpt.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace {
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The parser walks characters with pointers and searches with memchr: the
// fuzzer's instrumentation traces every integer comparison (pointer ones are
// not traced), so each comparison made per byte costs it dearly.

// The first `c` in [p, end), or end.
const char* Find(const char* p, const char* end, char c) {
    const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
    return hit ? static_cast<const char*>(hit) : end;
}

constexpr char32_t kReplacement = 0xFFFD; // for a unit that is no character

// The first line of UTF-16 text (up to its first CR or LF) as UTF-8: only
// the first line is read, so the rest is never decoded.
std::string Utf16FirstLineToUtf8(std::string_view b, bool littleEndian) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const unsigned char* const end = p + (b.size() & ~std::size_t{1});
    const int lo = littleEndian ? 0 : 1, hi = 1 - lo;
    auto unit = [&](const unsigned char* u) -> char32_t {
        return static_cast<char32_t>(u[hi] << 8 | u[lo]);
    };
    // At most three bytes for each unit, four for a pair of two, plus a
    // replacement for a dangling odd byte.
    std::string out(b.size() / 2 * 3 + 3, '\0');
    char* o = out.data();
    for (; p != end; p += 2) {
        const char32_t u = unit(p);
        if (u == '\r' || u == '\n') break;
        if ((u & 0xF800) != 0xD800) { // not a surrogate: the common case
            o = text::PutUtf8(o, u);
            continue;
        }
        if (u < 0xDC00 && end - p >= 4) {
            const char32_t v = unit(p + 2);
            if ((v & 0xFC00) == 0xDC00) {
                o = text::PutUtf8(o, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                p += 2;
                continue;
            }
        }
        o = text::PutUtf8(o, kReplacement);
    }
    if (p == end && b.size() % 2 != 0) o = text::PutUtf8(o, kReplacement);
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

// An integer as the file holds it, [p, end): an optional sign and decimal
// digits that fit in 32 bits.
bool ToInt32(const char* p, const char* const end, int32& out) {
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p == end) return false;
    // Nine digits always fit.  Past leading zeros, more than ten never do,
    // and ten cannot overflow the sum.
    const bool shortNumber = end - p <= 9;
    if (!shortNumber) {
        while (p != end && *p == '0')
            ++p;
        if (end - p > 10) return false;
    }
    long long value = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (!shortNumber &&
        (value < std::numeric_limits<int32>::min() || value > std::numeric_limits<int32>::max()))
        return false;
    out = static_cast<int32>(value);
    return true;
}

StepFileContent Refuse(FileFault fault, int at = 0, std::string excerpt = {}) {
    StepFileContent c;
    c.outcome = StepFileContent::Refused;
    c.error = {.fault = fault, .at = at, .excerpt = std::move(excerpt)};
    return c;
}

// The first line of the text: 8-bit (Latin-1) bytes, or UTF-8 (from a file
// with a byte-order mark).  Every character that matters (digits, sign,
// space, line ends) is ASCII in both.
StepFileContent ParseLines(std::string_view text, bool latin1, int maxWords) {
    const char* const begin = text.data();
    const char* const end =
        std::min(Find(begin, begin + text.size(), '\r'), Find(begin, begin + text.size(), '\n'));
    if (begin == end) return Refuse(FileFault::FirstLineEmpty, 1);

    // The first character names the puzzle: a space or 0, 6..9 is no
    // puzzle's file and is passed over without a word.
    const char first = *begin;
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
        return Refuse(FileFault::NotAnInteger, 1,
                      text::Excerpt(std::string_view(begin, end).substr(0, length), latin1));
    }

    // Numbers end at a space; characters after the last space are not read.
    StepFileContent c;
    c.outcome = StepFileContent::Words;
    c.words.reserve(std::min<std::size_t>(static_cast<std::size_t>(end - begin) / 2 + 1,
                                          static_cast<std::size_t>(maxWords)));
    for (const char *token = begin, *space; (space = Find(token, end, ' ')) != end;
         token = space + 1) {
        int32 value = 0;
        if (!ToInt32(token, space, value))
            return Refuse(FileFault::NotA32BitInteger, static_cast<int>(c.words.size()) + 1,
                          text::Excerpt(std::string_view(token, space), latin1));
        if (static_cast<int>(c.words.size()) == maxWords)
            return Refuse(FileFault::TooManyNumbers, maxWords);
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
    if (bytes.empty()) return Refuse(FileFault::Empty);
    // A byte-order mark selects UTF-8 or UTF-16; otherwise every byte is one
    // character.
    // UTF-8 is parsed as it stands: every character that matters is ASCII,
    // and only a message about a token decodes it.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return ParseLines(bytes.substr(3), false, maxWords);
    if (StartsWith(bytes, "\xFF\xFE"))
        return ParseLines(Utf16FirstLineToUtf8(bytes.substr(2), true), false, maxWords);
    if (StartsWith(bytes, "\xFE\xFF"))
        return ParseLines(Utf16FirstLineToUtf8(bytes.substr(2), false), false, maxWords);
    return ParseLines(bytes, true, maxWords);
}
