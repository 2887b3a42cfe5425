/*
 * Turns layout faults, file refusals and grades into English words. Each function switches on its
 * enum and returns a phrase, and a value without a case falls through to a fixed fallback after
 * the switch. A refusal for a bad layout asks the layout wording for its second half, so the two
 * texts stay alike. The functions keep no state and can be called in any order.
 */
#include "tools/english_words.h"

#include <string>

std::string LayoutFaultWords(const LayoutFault& fault) {
    // The index counts from zero, so piece 2 with code 22 reads as "piece 3 (shape 22)".
    const std::string which =
        "piece " + std::to_string(fault.piece + 1) + " (shape " + std::to_string(fault.code) + ")";
    switch (fault.kind) {
    case LayoutFaultKind::UnknownShape:
        return which + " is no shape the game knows";
    case LayoutFaultKind::KindTwice:
        return which + " is the second piece of its kind";
    case LayoutFaultKind::OffBoard:
        return which + " lies off the board";
    case LayoutFaultKind::OutsideLeftHalf:
        return which + " reaches out of the left half";
    case LayoutFaultKind::Overlap:
        return which + " overlaps another piece";
    case LayoutFaultKind::Gap:
        return "the pieces leave a gap in the left half";
    case LayoutFaultKind::BoardDisagrees:
        return which + " disagrees with the board's cells";
    }
    return "not a layout";
}

std::string FileRefusalWords(const FileRefusal& r) {
    // Shown as stored, with no one added: depending on the fault it is a number's place, a line, a
    // step or the largest count allowed.
    const std::string at = std::to_string(r.at);
    switch (r.fault) {
    case FileFault::None:
        // No fault leaves the switch and yields "not read", not an empty string.
        break;
    case FileFault::Empty:
        return "the file is empty";
    case FileFault::FirstLineEmpty:
        return "line 1 is empty";
    case FileFault::NotAnInteger:
        return "'" + r.excerpt + "' is not an integer";
    case FileFault::NotA32BitInteger:
        return "number " + at + " '" + r.excerpt + "' is not a 32-bit integer";
    case FileFault::TooManyNumbers:
        return "too many numbers (at most " + at + ")";
    case FileFault::StepNotShown:
        return "step " + at + " (" + std::to_string(r.step.row) + ' ' +
               std::to_string(r.step.column) + ' ' + std::to_string(r.step.code) + ' ' +
               std::to_string(r.step.kind) + ") cannot be replayed";
    case FileFault::NotALayoutGame:
        return "not a game file with a layout";
    case FileFault::UnknownVersion:
        return "a version of the layout file this program does not read: " + r.excerpt;
    case FileFault::WrongLineCount:
        return "wrong number of lines (a header, 9 piece lines, 1 step line)";
    case FileFault::BadPieceLine:
        return "line " + at + " is not 'shape row column'";
    case FileFault::BadLayout:
        return "not a sound layout: " + LayoutFaultWords(r.layout);
    case FileFault::TooManySteps:
        return "too many steps";
    case FileFault::BadStepLine:
        return "the step line is four numbers a step and the end mark 127";
    case FileFault::StepNotReplayable:
        return "step " + at + " cannot be replayed";
    case FileFault::StepNotAllowed:
        return "step " + at + " is not allowed by the rules";
    case FileFault::TooManyLayouts:
        return "too many layouts read in one run";
    }
    return "not read";
}

const char* GradeWord(Grade grade) {
    switch (grade) {
    case Grade::Easy:
        return "Easy";
    case Grade::Medium:
        return "Medium";
    case Grade::Hard:
        return "Hard";
    // The last two words differ from their enumerators' names: this one reads Expert, the next
    // Master.
    case Grade::VeryHard:
        return "Expert";
    case Grade::ExtremelyHard:
        return "Master";
    }
    return "-";
}
