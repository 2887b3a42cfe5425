// The box of every ShapeCode in cells (rows x columns), as the step rule
// lists it: tests build their expectations from it, not from the masks.
#pragma once

#include <initializer_list>
#include <map>
#include <utility>

inline std::pair<int, int> BoxTable(int code) {
    static const std::map<int, std::pair<int, int>> box = [] {
        std::map<int, std::pair<int, int>> b;
        auto add = [&b](int h, int w, std::initializer_list<int> codes) {
            for (int c : codes)
                b[c] = {h, w};
        };
        add(1, 1, {22});
        add(1, 2, {13, 41});
        add(2, 1, {14, 42});
        add(1, 3, {9, 37});
        add(3, 1, {10, 38});
        add(1, 4, {11, 39});
        add(4, 1, {12, 40});
        add(2, 2, {15, 18, 19, 20, 21});
        add(2, 3, {1, 3, 6, 8, 16, 24, 26, 27, 29, 31, 43, 45, 47, 49, 51, 53, 55, 57});
        add(3, 2, {2, 4, 5, 7, 17, 23, 25, 28, 30, 32, 44, 46, 48, 50, 52, 54, 56, 58});
        add(2, 4, {33, 35});
        add(4, 2, {34, 36});
        return b;
    }();
    return box.at(code);
}
