#include "puzzle/puzzle_code.h"

#include "puzzle/board_geometry.h"
#include "puzzle/shape_tables.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kShapeBits = 6;
constexpr int kSymbolBits = 5;
constexpr int kPayloadSymbols = static_cast<int>(kPuzzleCodeSymbols) - 2;
// Version 1 fills 54 of the payload's 55 bits; the top one stays clear for a
// later format.
constexpr int kPayloadBits = kPayloadSymbols * kSymbolBits;
constexpr int kShapeBitsUsed = kPieceCount * kShapeBits;
static_assert(kShapeBitsUsed < kPayloadBits && kPayloadBits <= 64);
constexpr std::size_t kGroups[] = {4, 5, 4};

// What a character is worth while reading: a symbol's value, a separator, or
// nothing a code holds.
constexpr int kSeparator = -1;
constexpr int kForeign = -2;
struct SymbolValues {
    int value[256];
};
constexpr SymbolValues MakeSymbolValues() {
    SymbolValues t{};
    for (int& v : t.value)
        v = kForeign;
    for (int i = 0; i < static_cast<int>(kPuzzleCodeAlphabet.size()); ++i) {
        const char c = kPuzzleCodeAlphabet[i];
        t.value[static_cast<unsigned char>(c)] = i;
        if (c >= 'A' && c <= 'Z') t.value[static_cast<unsigned char>(c - 'A' + 'a')] = i;
    }
    for (char one : {'I', 'i', 'L', 'l'})
        t.value[static_cast<unsigned char>(one)] = 1;
    for (char zero : {'O', 'o'})
        t.value[static_cast<unsigned char>(zero)] = 0;
    for (char separator : {'-', ' '})
        t.value[static_cast<unsigned char>(separator)] = kSeparator;
    return t;
}
constexpr SymbolValues kSymbolValues = MakeSymbolValues();
constexpr int ValueOf(char c) {
    return kSymbolValues.value[static_cast<unsigned char>(c)];
}

// The check is Horner's rule over GF(32) (x^5 + x^2 + 1) at the generator
// a = x: a code s0..s(n-1) passes when the sum of s(i) * a^(n-1-i) is zero.
// A wrong symbol adds e * a^k with e nonzero; two symbols swapped add
// (a^d + 1) * a^k * (difference), nonzero while d < 31.  This is Damm's
// check on the quasigroup u * v = a u + v.
constexpr int TimesGenerator(int v) {
    v <<= 1;
    return (v & 32) ? v ^ 0b100101 : v;
}
template <class Values> int CheckSum(const Values& values, std::size_t n) {
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum = TimesGenerator(sum) ^ values[i];
    return sum;
}

// The column of the first covered cell of a mask's top row (masks touch the
// top-left of their box, so the top row has one).
int FirstColumn(int32 code) {
    int j = 0;
    while (j < 3 && !kShapeTable[code].Covered(0, j))
        ++j;
    return j;
}
bool PieceCode(int32 code) {
    return KindOfCode(code) != 0;
}
int32 FirstCell(const Placement& p) {
    return CellNumber(p.row, p.col + FirstColumn(p.code));
}

std::array<Placement, kPieceCount> InReadingOrder(std::array<Placement, kPieceCount> pieces) {
    std::sort(pieces.begin(), pieces.end(),
              [](const Placement& a, const Placement& b) { return FirstCell(a) < FirstCell(b); });
    return pieces;
}

// Each piece in turn with the first cell of its top row on the first cell of
// the left half still uncovered; what does not fit is left where it lands
// for LayoutProblem to name.
std::array<Placement, kPieceCount> Placed(const std::array<int32, kPieceCount>& codes) {
    std::array<Placement, kPieceCount> pieces{};
    BoardCells covered = 0;
    for (int i = 0; i < kPieceCount; ++i) {
        int32 cell = 0;
        while (cell < kBoardRows * kHalfColumns &&
               (covered & CellBit(cell / kHalfColumns, cell % kHalfColumns)))
            ++cell;
        const int32 row = cell / kHalfColumns, col = cell % kHalfColumns; // row 8: none left
        const int32 code = codes[i];
        if (!PieceCode(code)) {
            pieces[i] = {code, row, col};
            continue;
        }
        pieces[i] = {code, row, col - FirstColumn(code)};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[code].Covered(r, c) &&
                    OnBoard(pieces[i].row + r, pieces[i].col + c))
                    covered |= CellBit(pieces[i].row + r, pieces[i].col + c);
    }
    return pieces;
}

// One of the five or of the collection with the same pieces in the same
// places, in its own order; otherwise the layout as it is.
PuzzleLayout OwnOrder(const PuzzleLayout& layout) {
    const auto pieces = InReadingOrder(PiecesOf(layout));
    auto same = [&pieces](const PuzzleLayout& known) {
        return InReadingOrder(PiecesOf(known)) == pieces;
    };
    for (int32 n = 1; n <= kPuzzleCount; ++n)
        if (same(*LayoutOf(n))) return *LayoutOf(n);
    for (const CollectionPuzzle& entry : Collection())
        if (same(entry.layout)) return entry.layout;
    return layout;
}

DecodedPuzzleCode Refused(PuzzleCodeError error, std::size_t position = 0) {
    DecodedPuzzleCode refused;
    refused.error = error;
    refused.position = position;
    return refused;
}

} // namespace

char PuzzleCodeCheckSymbol(std::string_view symbols) {
    int values[kPuzzleCodeTextLimit] = {};
    const std::size_t n = std::min(symbols.size(), kPuzzleCodeTextLimit);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = std::max(ValueOf(symbols[i]), 0);
    return kPuzzleCodeAlphabet[TimesGenerator(CheckSum(values, n))];
}

std::string PuzzleCodeOfShapes(const std::array<int32, kPieceCount>& codes) {
    std::uint64_t bits = 0;
    for (int32 code : codes)
        bits = bits << kShapeBits | static_cast<std::uint64_t>(code & 63);
    std::string symbols(1, kPuzzleCodeVersion);
    for (int j = kPayloadSymbols - 1; j >= 0; --j)
        symbols += kPuzzleCodeAlphabet[(bits >> (j * kSymbolBits)) & 31];
    symbols += PuzzleCodeCheckSymbol(symbols);
    std::string grouped;
    std::size_t at = 0;
    for (std::size_t group : kGroups) {
        if (!grouped.empty()) grouped += '-';
        grouped += symbols.substr(at, group);
        at += group;
    }
    return grouped;
}

std::optional<std::string> PuzzleCodeOf(const PuzzleLayout& layout) {
    if (LayoutProblem(layout)) return std::nullopt;
    std::array<int32, kPieceCount> codes{};
    const auto pieces = InReadingOrder(PiecesOf(layout));
    for (int i = 0; i < kPieceCount; ++i)
        codes[i] = pieces[i].code;
    return PuzzleCodeOfShapes(codes);
}

DecodedPuzzleCode DecodePuzzleCode(std::string_view text) {
    using enum PuzzleCodeError;
    if (text.size() > kPuzzleCodeTextLimit) return Refused(WrongLength);
    int values[kPuzzleCodeTextLimit];
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int value = ValueOf(text[i]);
        if (value == kForeign) return Refused(BadCharacter, i);
        if (value != kSeparator) values[n++] = value;
    }
    if (n == 0) return Refused(Empty);
    // A sound code of another length may be a later format's.
    const bool sound = n >= 2 && CheckSum(values, n) == 0;
    const bool ours = values[0] == ValueOf(kPuzzleCodeVersion);
    if (n != kPuzzleCodeSymbols && (!sound || ours)) return Refused(WrongLength);
    if (!sound) return Refused(CheckFailed);
    if (!ours) return Refused(UnknownVersion);

    std::uint64_t bits = 0;
    for (int j = 1; j <= kPayloadSymbols; ++j)
        bits = bits << kSymbolBits | static_cast<std::uint64_t>(values[j]);
    if (bits >> kShapeBitsUsed) return Refused(UnknownVersion);
    std::array<int32, kPieceCount> codes{};
    for (int i = 0; i < kPieceCount; ++i)
        codes[i] = static_cast<int32>((bits >> ((kPieceCount - 1 - i) * kShapeBits)) & 63);
    LayoutOrProblem made = LayoutOfPieces(Placed(codes));
    if (!made.layout) {
        DecodedPuzzleCode refused = Refused(NotALayout);
        refused.problem = made.problem;
        return refused;
    }
    DecodedPuzzleCode decoded;
    decoded.layout = OwnOrder(*made.layout);
    return decoded;
}
