#include "steps/text_excerpt.h"

#include <algorithm>

namespace text {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// C0 and C1 controls and DEL: nothing a message should send to a terminal
// or lay out in a box.
constexpr bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

char* PutEscaped(char* out, char32_t c) {
    static const char* const kHex = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'x';
    *out++ = kHex[c >> 4 & 15];
    *out++ = kHex[c & 15];
    return out;
}
} // namespace

std::string Excerpt(std::string_view bytes, bool latin1) {
    // Each character takes four bytes at most, escaped or not.
    std::string out(kQuotedCharacters * 4 + 3, '\0');
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    for (int n = 0; p != end; ++n) {
        if (n == kQuotedCharacters) {
            o = PutUtf8(o, U'…');
            break;
        }
        const unsigned char c = *p;
        const int extra = latin1 || c < 0x80 ? 0
                          : (c >> 5) == 6    ? 1
                          : (c >> 4) == 14   ? 2
                          : (c >> 3) == 30   ? 3
                                             : -1;
        bool ok = extra >= 0 && end - p > extra;
        for (int k = 1; ok && k <= extra; ++k)
            ok = (p[k] & 0xC0) == 0x80;
        // A two-byte sequence below U+00A0 is a C1 control.
        const char32_t code =
            extra == 1 && ok ? static_cast<char32_t>((c & 0x1F) << 6 | (p[1] & 0x3F)) : c;
        if (!ok) {
            o = PutUtf8(o, kReplacement);
            ++p;
        } else if ((extra == 0 || extra == 1) && IsControl(code)) {
            o = PutEscaped(o, code);
            p += extra + 1;
        } else if (latin1) {
            o = PutUtf8(o, c);
            ++p;
        } else {
            o = std::copy(p, p + extra + 1, o);
            p += extra + 1;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

} // namespace text
