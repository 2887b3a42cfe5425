// Fuzzing the puzzle code: arbitrary bytes are read as a code a player typed,
// and, so that reading past the check sees every payload and not one in 32,
// as changes to a shipped puzzle's code sealed again with a check that
// passes.  The invariants: an answer is a layout or an error, never both; a
// bad character lies in the text; text over the limit is refused by length;
// whatever reads is a sound layout whose code is the text itself once case,
// look-alikes and separators are set aside, and that code reads back to the
// same layout.
#include "puzzle/catalogue.h"
#include "puzzle/puzzle_code.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {
using fuzz::Check;

std::vector<std::string> g_shipped; // the codes of the five and the collection

// The symbols a player meant, worked out here on its own rather than by the
// decoder's table.
std::string Meant(std::string_view text) {
    std::string symbols;
    for (char c : text) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'I' || c == 'L') c = '1';
        if (c == 'O') c = '0';
        symbols += c;
    }
    return symbols;
}

void CheckRead(std::string_view text) {
    const DecodedPuzzleCode decoded = DecodePuzzleCode(text);
    Check(decoded.layout.has_value() == (decoded.error == PuzzleCodeError::None),
          "a layout exactly when there is no error");
    if (text.size() > kPuzzleCodeTextLimit)
        Check(decoded.error == PuzzleCodeError::WrongLength, "long text refused by its length");
    if (decoded.error == PuzzleCodeError::BadCharacter) {
        Check(decoded.position < text.size(), "the bad character lies in the text");
        const char c = text[decoded.position];
        Check(c != '-' && c != ' ' &&
                  kPuzzleCodeAlphabet.find(Meant(std::string(1, c))[0]) == std::string_view::npos,
              "the bad character is no symbol");
    }
    if (decoded.error == PuzzleCodeError::NotALayout)
        Check(decoded.problem.kind == LayoutFaultKind::Gap ? decoded.problem.piece == -1
                                                           : decoded.problem.piece >= 0,
              "a layout refused names the piece at fault");
    if (!decoded.layout) return;

    Check(!LayoutProblem(*decoded.layout), "what reads is a sound layout");
    const std::optional<std::string> code = PuzzleCodeOf(*decoded.layout);
    Check(code.has_value(), "a sound layout has a code");
    Check(Meant(*code) == Meant(text), "the code read is the layout's one code");
    const DecodedPuzzleCode again = DecodePuzzleCode(*code);
    Check(again.layout && std::memcmp(&*again.layout, &*decoded.layout, sizeof(PuzzleLayout)) == 0,
          "the layout's code reads back to it");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int32 n = 1; n <= kPuzzleCount; ++n)
        g_shipped.push_back(Meant(*PuzzleCodeOf(*LayoutOf(n))));
    for (const CollectionPuzzle& entry : Collection())
        g_shipped.push_back(Meant(*PuzzleCodeOf(entry.layout)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckRead(fuzz::Bytes(data, size));

    // A shipped puzzle's code (the first byte chooses) with its payload's
    // symbols changed by the bytes after, sealed again: no bytes but the
    // first give a puzzle, any give any payload.
    const std::string& shipped = g_shipped[size ? data[0] % g_shipped.size() : 0];
    std::string symbols(1, kPuzzleCodeVersion);
    for (std::size_t j = 1; j + 1 < kPuzzleCodeSymbols; ++j) {
        const std::size_t value = kPuzzleCodeAlphabet.find(shipped[j]);
        symbols += kPuzzleCodeAlphabet[value ^ (j < size ? data[j] & 31 : 0)];
    }
    symbols += PuzzleCodeCheckSymbol(symbols);
    CheckRead(symbols);
    return 0;
}
