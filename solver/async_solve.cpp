#include "solver/solver.h"

#include <ctime>
#include <map>
#include <mutex>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace solver {

namespace {
// The calling thread yields to everything else on the machine: the idle
// scheduling class where the system allows it, and the least niceness.
void LowestPriority() {
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

// A search's tables are freed when it ends; the allocator is asked to give
// the pages back too, so the game's memory returns to what it was.
void GiveMemoryBack() {
    malloc_trim(0);
}

// Left to itself, glibc raises its mmap threshold to the size of each large
// block freed, up to 32 MB: after one search, the next one's node lists and
// queues come from the searching thread's arena, whose top malloc_trim never
// shortens, and stay with the game once the search ends.  A fixed threshold
// keeps every large block mapped on its own, unmapped as it is freed.
void KeepLargeBlocksMapped() {
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 128 * 1024); });
}
} // namespace

// A puzzle's coverings are the same whoever asks: a table still held
// anywhere in the program serves again rather than being built a second
// time.  Held weakly, so that this keeps no table alive.
std::shared_ptr<const PuzzleTable> SharedTable(int32 puzzle, Control& control) {
    static std::mutex mutex;
    static std::map<int32, std::weak_ptr<const PuzzleTable>> held;
    {
        std::lock_guard lock(mutex);
        if (auto table = held[puzzle].lock()) return table;
    }
    auto table = BuildTable(puzzle, control);
    if (table) {
        std::lock_guard lock(mutex);
        held[puzzle] = table;
    }
    return table;
}

AsyncSolve::~AsyncSolve() {
    cancel();
    Join();
}

void AsyncSolve::Join() {
    if (thread_.joinable()) thread_.join();
}

void AsyncSolve::cancel() {
    control_.cancel.store(true);
}

void AsyncSolve::start(const rules::GamePosition& position, const Options& options) {
    Launch(position, options, false, false);
}

void AsyncSolve::startShortest(const rules::GamePosition& position, const Options& options,
                               bool background) {
    Launch(position, options, true, background);
}

void AsyncSolve::Restart() {
    KeepLargeBlocksMapped();
    cancel();
    Join();
    control_.cancel.store(false);
    control_.Report(Stage::Idle, 0);
    done_.store(false, std::memory_order_release);
    answers_.store(0, std::memory_order_release);
}

void AsyncSolve::Launch(const rules::GamePosition& position, const Options& options, bool shortest,
                        bool background) {
    Restart();
    Options own = options;
    {
        std::lock_guard lock(mutex_);
        result_ = Result{};
        latest_ = Result{};
        if (!own.table && table_ && TablePuzzle(*table_) == position.puzzle) own.table = table_;
    }
    thread_ = std::thread([this, position, own, shortest, background]() mutable {
        worker_.store(std::this_thread::get_id());
        if (background) LowestPriority();
        // The table is built here rather than inside the solve so that it
        // outlives this solve and serves the next one; a board without a
        // legal step needs none, and is answered at once.
        if (!own.table && rules::HasLegalStep(position))
            own.table = SharedTable(position.puzzle, control_);
        const Improved improved = [this](const Result& better) {
            std::lock_guard lock(mutex_);
            latest_ = better;
            answers_.fetch_add(1, std::memory_order_acq_rel);
        };
        Result r = shortest ? SolveShortest(position, own, control_, improved)
                            : Solve(position, own, control_);
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(r);
            if (own.table) table_ = own.table;
        }
        own = Options{};
        GiveMemoryBack();
        done_.store(true, std::memory_order_release);
    });
}

void AsyncSolve::startTable(int32 puzzle) {
    Restart();
    thread_ = std::thread([this, puzzle] {
        worker_.store(std::this_thread::get_id());
        std::shared_ptr<const PuzzleTable> t = SharedTable(puzzle, control_);
        {
            std::lock_guard lock(mutex_);
            result_ = Result{};
            latest_ = Result{};
            result_.outcome = control_.Cancelled() ? Outcome::Cancelled : Outcome::NotFound;
            result_.message = t ? "table ready" : "no table";
            if (t) table_ = std::move(t);
        }
        GiveMemoryBack(); // what the coverings' growth left over
        done_.store(true, std::memory_order_release);
    });
}

Result AsyncSolve::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

Result AsyncSolve::take() {
    if (!done()) {
        Result r;
        r.message = "still running";
        return r;
    }
    Join();
    std::lock_guard lock(mutex_);
    return std::move(result_);
}

double AsyncSolve::cpuSeconds() const {
    if (!thread_.joinable() || done()) return 0;
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) != 0 ||
        clock_gettime(clock, &used) != 0)
        return 0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

std::shared_ptr<const PuzzleTable> AsyncSolve::table() const {
    std::lock_guard lock(mutex_);
    return table_;
}

} // namespace solver
