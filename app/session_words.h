// The session's typed events and refusals in the words the player reads.
#pragma once

#include "session/game_session.h"

#include <QString>

namespace words {

QString StatusLine(const session::Status& status);
// The puzzle played, as the player knows it: ぴたも 1, C044 難, 新作 易, ...
QString PuzzleShown(int32 puzzle);
// A new puzzle's name: its grade only, so that the status lines beside it
// keep their room; the seed it was made from is told with its code.
QString GeneratedPuzzleName(Grade grade);
// The seed of a new puzzle (種 3), or nothing for any other puzzle.
QString SeedShown(int32 puzzle);
QString NoticeText(session::Notice notice);
// The line under the status line: what the player can do next.
QString NextStepText(session::NextStep next);
// The record or the kept game could not be written; `error` is the store's.
QString WriteFailed(const std::string& error);
// 続きから refused the kept game `which`.
QString KeptRefused(const session::Outcome& refused, const std::string& which);

} // namespace words
