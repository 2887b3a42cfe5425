// A small test harness for the rules' and the session's tests, which link
// only the standard library: a fixture class whose member functions are the
// cases, a table of named rows for a case `f` filled by `f_data`, checks that
// name the file, the line and the row, and a main that returns non-zero when
// any check failed.
//
//     struct TestThing {
//         void sums_data() {
//             check::addColumn<int>("a");
//             check::addColumn<int>("sum");
//             check::newRow("one and one") << 1 << 2;
//         }
//         void sums() {
//             FETCH(int, a);
//             FETCH(int, sum);
//             CHECK_EQ(a + a, sum);
//         }
//     };
//     CHECK_MAIN(TestThing, CASE(sums))
//
// A failed check ends its case (or its row); the other cases still run.
// `init` and `cleanup` run around each row, `initTestCase` and
// `cleanupTestCase` around the whole run, when the fixture has them.  The
// program's arguments, when there are any, name the cases to run.
#pragma once

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <concepts>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace check {

// Thrown by a failed check to end the case it is in.
struct Stop {};
// Thrown by SKIP: the case (or row) neither passed nor failed.
struct Skipped {
    std::string why;
};

namespace detail {

struct Column {
    std::string name;
    std::type_index type;
    const char* typeName;
};

class Row;

struct State {
    std::string test; // the case running
    std::string row;  // its row, when it has a table
    std::vector<Column> columns;
    std::vector<Row>* rows = nullptr;
    const Row* current = nullptr;
    bool failed = false; // the case (or row) running
    int skipped = 0;     // cases and rows of the run
    std::mutex mutex;
};

inline State& Now() {
    static State state;
    return state;
}

inline std::string Where() {
    State& s = Now();
    return s.row.empty() ? s.test : s.test + "(" + s.row + ")";
}

// Records a failure of the case running; safe from any thread.
inline void Report(const char* file, int line, const std::string& what) {
    State& s = Now();
    const std::lock_guard lock(s.mutex);
    s.failed = true;
    std::fprintf(stderr, "FAIL! %s %s:%d: %s\n", Where().c_str(), file, line, what.c_str());
    std::fflush(stderr);
}

[[noreturn]] inline void Fail(const char* file, int line, const std::string& what) {
    Report(file, line, what);
    throw Stop{};
}

class Row {
  public:
    explicit Row(std::string name) : name_(std::move(name)) {}

    template <class T> Row& operator<<(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>)
            return Add(std::string(value));
        else
            return Add(V(std::forward<T>(value)));
    }

    const std::string& name() const { return name_; }

    template <class T> const T& Value(const char* column) const {
        const std::vector<Column>& columns = Now().columns;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].name != column) continue;
            if (c >= values_.size())
                Fail(__FILE__, __LINE__, "row has no value in column " + std::string(column));
            if (const T* v = std::any_cast<T>(&values_[c])) return *v;
            Fail(__FILE__, __LINE__,
                 "column " + std::string(column) + " is of another type than fetched");
        }
        Fail(__FILE__, __LINE__, "no column " + std::string(column));
    }

    std::size_t size() const { return values_.size(); }

  private:
    template <class V> Row& Add(V value) {
        const std::vector<Column>& columns = Now().columns;
        const std::size_t c = values_.size();
        if (c >= columns.size())
            Fail(__FILE__, __LINE__, "row " + name_ + " has more values than columns");
        if (std::type_index(typeid(V)) != columns[c].type)
            Fail(__FILE__, __LINE__,
                 "row " + name_ + ": the value for column " + columns[c].name + " is not a " +
                     columns[c].typeName);
        values_.emplace_back(std::move(value));
        return *this;
    }

    std::string name_;
    std::vector<std::any> values_;
};

// How a value reads in a failure's message.
template <class T> std::string Describe(const T& v);

template <class T> std::string DescribeRange(const T& range) {
    std::string out = "{";
    std::size_t n = 0;
    for (const auto& item : range) {
        if (n) out += ", ";
        if (++n > 40) {
            out += "...";
            break;
        }
        out += Describe(item);
    }
    return out + "}";
}

template <class T> std::string Describe(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        std::string out = "\"";
        for (unsigned char c : v.substr(0, 200))
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += char(c);
            }
        return out + (v.size() > 200 ? "\"..." : "\"");
    } else if constexpr (std::is_array_v<T> && std::is_convertible_v<T, const char*>) {
        return Describe(std::string_view(v));
    } else if constexpr (std::is_convertible_v<T, const char*>) {
        return v ? Describe(std::string_view(v)) : "(null)";
    } else if constexpr (std::is_same_v<T, std::nullopt_t>) {
        return "nullopt";
    } else if constexpr (requires {
                             v.has_value();
                             *v;
                         }) {
        return v.has_value() ? Describe(*v) : "nullopt";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                         std::is_same_v<T, unsigned char>) {
        return std::to_string(int(v));
    } else if constexpr (requires(std::ostream & o) { o << v; }) {
        std::ostringstream o;
        o << v;
        return o.str();
    } else if constexpr (std::ranges::input_range<T>) {
        return DescribeRange(v);
    } else if constexpr (requires {
                             std::get<0>(v);
                             std::get<1>(v);
                         }) {
        return "(" + Describe(std::get<0>(v)) + ", " + Describe(std::get<1>(v)) + ")";
    } else {
        return "(a value of " + std::string(typeid(T).name()) + ")";
    }
}

// The integers std::cmp_equal takes: no bool, no character type.
template <class T>
constexpr bool kPlainInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
    !std::is_same_v<T, wchar_t>;

template <class A, class B> bool Same(const A& a, const B& b) {
    if constexpr (kPlainInteger<A> && kPlainInteger<B>) {
        return std::cmp_equal(a, b);
    } else if constexpr (std::is_floating_point_v<A> || std::is_floating_point_v<B>) {
        const double x = double(a), y = double(b);
        return x == y || std::abs(x - y) * 1e12 <= std::min(std::abs(x), std::abs(y));
    } else if constexpr (std::is_convertible_v<A, const char*> &&
                         std::is_convertible_v<B, const char*>) {
        return std::strcmp(a, b) == 0;
    } else {
        return a == b;
    }
}

template <class A, class B>
void Equal(const A& actual, const B& expected, const char* actualText, const char* expectedText,
           const char* file, int line) {
    if (Same(actual, expected)) return;
    Fail(file, line,
         std::string("compared values are not the same\n   Actual   (") + actualText + "): " +
             Describe(actual) + "\n   Expected (" + expectedText + "): " + Describe(expected));
}

inline std::string Text(const std::string& s) {
    return s;
}
inline std::string Text(const char* s) {
    return s ? s : "";
}
inline std::string Text(std::string_view s) {
    return std::string(s);
}

template <class Fixture> struct Case {
    const char* name;
    void (*run)(Fixture&);
    bool (*data)(Fixture&); // false when the case has no table
};

// Runs a fixture's hook when it has it.
#define CHECK_DETAIL_HOOK(fixture, hook)                                                           \
    [](auto& t) {                                                                                  \
        if constexpr (requires { t.hook(); }) t.hook();                                            \
    }(fixture)

// One run of a case or a row: false when it failed.
// Names a case or row that runs for longer than the limit and ends the
// program, so that a test that hangs says where (ctest's timeout would say
// nothing).  PITAMO_CASE_TIMEOUT_MS sets the limit, four minutes unless.
class Watchdog {
  public:
    Watchdog() : limit_(Limit()), thread_([this] { Watch(); }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void Started(std::string what) {
        const std::lock_guard lock(mutex_);
        running_ = std::move(what);
        since_ = std::chrono::steady_clock::now();
    }

  private:
    static std::chrono::milliseconds Limit() {
        const char* given = std::getenv("PITAMO_CASE_TIMEOUT_MS");
        return std::chrono::milliseconds(given && *given ? std::atol(given) : 240000);
    }
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (done_ || running_.empty()) continue;
            if (std::chrono::steady_clock::now() - since_ < limit_) continue;
            std::fprintf(stderr, "FAIL! %s: Timeout: still running after %lld ms\n",
                         running_.c_str(), static_cast<long long>(limit_.count()));
            std::fflush(stdout);
            std::fflush(stderr);
            std::abort();
        }
    }

    const std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::string running_;
    std::chrono::steady_clock::time_point since_;
    std::thread thread_;
};

template <class Fixture>
bool RunOnce(Fixture& fixture, const Case<Fixture>& c, Watchdog& watchdog) {
    State& s = Now();
    s.failed = false;
    watchdog.Started(Where());
    try {
        CHECK_DETAIL_HOOK(fixture, init);
        try {
            c.run(fixture);
        } catch (...) {
            // cleanup runs after a failure too, as the next case needs it.
            CHECK_DETAIL_HOOK(fixture, cleanup);
            throw;
        }
        CHECK_DETAIL_HOOK(fixture, cleanup);
    } catch (const Stop&) {
    } catch (const Skipped& skip) {
        std::printf("SKIP   %s: %s\n", Where().c_str(), skip.why.c_str());
        ++s.skipped;
        return !s.failed;
    } catch (const std::exception& e) {
        Report("(the case)", 0, std::string("exception: ") + e.what());
    } catch (...) {
        Report("(the case)", 0, "an exception of an unknown type");
    }
    if (!s.failed) std::printf("PASS   %s\n", Where().c_str());
    return !s.failed;
}

// What a run came to.
struct Totals {
    int runs = 0, failures = 0, skipped = 0;
};

template <class Fixture>
int Run(int argc, char** argv, const char* fixtureName, const std::vector<Case<Fixture>>& cases,
        Totals* totals = nullptr) {
    std::vector<std::string> chosen(argv + 1, argv + argc);
    for (const std::string& name : chosen)
        if (std::none_of(cases.begin(), cases.end(),
                         [&](const auto& c) { return name == c.name; })) {
            std::fprintf(stderr, "%s: no case named %s\n", fixtureName, name.c_str());
            return 2;
        }
    // Each line at once: what a test that is stopped said is all there.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    State& s = Now();
    s.skipped = 0;
    int failures = 0, runs = 0;
    Watchdog watchdog;
    Fixture fixture;
    s.test = "initTestCase";
    s.failed = false;
    try {
        CHECK_DETAIL_HOOK(fixture, initTestCase);
    } catch (...) {
        std::fprintf(stderr, "%s: initTestCase failed\n", fixtureName);
        return 1;
    }
    for (const Case<Fixture>& c : cases) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), c.name) == chosen.end())
            continue;
        s.test = c.name;
        s.row.clear();
        s.columns.clear();
        std::vector<Row> rows;
        s.rows = &rows;
        s.failed = false;
        bool tabled = false;
        try {
            tabled = c.data(fixture);
        } catch (const Stop&) {
        } catch (const Skipped& skip) {
            // A table that skips skips its case, as a case that skips does.
            std::printf("SKIP   %s: %s\n", c.name, skip.why.c_str());
            ++s.skipped;
            ++runs;
            continue;
        } catch (const std::exception& e) {
            Report("(the table)", 0, std::string("exception: ") + e.what());
        } catch (...) {
            Report("(the table)", 0, "an exception of an unknown type");
        }
        if (s.failed) {
            std::fprintf(stderr, "FAIL! %s: its table could not be made\n", c.name);
            ++failures, ++runs;
            continue;
        }
        if (!tabled) {
            failures += !RunOnce(fixture, c, watchdog);
            ++runs;
            continue;
        }
        if (rows.empty()) {
            std::fprintf(stderr, "FAIL! %s: its table has no row\n", c.name);
            ++failures, ++runs;
        }
        for (const Row& row : rows) {
            s.row = row.name();
            s.current = &row;
            if (row.size() != s.columns.size()) {
                Report(__FILE__, __LINE__, "the row has fewer values than the table has columns");
                ++failures, ++runs;
                continue;
            }
            failures += !RunOnce(fixture, c, watchdog);
            ++runs;
        }
        s.current = nullptr;
        s.row.clear();
    }
    s.test = "cleanupTestCase";
    s.failed = false;
    try {
        CHECK_DETAIL_HOOK(fixture, cleanupTestCase);
    } catch (...) {
        s.failed = true;
    }
    failures += s.failed;
    std::printf("Totals: %d run, %d failed\n", runs, failures);
    if (totals) *totals = {runs, failures, s.skipped};
    return failures ? 1 : 0;
}

} // namespace detail

// A column of the table being filled.
template <class T> void addColumn(const char* name) {
    detail::Now().columns.push_back({name, std::type_index(typeid(T)), typeid(T).name()});
}
// A row of the table being filled; its values follow with <<.
inline detail::Row& newRow(std::string name) {
    detail::State& s = detail::Now();
    for (const detail::Row& row : *s.rows)
        if (row.name() == name) detail::Fail(__FILE__, __LINE__, "two rows named " + name);
    return s.rows->emplace_back(std::move(name));
}
// The value of the row running in `column`.
template <class T> const T& Fetch(const char* column) {
    const detail::Row* row = detail::Now().current;
    if (!row) detail::Fail(__FILE__, __LINE__, "no row runs: the case has no table");
    return row->Value<T>(column);
}
// A row named by a printf format.
template <class... Args> detail::Row& addRow(const char* format, Args... args) {
    char name[256];
    std::snprintf(name, sizeof name, format, args...);
    return newRow(name);
}
// Whether `value` is one of `options`.
inline bool OneOf(std::string_view value, std::initializer_list<std::string_view> options) {
    return std::find(options.begin(), options.end(), value) != options.end();
}
// The values one after the other as a stream writes them: a message's text.
template <class... Args> std::string Cat(const Args&... args) {
    std::ostringstream o;
    (o << ... << args);
    return o.str();
}
// The case running, as its arguments name it.
inline const std::string& currentTest() {
    return detail::Now().test;
}
// Whether a check of the case (or row) running has failed.
inline bool currentTestFailed() {
    return detail::Now().failed;
}

// Waits up to `timeout` for `done`, looking every few milliseconds.
template <class F> bool Soon(F done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace check

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!static_cast<bool>(cond))                                                              \
            ::check::detail::Fail(__FILE__, __LINE__, "'" #cond "' returned false");               \
    } while (false)

#define CHECK_MSG(cond, message)                                                                   \
    do {                                                                                           \
        if (!static_cast<bool>(cond))                                                              \
            ::check::detail::Fail(__FILE__, __LINE__,                                              \
                                  "'" #cond "' returned false: " +                                 \
                                      ::check::detail::Text(message));                             \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                 \
    ::check::detail::Equal((actual), (expected), #actual, #expected, __FILE__, __LINE__)

// Whether `expression` throws an `Exception` (or one derived from it).
#define CHECK_THROWS(Exception, expression)                                                        \
    do {                                                                                           \
        bool thrown_ = false;                                                                      \
        try {                                                                                      \
            (void)(expression);                                                                    \
        } catch (const Exception&) {                                                               \
            thrown_ = true;                                                                        \
        }                                                                                          \
        if (!thrown_)                                                                              \
            ::check::detail::Fail(__FILE__, __LINE__, "'" #expression "' threw no " #Exception);   \
    } while (false)

#define FAIL(message) ::check::detail::Fail(__FILE__, __LINE__, ::check::detail::Text(message))

#define SKIP(message)                                                                              \
    throw ::check::Skipped {                                                                       \
        ::check::detail::Text(message)                                                             \
    }

// Waits for a condition (a background search, a thread) for up to `ms`.
#define CHECK_SOON(cond, ms)                                                                       \
    CHECK_MSG(                                                                                     \
        ::check::Soon([&] { return static_cast<bool>(cond); }, std::chrono::milliseconds(ms)),     \
        "not within " #ms " ms")

#define FETCH(Type, name) Type name = ::check::Fetch<Type>(#name)

// One case of the fixture CHECK_MAIN names, with its table when it has one.
#define CASE(f)                                                                                        \
    ::check::detail::Case<CheckFixture> {                                                              \
#f, [](CheckFixture& t) { t.f(); }, [](CheckFixture& fixture) {                                      \
            return [](auto& t) {                                                                   \
                if constexpr (requires { t.f##_data(); }) {                                        \
                    t.f##_data();                                                                  \
                    return true;                                                                   \
                } else {                                                                           \
                    return false;                                                                  \
                }                                                                                  \
            }(fixture);                                                                            \
        } \
    }

#define CHECK_MAIN(FixtureClass, ...)                                                              \
    int main(int argc, char** argv) {                                                              \
        using CheckFixture = FixtureClass;                                                         \
        return ::check::detail::Run<CheckFixture>(argc, argv, #FixtureClass, {__VA_ARGS__});       \
    }
