#include "steps/text_lines.h"

#include <algorithm>

namespace record {

namespace {
// The lines between LFs; text after the last LF is a last line, and so is
// the text after `most` lines.
std::vector<std::string_view> SplitAtLF(std::string_view text, std::size_t most = std::size_t(-1)) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end =
            lines.size() < most ? std::min(text.find('\n', start), text.size()) : text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
} // namespace

std::optional<std::vector<std::string_view>> Lines(std::string_view text) {
    // Empty text passes and yields an empty list, not nullopt.
    if (!text.empty() && text.back() != '\n') return std::nullopt; // cut off inside a line
    return SplitAtLF(text);
}

std::vector<std::string_view> LinesFromElsewhere(std::string_view text, std::size_t most) {
    std::vector<std::string_view> lines = SplitAtLF(text, most);
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return lines;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        // Trailing spaces leave i equal to start, which would otherwise add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace record
