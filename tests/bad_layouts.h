// The one table of layouts that are no puzzle, each spoiling puzzle 1's
// nine pieces one way, and a word of the message that says why.  Every door
// a layout comes in by (the check itself, a game file, the record, a kept
// game) runs the whole table.
#pragma once

#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"

#include <QString>
#include <QTest>

#include <array>

using LayoutPieces = std::array<Placement, kPieceCount>;

// A puzzle's nine pieces, in the layout's order.
inline LayoutPieces PiecesOfPuzzle(int32 n) {
    return PiecesOf(*LayoutOf(n));
}

// Adds the columns "pieces" and "why" and a row per bad layout.
inline void AddBadLayoutRows() {
    QTest::addColumn<LayoutPieces>("pieces");
    QTest::addColumn<QString>("why");
    const LayoutPieces p = PiecesOfPuzzle(1);
    LayoutPieces overlap = p;
    overlap[8] = {22, 6, 3}; // the monomino onto the L tromino
    QTest::newRow("overlap") << overlap << QString("重なります");
    LayoutPieces gap = p;
    gap[7] = {19, 6, 2}; // the L tromino turned: (7, 3) left empty, (7, 2) shared
    QTest::newRow("overlap after a turn") << gap << QString("重なります");
    LayoutPieces hole = p;
    hole[4] = {14, 4, 0}; // the domino upright: (4, 1) empty, (5, 0) the rectangle's
    QTest::newRow("overlap upright") << hole << QString("重なります");
    LayoutPieces outsideRight = p;
    outsideRight[8] = {22, 3, 4}; // the monomino in the opening
    QTest::newRow("in the opening") << outsideRight << QString("はみ出します");
    LayoutPieces unknown = p;
    unknown[8].code = 59;
    QTest::newRow("unknown code") << unknown << QString("知らない形");
    LayoutPieces zero = p;
    zero[0].code = 0;
    QTest::newRow("code 0") << zero << QString("知らない形");
    LayoutPieces twice = p;
    twice[8] = {41, 6, 2}; // a second domino where the monomino and...
    twice[4] = {13, 4, 0};
    QTest::newRow("piece twice") << twice << QString("二つ目");
    LayoutPieces outside = p;
    outside[1] = {5, 0, 3}; // the T tetromino reaches into the wall
    QTest::newRow("outside the left half") << outside << QString("はみ出します");
    LayoutPieces below = p;
    below[6] = {17, 6, 0}; // the rectangle hangs below the board
    QTest::newRow("below the board") << below << QString("はみ出します");
    LayoutPieces off = p;
    off[0] = {1, -1, 0};
    QTest::newRow("origin off the board") << off << QString("盤の外");
    LayoutPieces missing = p;
    missing[6] = {30, 5, 0}; // an L tetromino for the rectangle: (5, 1), (6, 1) bare
    QTest::newRow("gap") << missing << QString("埋めていません");
}
