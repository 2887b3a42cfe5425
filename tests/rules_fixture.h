// A PuzzleState with the shape tables loaded, a book, and the rules on them
// with the test double of the board's view, without any window: enough for
// the rules and the record.
#pragma once

#include "pieces/play_rules.h"
#include "puzzle/puzzle_state.h"
#include "steps/game_ops.h"
#include "tests/board_view_log.h"

#include <memory>

struct RulesFixture {
    std::unique_ptr<PuzzleState> state = std::make_unique<PuzzleState>(0);
    StepBook book;
    BoardViewLog view;
    PlayRules rules{*state, book, view};
    PuzzleState& P = *state;

    RulesFixture() {
        P.LoadShapeTables();
        P.SetCellCoordinates(20, 20);
        book.MaxSteps = 300;
        book.MaxRecordWords = 1200;
    }

    void LoadPuzzle(int n) {
        P.PuzzleNumber = n;
        LoadPuzzleLayout(P, n);
        P.MoveRecord[0] = n;
    }

    // An open board: no wall, only the border below and right.
    void OpenBoard() {
        P.ClearBoard();
        for (int r = 0; r <= 8; ++r)
            P.BoardGrid[r][9] = 127;
        for (int c = 0; c <= 9; ++c)
            P.BoardGrid[8][c] = 127;
    }

    // The board of puzzle 2 with its left half emptied: wall and opening stay.
    void WalledBoard() {
        P.LoadBoard(2);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c)
                P.BoardGrid[r][c] = 0;
    }

    // Puts one piece on the board as the only piece of PieceCodes.
    void Put(int code, int row, int col) {
        for (int& c : P.PieceCodes)
            c = 0;
        P.PieceCodes[0] = code;
        P.ShapeOrigins[code][0] = row;
        P.ShapeOrigins[code][1] = col;
        P.SelectedCode = code;
        P.RestorePiece();
    }

    // Picture pixel of a cell's centre at the current size.
    int X(int col) const { return P.CellPixels * (col + 1) + P.CellPixels / 2; }
    int Y(int row) const { return P.CellPixels * (row + 1) + P.CellPixels / 2; }

    // A left press on a cell: selects a piece, or steps the selected one.
    void Press(int row, int col) { rules.BoardMouseDown(mbLeft, X(col), Y(row)); }
};
