// The rules' typed outcomes in the player's words: a layout's fault, why a
// file was refused, how far a finish is.
#pragma once

#include "pieces/player_game.h"
#include "puzzle/catalogue.h"
#include "steps/file_refusal.h"

#include <QString>

#include <cstddef>

namespace words {
QString LayoutFaultText(const LayoutFault& fault);
QString FileRefusalText(const FileRefusal& refusal);
QString KeptGameFaultText(const record::KeptGameFault& fault);
// A grade as the collection shows it: 易, 中, 難, 超難, 極難.
QString GradeText(Grade grade);
// How the player sees a puzzle's name: "1".."5", "C001", or "ファイル 1" for
// a layout read from a file; the number itself for one the game does not
// know.
QString PuzzleNameText(int32 puzzle);
} // namespace words
