// Start-up of Morvadel against a bare Qt window, measured from outside the programs.
//
//   startup [--runs N] [--settle MS] [--arg ARG]... PROGRAM YARDSTICK
//
// Starts PROGRAM (with the ARGs, if any) and YARDSTICK alternately, N times each (after one unmeasured start of
// each to warm the file cache), and prints for both the median time from process start
// to the first painted frame and the median peak resident memory, and the ratios
// PROGRAM / YARDSTICK.
//
// Process start is the monotonic clock read just before posix_spawn. The first painted
// frame is the moment Qt's widget repaint manager starts flushing the first complete
// frame of the top-level window to the platform (the X server under Xvfb): the child
// runs with Qt's "qt.widgets.painting" log on, and a message pattern that stamps each
// line with the same monotonic clock, to the millisecond. Peak memory is the child's
// maximum resident set size from wait4(), taken when the child is stopped SETTLE ms
// (default 500) after its first frame. As a figure that the load of other processes
// disturbs less, it also reports the CPU time that all the child's threads had used when
// the frame was seen (from /proc/PID/task/*/schedstat, read within a millisecond or so
// of the frame).

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr const char *FrameMarker = "Flushing top level";

double monotonicSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Sample {
    double firstFrameMs = 0;
    double cpuMs = 0;
    long peakKb = 0;
};

// CPU time of all threads of a process so far, from the scheduler's statistics.
double cpuMsOf(pid_t pid)
{
    double ns = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            ns += onCpu;
    }
    return ns * 1e-6;
}

// Reads the child's log lines until the first frame or until the child closes its end.
// Returns the frame's stamp in seconds of the monotonic clock.
std::optional<double> waitForFirstFrame(int fd)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        pending.append(buffer, std::size_t(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.find(FrameMarker) != std::string::npos)
                return std::strtod(line.c_str(), nullptr);
        }
    }
}

// Keeps reading the log for `ms`, so that a chatty child never blocks on a full pipe.
void drainFor(int fd, int ms)
{
    const double until = monotonicSeconds() + ms / 1000.0;
    char buffer[4096];
    for (double now = monotonicSeconds(); now < until; now = monotonicSeconds()) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int((until - now) * 1000) + 1) > 0 && read(fd, buffer, sizeof buffer) <= 0)
            return;
    }
}

std::optional<Sample> measure(const char *program, const std::vector<const char *> &arguments, int settleMs)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;

    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_LOGGING_RULES=", 17) != 0 && std::strncmp(*e, "QT_MESSAGE_PATTERN=", 19) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("QT_LOGGING_RULES=qt.widgets.painting.info=true");
    env.emplace_back("QT_MESSAGE_PATTERN=%{time boot} %{message}");
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char *> argv{const_cast<char *>(program)};
    for (const char *argument : arguments)
        argv.push_back(const_cast<char *>(argument));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const double start = monotonicSeconds();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program, std::strerror(spawned));
        return std::nullopt;
    }

    const std::optional<double> frame = waitForFirstFrame(pipeFds[0]);
    const double cpuMs = frame ? cpuMsOf(pid) : 0;
    if (frame)
        drainFor(pipeFds[0], settleMs);
    kill(pid, SIGTERM);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!frame) {
        std::fprintf(stderr, "%s ended without painting a frame\n", program);
        return std::nullopt;
    }
    return Sample{(*frame - start) * 1000.0, cpuMs, usage.ru_maxrss};
}

template <typename T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 20;
    int settleMs = 500;
    std::vector<const char *> programs;
    std::vector<const char *> programArguments;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--arg") && i + 1 < argc)
            programArguments.push_back(argv[++i]);
        else
            programs.push_back(argv[i]);
    }
    if (programs.size() != 2 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] [--settle MS] [--arg ARG]... PROGRAM YARDSTICK\n", argv[0]);
        return 2;
    }

    std::vector<double> frameMs[2];
    std::vector<double> cpuMs[2];
    std::vector<double> peakKb[2];
    for (int run = -1; run < runs; ++run) {
        for (int p = 0; p < 2; ++p) {
            const std::optional<Sample> s = measure(programs[p], p == 0 ? programArguments : std::vector<const char *>{},
                                                    settleMs);
            if (!s)
                return 1;
            if (run < 0)
                continue; // warm-up
            frameMs[p].push_back(s->firstFrameMs);
            cpuMs[p].push_back(s->cpuMs);
            peakKb[p].push_back(double(s->peakKb));
        }
    }

    const char *names[2] = {"program", "bare window"};
    for (int p = 0; p < 2; ++p) {
        std::printf("%-12s first frame median %6.1f ms (min %.1f, max %.1f), CPU by then %5.1f ms,"
                    " peak RSS %6.0f KiB  [%s]\n",
                    names[p], median(frameMs[p]), *std::min_element(frameMs[p].begin(), frameMs[p].end()),
                    *std::max_element(frameMs[p].begin(), frameMs[p].end()), median(cpuMs[p]), median(peakKb[p]),
                    programs[p]);
    }
    std::printf("ratio        first frame %.3f, peak RSS %.3f, CPU by the first frame %.3f"
                "  (medians of %d runs each, alternating)\n",
                median(frameMs[0]) / median(frameMs[1]), median(peakKb[0]) / median(peakKb[1]),
                median(cpuMs[0]) / median(cpuMs[1]), runs);
    return 0;
}
