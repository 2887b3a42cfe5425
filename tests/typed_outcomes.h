// The rules' typed outcomes as a failed check prints them.
#pragma once

#include "pieces/player_game.h"
#include "puzzle/catalogue.h"
#include "steps/file_refusal.h"
#include "steps/step_record.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& o, const StepEntry& s) {
    return o << "{" << s.row << ", " << s.column << ", " << s.code << ", " << s.kind << "}";
}

// The kind prints as its enum number and the piece as the zero-based index, not as the words count
// it.
inline std::ostream& operator<<(std::ostream& o, const LayoutFault& f) {
    return o << "{kind " << int(f.kind) << ", piece " << f.piece << ", code " << f.code << "}";
}

inline std::ostream& operator<<(std::ostream& o, const FileRefusal& r) {
    return o << "{fault " << int(r.fault) << ", at " << r.at << ", excerpt \"" << r.excerpt
             << "\", step " << r.step << ", layout " << r.layout << "}";
}

namespace record {
// Stands in the type's own namespace so that argument-dependent lookup finds it from inside a test
// framework's templates; the global LayoutFault operator is found the same way.
inline std::ostream& operator<<(std::ostream& o, const KeptGameFault& f) {
    return o << "{kind " << int(f.kind) << ", at " << f.at << ", layout " << f.layout << "}";
}
} // namespace record
