// The one table of layouts that are no puzzle, each spoiling puzzle 1's
// nine pieces one way, and the kind of fault that says why.  Every door a
// layout comes in by (the check itself, a game file, the record, a kept
// game) runs the whole table.
#pragma once

#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "tests/check.h"

#include <array>

using LayoutPieces = std::array<Placement, kPieceCount>;

// A puzzle's nine pieces, in the layout's order.
inline LayoutPieces PiecesOfPuzzle(int32 n) {
    return PiecesOf(*LayoutOf(n));
}

// Adds the columns "pieces" and "why" and a row per bad layout.
inline void AddBadLayoutRows() {
    check::addColumn<LayoutPieces>("pieces");
    check::addColumn<LayoutFaultKind>("why");
    using enum LayoutFaultKind;
    const LayoutPieces p = PiecesOfPuzzle(1);
    LayoutPieces overlap = p;
    overlap[8] = {22, 6, 3}; // the monomino onto the L tromino
    check::newRow("overlap") << overlap << Overlap;
    LayoutPieces gap = p;
    gap[7] = {19, 6, 2}; // the L tromino turned: (7, 3) left empty, (7, 2) shared
    check::newRow("overlap after a turn") << gap << Overlap;
    LayoutPieces hole = p;
    hole[4] = {14, 4, 0}; // the domino upright: (4, 1) empty, (5, 0) the rectangle's
    check::newRow("overlap upright") << hole << Overlap;
    LayoutPieces outsideRight = p;
    outsideRight[8] = {22, 3, 4}; // the monomino in the opening
    check::newRow("in the opening") << outsideRight << OutsideLeftHalf;
    LayoutPieces unknown = p;
    unknown[8].code = 59;
    check::newRow("unknown code") << unknown << UnknownShape;
    LayoutPieces zero = p;
    zero[0].code = 0;
    check::newRow("code 0") << zero << UnknownShape;
    LayoutPieces twice = p;
    twice[8] = {41, 6, 2}; // a second domino where the monomino and...
    twice[4] = {13, 4, 0};
    check::newRow("piece twice") << twice << KindTwice;
    LayoutPieces outside = p;
    outside[1] = {5, 0, 3}; // the T tetromino reaches into the wall
    check::newRow("outside the left half") << outside << OutsideLeftHalf;
    LayoutPieces below = p;
    below[6] = {17, 6, 0}; // the rectangle hangs below the board
    check::newRow("below the board") << below << OutsideLeftHalf;
    LayoutPieces off = p;
    off[0] = {1, -1, 0};
    check::newRow("origin off the board") << off << OffBoard;
    LayoutPieces missing = p;
    missing[6] = {30, 5, 0}; // an L tetromino for the rectangle: (5, 1), (6, 1) bare
    check::newRow("gap") << missing << Gap;
}
