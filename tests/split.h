// Text cut into pieces, for tests that read what a program wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// `s` split at each `separator`.
inline std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}
