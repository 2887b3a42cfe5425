// Work that may wait on the disk or on another program (an fsync, a lock
// another copy holds) done on a thread of its own, while the window's
// thread goes on painting: a box that has just been mapped or a window
// uncovered is never left unpainted, which a desktop that composes its
// windows shows black.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// Runs `work` on another thread and returns once it has ended, an exception
// it threw thrown again here.  Meanwhile the event loop paints and runs
// what is posted, but nothing the player presses reaches a window and no
// window closes; once the work has taken half a second, a box over
// `parent` says `doing`.  `work` must touch nothing the windows touch.
void RunOffThread(const std::function<void()>& work, QWidget* parent, const QString& doing);

// The box that says what is being done, while one is shown (tests).
QWidget* OffThreadBox();

} // namespace platform
