// Whole processes of the game, as a user starts them: the time from starting the program until
// it has exited. The runs end right after their first frame (or their screenshot), so the time is
// start-up to the first simulated frame plus a short exit. Peak memory is measured with
// `/usr/bin/time -v` instead (docs/benchmarks.md): a child's peak as the kernel reports it to its
// parent starts from the parent's own, which here is the benchmark's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the game with `args`, output discarded; false when it could not run or failed.
bool runGame(const std::vector<std::string>& args) {
  std::vector<std::string> all{BW_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, BW_BINARY, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runProcesses(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    if (!runGame(args)) {
      state.SkipWithError("the game did not run to its end");
      return;
    }
  }
}

void BM_ProcessToFirstFrameHeadless(benchmark::State& state) {
  runProcesses(state, {"--headless", "--scene", "0", "--seconds", "0.001"});
}
BENCHMARK(BM_ProcessToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessScreenshotOfTheMenu(benchmark::State& state) {
  const std::string file = "/tmp/bw_bench_" + std::to_string(::getpid()) + ".png";
  runProcesses(state,
               {"--headless", "--scene", "0", "--seconds", "0.001", "--screenshot", "0:" + file});
  ::unlink(file.c_str());
}
BENCHMARK(BM_ProcessScreenshotOfTheMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// One whole round by the built-in player, menu to menu (about 425 s of game time).
void BM_ProcessAutoplayRound(benchmark::State& state) {
  runProcesses(state, {"--headless", "--autoplay"});
}
BENCHMARK(BM_ProcessAutoplayRound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
