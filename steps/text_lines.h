// The lines and words of the program's own text files (the player's record,
// a kept game, a game file that names its layout): lines end in LF, and
// words are parted by spaces.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace record {

// The lines of a text whose every line ends in LF; nothing when the last is
// cut off.
std::optional<std::vector<std::string_view>> Lines(std::string_view text);
// The lines of a file that may come from another system: a CR before an LF
// is dropped, and the last line may lack its LF.  Past `most` lines the rest
// of the text is one more line, unsplit, so that a file of many lines costs
// a reader that wants a few no more than those.
std::vector<std::string_view> LinesFromElsewhere(std::string_view text,
                                                 std::size_t most = std::size_t(-1));
// The words of a line: its runs of characters other than a space.
std::vector<std::string_view> Words(std::string_view line);

} // namespace record
