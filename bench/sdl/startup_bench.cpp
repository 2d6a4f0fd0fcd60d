// Start-up to the first presented frame: the game (ombrevane --frames 1) beside a bare SDL program
// that opens a window and presents one frame, both run as fresh processes in the same run. Each
// reports the monotonic time of its first present; the time counted runs from just before the
// spawn to that moment. Without a display both use the dummy video driver.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Seconds from spawn to the child's first present; negative when the child failed.
double time_to_first_frame(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const long long start = monotonic_ns();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto at = text.find("first_frame_ns ");
    if (at == std::string::npos) return -1;
    return static_cast<double>(std::atoll(text.c_str() + at + 15) - start) * 1e-9;
}

void prepare_environment() {
    setenv("OMBREVANE_BENCH_FIRST_FRAME", "1", 1);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "dummy", 0);
}

void run(benchmark::State& state, const std::vector<std::string>& argv) {
    prepare_environment();
    for (auto _ : state) {
        const double seconds = time_to_first_frame(argv);
        if (seconds < 0) {
            state.SkipWithError("the program did not present a frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

std::string data_dir() {
    static std::string dir = [] {
        char pattern[] = "/tmp/ombrevane_bench_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return dir;
}

void BM_StartupBareSdl(benchmark::State& state) { run(state, {OMBREVANE_BARE_SDL}); }
void BM_StartupGame(benchmark::State& state) {
    run(state, {OMBREVANE_GAME, "--frames", "1", "--data-dir", data_dir(), "--cache-dir", data_dir()});
}

BENCHMARK(BM_StartupBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
