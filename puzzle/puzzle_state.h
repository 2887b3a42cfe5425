// The one game-state record: view geometry, the piece being handled, the board,
// the shape tables, the piece origins and the record of steps.  Plain 32-bit
// integers changed in place by the handlers; no accessors.
#pragma once

#include <cstdint>

using int32 = std::int32_t;

inline constexpr int32 kCodeCount = 60; // ShapeCode 0..59; 1..58 are pieces
inline constexpr int32 kLastPieceCode = 58;
inline constexpr int32 kGridRows = 11; // BoardGrid/OccupancyGrid storage
inline constexpr int32 kGridCols = 12;
inline constexpr int32 kBoardRows = 8;      // playing area rows 0..7
inline constexpr int32 kBoardCols = 9;      // playing area columns 0..8
inline constexpr int32 kWall = 127;         // wall and border cells
inline constexpr int32 kRecordWords = 1300; // MoveRecord size
inline constexpr int32 kPieceCount = 9;

struct PuzzleState {
    // 1-17: constants and flags set by the constructor
    int32 ZoomLevel;
    int32 ZoomFactor3;
    int32 ZoomFactor2;
    int32 ZoomDivisor3;
    int32 ZoomEdge3;
    int32 CellPixels;
    int32 PictureRight;
    int32 BoardTop;
    int32 PictureBottom;
    int32 SpanPixels1;
    int32 SpanPixels2;
    int32 SpanPixels3;
    int32 SpanPixels4;
    int32 StepFits;
    int32 Unsolved;
    int32 TurnBlocked;
    int32 PreviousCode;
    // 18-33: set to the constructor's fill value
    int32 ClickCell;
    int32 PickRow;
    int32 PickCol;
    int32 TargetSet;
    int32 FitResult;
    int32 PieceSelected;
    int32 ClickX;
    int32 ClickY;
    int32 ReplayCode;
    int32 SelectedCode;
    int32 TargetCell[2]; // row, column
    int32 MoveDown;
    int32 MoveUp;
    int32 MoveRight;
    int32 MoveLeft;
    int32 PuzzleNumber;
    // 34-45: tables.  PieceCodes, ShapeAngles and MirrorShapes are not set by the
    // constructor; they start at zero like any static data.
    int32 CellLeft[kBoardRows][kBoardCols];
    int32 CellTop[kBoardRows][kBoardCols];
    int32 OccupancyGrid[kGridRows][kGridCols];
    int32 BoardGrid[kGridRows][kGridCols];
    int32 ShapeMasks[kCodeCount][4][4];
    int32 ShapeOrigins[kCodeCount][2]; // row, column
    int32 TurnClockwise[kCodeCount];
    int32 PieceCodes[kPieceCount] = {};
    int32 MoveRecord[kRecordWords];
    int32 TurnAnticlockwise[kCodeCount];
    int32 ShapeAngles[kCodeCount] = {};
    int32 MirrorShapes[kCodeCount] = {};

    explicit PuzzleState(int32 fill);

    void SetCellCoordinates(int32 origin, int32 step);
    void ClearMoveRecord();
    void ClearShapeOrigins();
    void ClearOccupancy();
    void ClearBoard();
    void ClearShapeMasks();
    void ClearTurnClockwise();
    void ClearTurnAnticlockwise();

    void LoadShapeMasks();
    void LoadTurnClockwise();
    void LoadTurnAnticlockwise();
    void LoadShapeAngles();
    void LoadMirrorShapes();
    // All five tables above, as a program or a tool without windows needs them.
    void LoadShapeTables();

    // Puzzle layouts (puzzle/catalogue.h); a number the game does not know
    // loads nothing.
    void LoadBoard(int32 n);
    void LoadPieceCodes(int32 n);
    void LoadShapeOrigins(int32 n);

    // Board operations on the piece SelectedCode.  Covered cells hold the
    // piece's own code, so lifting is an exclusive-or of its mask and putting
    // down is an or.
    void LiftPiece();    // off the board at its origin
    void RestorePiece(); // back at its origin
    void BuildOccupancy();

    // True when `code` is a piece of PieceCodes lying at its origin on
    // BoardGrid (every cell of its mask holds its code), i.e. when lifting it
    // cannot corrupt the board.  The one test of where a piece lies.
    bool LiesAtOrigin(int32 code) const;
    bool SelectedPieceOnBoard() const { return LiesAtOrigin(SelectedCode); }

    // Height and width in cells of the smallest box that holds a code's mask
    // (0 x 0 for codes without cells).
    int32 BoxRows(int32 code) const;
    int32 BoxCols(int32 code) const;
};
