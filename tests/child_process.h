// A program run by a test, with POSIX alone: its arguments, its output and
// error read whole as it writes them, its end awaited with a time limit.
// A child still running when the object goes is killed.  `inChild` runs in
// the child before the program starts (a limit, another output): only what
// is safe after fork, such as setrlimit, open, dup2 and signal.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    // Runs `program` with `arguments`, its output to `outputFile` when one
    // is named.  False when it could not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile = {}, const std::function<void()>& inChild = {}) {
        Stop();
        out_.clear();
        err_.clear();
        finished_ = false;
        status_ = 0;
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0) return false;
        if (pipe2(err, O_CLOEXEC) != 0) {
            close(out[0]), close(out[1]);
            return false;
        }
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            const int to = outputFile.empty() ? out[1] : open(outputFile.c_str(), O_WRONLY);
            if (to < 0 || dup2(to, STDOUT_FILENO) < 0 || dup2(err[1], STDERR_FILENO) < 0)
                _exit(127);
            const int none = open("/dev/null", O_RDONLY);
            if (none >= 0) dup2(none, STDIN_FILENO);
            if (inChild) inChild();
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]), close(err[1]);
        if (pid_ < 0) {
            close(out[0]), close(err[0]);
            return false;
        }
        outReader_ = std::thread(&ChildProcess::Drain, this, out[0], &out_);
        errReader_ = std::thread(&ChildProcess::Drain, this, err[0], &err_);
        return true;
    }

    pid_t Pid() const { return pid_; }

    // Whether it ended within `timeout`; its output is read whole then.
    bool WaitForFinished(std::chrono::milliseconds timeout) {
        if (finished_) return true;
        if (pid_ <= 0) return false;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const pid_t done = waitpid(pid_, &status_, WNOHANG);
            if (done == pid_) break;
            if (done < 0 || std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        finished_ = true;
        pid_ = -1;
        Join();
        return true;
    }
    bool WaitForFinished(int ms = 30000) { return WaitForFinished(std::chrono::milliseconds(ms)); }
    // Started and not ended yet.
    bool Running() { return pid_ > 0 && !WaitForFinished(std::chrono::milliseconds(0)); }

    // Ended by exit (not by a signal).
    bool NormalExit() const { return finished_ && WIFEXITED(status_); }
    int ExitCode() const { return NormalExit() ? WEXITSTATUS(status_) : -1; }
    // Read whole once it ended.
    const std::string& Output() const { return out_; }
    const std::string& Error() const { return err_; }
    // What it has written to its error so far, while it runs.
    std::string ErrorSoFar() {
        const std::lock_guard lock(mutex_);
        return err_;
    }

  private:
    void Drain(int fd, std::string* into) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                const std::lock_guard lock(mutex_);
                into->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                break;
            }
        }
        close(fd);
    }

    void Join() {
        if (outReader_.joinable()) outReader_.join();
        if (errReader_.joinable()) errReader_.join();
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
        Join();
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool finished_ = false;
    std::string out_, err_;
    std::mutex mutex_;
    std::thread outReader_, errReader_;
};
