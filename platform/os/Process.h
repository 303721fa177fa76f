// Running other programs without a shell: the program is looked up on PATH,
// its arguments go to it as a vector, exactly as given, and the environment
// is inherited.  Nothing here changes the current directory.
//
// The functions are inline so that every platform library can use them
// without linking another one.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace detail {

// The inherited environment with the given NAME=value entries put in place.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        for (const std::string& o : overrides) {
            size_t eq = o.find('=');
            if (eq != std::string::npos)
                replaced = replaced || entry.compare(0, eq + 1, o, 0, eq + 1) == 0;
        }
        if (!replaced) env.push_back(std::move(entry));
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

inline std::vector<char*> PointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts args[0] from PATH with stdin from /dev/null and stdout and stderr to
// the given descriptors (inherited when < 0).
inline bool StartProcess(const std::vector<std::string>& args, int outFd, int errFd,
                         const std::vector<std::string>& envOverrides, pid_t* pid,
                         std::string* error) {
    if (args.empty() || args[0].empty()) {
        if (error) *error = "no program to run";
        return false;
    }
    std::vector<char*> argv = PointersTo(args);
    std::vector<std::string> envStrings;
    std::vector<char*> envp;
    if (!envOverrides.empty()) {
        envStrings = EnvironmentWith(envOverrides);
        envp = PointersTo(envStrings);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    // The child starts with default signal handling and nothing blocked,
    // whatever this program (or a library in it) set up for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    int rc = posix_spawnp(pid, args[0].c_str(), &actions, &attr, argv.data(),
                          envp.empty() ? environ : envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = "cannot run " + args[0] + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

} // namespace detail

// Starts a program and returns at once; a background thread waits for it so
// that no zombie stays behind.  False (with error text) when it cannot start.
inline bool SpawnDetached(const std::vector<std::string>& args, std::string* error = nullptr) {
    pid_t pid = 0;
    if (!detail::StartProcess(args, -1, -1, {}, &pid, error)) return false;
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program runs all the same, and its exit
        // status waits for the next wait of this process.
    }
    return true;
}

struct RunResult {
    bool ran = false;        // the program started and ended by itself within the time
    int exitCode = -1;       // its exit status when it exited normally, else -1
    std::string output;      // what it wrote to standard output (at most maxOutput bytes)
    std::string errorOutput; // what it wrote to standard error (as much)
    std::string error;       // why it did not run or did not finish
};

struct RunOptions {
    int timeoutMs = 5000;
    size_t maxOutput = 1 << 20;
    std::vector<std::string> environment; // NAME=value entries that replace inherited ones
};

// Runs a program to its end and collects its standard output and error.  A
// program still running after the timeout is killed, so a hung helper (a
// printing system that does not answer) never hangs the caller.
inline RunResult RunProgram(const std::vector<std::string>& args, const RunOptions& options = {}) {
    RunResult result;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        result.error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return result;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        result.error = std::string("cannot create a pipe: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return result;
    }
    pid_t pid = 0;
    bool started =
        detail::StartProcess(args, out[1], err[1], options.environment, &pid, &result.error);
    close(out[1]);
    close(err[1]);
    if (!started) {
        close(out[0]);
        close(err[0]);
        return result;
    }

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
    auto remainingMs = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    };

    bool timedOut = false;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.output, &result.errorOutput};
    char buffer[4096];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        int n = poll(fds, 2, remainingMs());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            timedOut = n == 0;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) { // end of this stream
                close(fds[i].fd);
                fds[i].fd = -1;
                continue;
            }
            size_t room = options.maxOutput - sinks[i]->size();
            sinks[i]->append(buffer, std::min(room, static_cast<size_t>(got)));
        }
    }
    for (pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);

    // The program may keep running after closing its output: wait for it,
    // still within the time allowed.
    int status = 0;
    pid_t done = 0;
    while (!timedOut) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (remainingMs() == 0) {
            timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (timedOut) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.error = args[0] + " did not finish in time";
        return result;
    }
    if (done != pid) {
        result.error = args[0] + ": lost track of the process";
        return result;
    }
    result.ran = true;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else
        result.error = args[0] + " ended abnormally";
    return result;
}

} // namespace platform
