#pragma once

// Which pictures belong to each ShapeCode: the mask, the empty-cell picture
// and the colour sprite (named after the hidden picture controls that hold
// them), the size of the box in cells and the sprite's colour.  Codes with the
// same footprint share their mask and empty-cell picture.
struct PieceSprite {
    int w, h;                // cells across and down
    int mask, empty, sprite; // picture numbers: ImageN
    struct {
        int r, g, b;
    } colour;
};

inline constexpr int kBoardPicture = 2;  // the board, 440 x 400
inline constexpr int kBlankPicture = 69; // all white, 45 x 40
inline constexpr int kSpriteCellPixels = 20;

// Entry for codes 1..58; nullptr for every other code.
const PieceSprite* PieceSprites(int code);
