#include "solver.h"

namespace solver {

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

void AsyncSolve::start(const Position& position, const Options& options) {
    cancel();
    Join();
    control_.cancel.store(false);
    control_.Report(Stage::Idle, 0);
    done_.store(false, std::memory_order_release);
    Options own = options;
    {
        std::lock_guard lock(mutex_);
        result_ = Result{};
        if (!own.table && table_ && TablePuzzle(*table_) == position.puzzle) own.table = table_;
    }
    thread_ = std::thread([this, position, own]() mutable {
        worker_.store(std::this_thread::get_id());
        // The table is built here rather than inside Solve so that it
        // outlives this solve and serves the next one.
        if (!own.table) own.table = BuildTable(position.puzzle, control_);
        Result r = Solve(position, own, control_);
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(r);
            if (own.table) table_ = own.table;
        }
        done_.store(true, std::memory_order_release);
    });
}

void AsyncSolve::startTable(int32 puzzle) {
    cancel();
    Join();
    control_.cancel.store(false);
    control_.Report(Stage::Idle, 0);
    done_.store(false, std::memory_order_release);
    thread_ = std::thread([this, puzzle] {
        worker_.store(std::this_thread::get_id());
        std::shared_ptr<const PuzzleTable> t = BuildTable(puzzle, control_);
        {
            std::lock_guard lock(mutex_);
            result_ = Result{};
            result_.outcome = control_.Cancelled() ? Outcome::Cancelled : Outcome::NotFound;
            result_.message = t ? "table ready" : "no table";
            if (t) table_ = std::move(t);
        }
        done_.store(true, std::memory_order_release);
    });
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

std::shared_ptr<const PuzzleTable> AsyncSolve::table() const {
    std::lock_guard lock(mutex_);
    return table_;
}

} // namespace solver
