// The rules tests' harness against fixtures whose outcome is known: a check
// that fails fails its case and ends it, every row runs and each failure is
// its row's, a table of the wrong types, an empty one, a skip and an
// exception are told apart, the hooks run around each row, and the
// arguments choose cases.  The harness cannot check itself, so this main
// compares each run's totals by hand.
#include "tests/check.h"
#include "tests/child_process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

// Failed expectations so far; main turns it into the exit status.
int mistakes = 0;

// Reports and carries on, so that one mistake doesn't hide those after it.
void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "MISTAKE: %s\n", what);
    ++mistakes;
}

template <class Fixture>
check::detail::Totals RunAll(const std::vector<check::detail::Case<Fixture>>& cases,
                             std::vector<std::string> arguments = {}, int* code = nullptr) {
    // The first entry stands for the program's name, as in a real argv. The others point into the
    // strings of arguments, which is taken by value and so outlives the run.
    std::vector<char*> argv{const_cast<char*>("test_check")};
    for (std::string& a : arguments)
        argv.push_back(a.data());
    check::detail::Totals totals;
    const int exit = check::detail::Run<Fixture>(static_cast<int>(argv.size()), argv.data(),
                                                 "fixture", cases, &totals);
    if (code) *code = exit;
    return totals;
}

// What ran, in order, across the fixtures below.
std::vector<std::string> trace;

struct Passing {
    void init() { trace.push_back("init"); }
    void cleanup() { trace.push_back("cleanup"); }
    void equal() {
        CHECK(true);
        // Signed against unsigned: equal in value is equal. Failing::signsCompared is the
        // counterpart, where only a conversion would make the two sides equal.
        CHECK_EQ(1, 1u);
        CHECK_EQ(std::string("a"), "a");
        CHECK_EQ(0.1 + 0.2, 0.3); // as near as doubles come
        CHECK_THROWS(std::runtime_error, throw std::runtime_error("x"));
        trace.push_back("equal");
    }
    void rows_data() {
        check::addColumn<int>("n");
        check::addColumn<std::string>("text");
        // A literal is accepted in a string column, and the next row gives a std::string;
        // wrongType_data shows that a long in an int column is not.
        check::newRow("one") << 1 << "1";
        check::addRow("row %d", 2) << 2 << std::string("2");
    }
    void rows() {
        FETCH(int, n);
        FETCH(std::string, text);
        CHECK_EQ(std::to_string(n), text);
        trace.push_back("row " + text);
    }
};

// Each case here has to fail, in oneRowFails the middle row alone. The trace shows which bodies
// were reached, and main compares it with the few entries that should be there.
struct Failing {
    void falseEndsTheCase() {
        CHECK(1 + 1 == 3);
        trace.push_back("after a failed check");
    }
    // -1 is no size_t, whatever == would say after converting it.
    void signsCompared() { CHECK_EQ(std::size_t(-1), -1); }
    void textCompared() { CHECK_EQ(std::string("a"), "b"); }
    void noThrow() { CHECK_THROWS(std::runtime_error, (void)0); }
    void throws() { throw std::logic_error("thrown in a case"); }
    void oneRowFails_data() {
        check::addColumn<int>("n");
        check::newRow("good") << 2;
        check::newRow("bad") << 3;
        check::newRow("good again") << 4;
    }
    void oneRowFails() {
        FETCH(int, n);
        trace.push_back("row " + std::to_string(n));
        // 2 and 4 leave 0 and pass; 3 leaves 1 and fails. The row after the failing one shows that
        // the table goes on.
        CHECK_EQ(n % 2, 0);
    }
    void wrongType_data() {
        check::addColumn<int>("n");
        check::newRow("a long for an int") << 2L;
    }
    void wrongType() { trace.push_back("wrongType ran"); }
    // Columns but no rows: this has to count as a failure, or a table that lost its rows would
    // pass unnoticed.
    void emptyTable_data() { check::addColumn<int>("n"); }
    void emptyTable() { trace.push_back("emptyTable ran"); }
    void fetchedAsAnother_data() {
        check::addColumn<int>("n");
        check::newRow("int") << 1;
    }
    void fetchedAsAnother() {
        // The column holds an int, so asking for a long has to fail here, before the trace gets
        // its entry.
        FETCH(long, n);
        trace.push_back("fetched " + std::to_string(n));
    }
};

struct Skipping {
    void skippedTable_data() {
        check::addColumn<int>("n");
        SKIP("not here");
    }
    void skippedTable() { trace.push_back("skippedTable ran"); }
    void skippedCase() {
        SKIP("not now");
        trace.push_back("after a skip");
    }
};

struct Hanging {
    void quick() {}
    // Far longer than the limit main sets, and longer than main waits for the child, so a normal
    // end cannot be mistaken for the timeout.
    void hangs() { std::this_thread::sleep_for(std::chrono::seconds(30)); }
};

} // namespace

int main(int argc, char** argv) {
    // The child's side of the last test: main starts this same program with --hang. It has to
    // return here, or the child would run all the tests below and start a child of its own.
    if (argc > 1 && std::string(argv[1]) == "--hang") {
        using CheckFixture = Hanging;
        return RunAll<Hanging>({CASE(quick), CASE(hangs)}).failures;
    }
    using check::detail::Case;
    using CheckFixture = Passing;
    // CASE takes its fixture from the CheckFixture alias in scope, which is why each block below
    // declares its own before listing cases.
    trace.clear();
    check::detail::Totals t = RunAll<Passing>({CASE(equal), CASE(rows)});
    Expect(t.runs == 3 && t.failures == 0, "a passing fixture passes: one case and two rows");
    Expect((trace == std::vector<std::string>{"init", "equal", "cleanup", "init", "row 1",
                                              "cleanup", "init", "row 2", "cleanup"}),
           "init and cleanup run around each case and row");

    int code = 0;
    t = RunAll<Passing>({CASE(equal), CASE(rows)}, {"rows"}, &code);
    // Naming a case with a table runs all its rows, so "rows" gives two runs.
    Expect(code == 0 && t.runs == 2, "a case named on the command line runs alone");
    RunAll<Passing>({CASE(equal)}, {"nosuchcase"}, &code);
    // 2 tells a wrong argument from a failed check, which gives 1.
    Expect(code == 2, "an unknown case's name is refused");

    {
        using CheckFixture = Failing;
        // The trace is shared by all fixtures, so what the earlier runs left has to go first.
        trace.clear();
        t = RunAll<Failing>({CASE(falseEndsTheCase), CASE(signsCompared), CASE(textCompared),
                             CASE(noThrow), CASE(throws), CASE(oneRowFails), CASE(wrongType),
                             CASE(emptyTable), CASE(fetchedAsAnother)},
                            {}, &code);
        Expect(code == 1, "a failure makes the program fail");
        // Five plain cases, three rows of oneRowFails, and one each for wrongType, emptyTable and
        // fetchedAsAnother: 5 + 3 + 3 = 11. A table that cannot run still counts as one run.
        Expect(t.runs == 11, "every case and row runs");
        // The 11 runs less the two good rows, 2 and 4.
        Expect(t.failures == 9, "each failing case, row and table counts once");
        Expect((trace == std::vector<std::string>{"row 2", "row 3", "row 4"}),
               "a failed check ends its case; the other rows still run; a bad table runs none");
    }
    {
        using CheckFixture = Skipping;
        trace.clear();
        t = RunAll<Skipping>({CASE(skippedTable), CASE(skippedCase)}, {}, &code);
        // The skipped table counts once, as does the skipped case, and the exit code stays 0.
        Expect(code == 0 && t.failures == 0 && t.skipped == 2, "a skip is no failure");
        Expect(trace.empty(), "a skip ends its case, and a skipped table runs none");
    }

    // A case that hangs is named and ends the program, soon after its limit.
    setenv("PITAMO_CASE_TIMEOUT_MS", "300", 1);
    ChildProcess hanging;
    const auto started = std::chrono::steady_clock::now();
    // The child is expected to end abnormally; a core size limit of zero keeps that from leaving a
    // core file.
    const auto noCore = [] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    };
    // /proc/self/exe is the running program itself, wherever it was built. The limit set above
    // reaches the child through the environment, so it is unset only after the child is done.
    const bool ran =
        hanging.Start("/proc/self/exe", {"--hang"}, {}, noCore) && hanging.WaitForFinished(20000);
    unsetenv("PITAMO_CASE_TIMEOUT_MS");
    Expect(ran && !hanging.NormalExit(), "a case that hangs ends the program");
    // The limit is 300 ms and the sleep 30 s; 10 s leaves room for a slow machine and still proves
    // that the sleep was cut short.
    Expect(std::chrono::steady_clock::now() - started < std::chrono::seconds(10),
           "soon after its limit");
    Expect(hanging.Error().find("FAIL! hangs: Timeout") != std::string::npos,
           "and is named as the one that hung");
    // Output to a pipe is normally held in a buffer that an abnormal end discards, so this line
    // arrives only if it was flushed before the end.
    Expect(hanging.Output().find("PASS   quick") != std::string::npos,
           "what passed before it is all said");

    std::printf("%s\n", mistakes ? "the harness is wrong" : "the harness holds");
    // Not the count itself: an exit status keeps only its low eight bits, so 256 mistakes would
    // read as success.
    return mistakes ? 1 : 0;
}
