// A puzzle's layout made in the editor as a player makes it: each piece
// dragged from the palette to its origin, then turned with double clicks
// (and flipped with F) until it has the puzzle's code.
#pragma once

#include "app/editor_window.h"
#include "puzzle/layouts.h"
#include "puzzle/shape_tables.h"

#include <QTest>

#include <utility>

// The first covered cell of a piece's mask, from its origin.
inline std::pair<int, int> FirstCell(int32 code) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (kShapeTable[code].Covered(r, c)) return {r, c};
    return {0, 0};
}

// Drags each piece of a puzzle from the palette to its origin, then turns
// it with double clicks until it has the puzzle's code.
inline void LayOut(EditorWindow* editor, const PuzzleLayout& layout) {
    EditorBoard* board = editor->Board();
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = layout.pieceCodes[i], row = layout.origins[i][0],
                    col = layout.origins[i][1];
        QTest::mousePress(board, Qt::LeftButton, {}, board->KindCentre(KindOfCode(code)));
        QTest::mouseRelease(board, Qt::LeftButton, {}, board->CellCentre(row, col));
        for (int turns = 0; turns < 8 && editor->Editor().Pieces()[i]->code != code; ++turns) {
            const int32 now = editor->Editor().Pieces()[i]->code;
            const auto [r, c] = FirstCell(now);
            const QPoint at = board->CellCentre(row + r, col + c);
            if (turns == 4)
                QTest::keyClick(board, Qt::Key_F); // the other hand
            else
                QTest::mouseDClick(board, Qt::LeftButton, {}, at);
        }
        QVERIFY(editor->Editor().Pieces()[i]);
        QCOMPARE(editor->Editor().Pieces()[i]->code, code);
    }
}
