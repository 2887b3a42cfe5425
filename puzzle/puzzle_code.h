// A layout as a short code a player can read aloud, type and pass on: 13
// symbols of Crockford's base 32 (digits and capitals without I, L, O, U),
// written in groups as "1ABC-DEFGH-JKMN".  The first symbol is the format's
// version, the last a check symbol; between them the nine shape codes, six
// bits each, of the pieces in the order they cover the left half's first
// uncovered cell in reading order, so the origins follow from the codes and
// one layout has one code.  Reading takes small letters, the look-alikes I
// and L for 1 and O for 0, and ignores '-' and spaces; any one wrong symbol,
// and any two symbols swapped, fails the check and is never another puzzle.
#pragma once

#include "puzzle/catalogue.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char kPuzzleCodeVersion = '1';
inline constexpr std::size_t kPuzzleCodeSymbols = 13; // version, 11 of the pieces, check
// Text beyond this is refused before it is read: a code with separators is
// far shorter.
inline constexpr std::size_t kPuzzleCodeTextLimit = 64;

// The 32 symbols in the order of their values.
inline constexpr std::string_view kPuzzleCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

enum class PuzzleCodeError {
    None,
    Empty,          // no symbol at all
    BadCharacter,   // a character no code holds; `position` says where
    WrongLength,    // too few or too many symbols
    CheckFailed,    // the check symbol disagrees: a typo
    UnknownVersion, // sound, but a format this program does not read
    NotALayout,     // sound, but its pieces are no puzzle; `problem` says why
};

struct DecodedPuzzleCode {
    std::optional<PuzzleLayout> layout; // set exactly when error is None
    PuzzleCodeError error = PuzzleCodeError::None;
    std::size_t position = 0; // BadCharacter: the byte's offset in the text
    LayoutFault problem;      // NotALayout: what LayoutProblem found
};

// The code of a layout LayoutProblem passes, or nothing.  The pieces' order
// in the layout does not change it.
std::optional<std::string> PuzzleCodeOf(const PuzzleLayout& layout);

// The layout of a code, or why there is none.  Never throws; reads the text
// once, and nothing of a text longer than kPuzzleCodeTextLimit.  The pieces
// come in the order the code holds them, or, for one of the five or of the
// collection, in that puzzle's own order, so PuzzleOfLayout names it.
DecodedPuzzleCode DecodePuzzleCode(std::string_view text);

// The parts of the format, for tools and tests that build codes the encoder
// never writes.  The check symbol that, appended to `symbols` (symbols of
// the alphabet; anything else counts as 0), makes them pass the check.
char PuzzleCodeCheckSymbol(std::string_view symbols);
// A code of this version holding nine shape codes 0..63 as they are, sound
// or not, written in groups.
std::string PuzzleCodeOfShapes(const std::array<int32, kPieceCount>& codes);
