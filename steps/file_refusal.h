// Why a player's file was refused, for the windows and the tools to word in
// their own language: what is wrong, where, and a few of its characters.
#pragma once

#include "puzzle/catalogue.h"
#include "steps/step_record.h"

#include <string>

enum class FileFault {
    None,
    // A step file.
    Empty,            // no byte at all
    FirstLineEmpty,   // its first line holds nothing
    NotAnInteger,     // its first character (`excerpt`) starts no number
    NotA32BitInteger, // number `at` (`excerpt`) is no 32-bit integer
    TooManyNumbers,   // more than `at` numbers
    StepNotShown,     // step `at` (`step`) is one the replay cannot show
    // A game file that names its layout.
    NotALayoutGame,    // its first word is not the format's
    UnknownVersion,    // a version of the format this program does not read (`excerpt`)
    WrongLineCount,    // not a header, nine piece lines and a step line
    BadPieceLine,      // line `at` is not "shape row column"
    BadLayout,         // the pieces are no puzzle (`layout`)
    TooManySteps,      // more steps than the record holds
    BadStepLine,       // not four numbers a step and the end mark
    StepNotReplayable, // step `at` is one the replay cannot show
    StepNotAllowed,    // step `at` is one the rules do not allow
    TooManyLayouts,    // this run admitted as many layouts as it can
};

struct FileRefusal {
    FileFault fault = FileFault::None;
    int at = 0;            // the line, number or step it names (from 1), or the limit
    std::string excerpt{}; // a few characters of the file (text::Excerpt), UTF-8
    StepEntry step{};      // StepNotShown
    LayoutFault layout{};  // BadLayout
    explicit operator bool() const { return fault != FileFault::None; }
    bool operator==(const FileRefusal&) const = default;
};
