/*
 * Spawns a child process with redirected standard streams and then watches it by polling. start()
 * sets up the pipe and file actions, and the object it returns owns the process id and the pipe's
 * read end. Each ended() call empties the pipe through drain() and then asks waitpid without
 * blocking, so a caller polls it until it returns true before reading the status. release() closes
 * the pipe and settles the child's fate, for both the destructor and move assignment.
 */
#include "platform/ChildProgram.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

extern char** environ;

namespace bw {
namespace {

constexpr std::size_t kMostOutput = 4096;  // more than any answer the game asks for

struct FileActions {
  posix_spawn_file_actions_t actions{};
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
};

}  // namespace

std::optional<ChildProgram> ChildProgram::start(const std::vector<std::string>& argv,
                                                bool collectOutput) {
  if (argv.empty()) return std::nullopt;
  std::array<int, 2> pipeFds{-1, -1};
  if (collectOutput && pipe2(pipeFds.data(), O_CLOEXEC) != 0) return std::nullopt;
  FileActions fa;
  posix_spawn_file_actions_addopen(&fa.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (collectOutput) {
    posix_spawn_file_actions_adddup2(&fa.actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&fa.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&fa.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Nothing else of the game's (its display connection, its files) goes to the child.
  posix_spawn_file_actions_addclosefrom_np(&fa.actions, STDERR_FILENO + 1);

  // These pointers borrow the strings in argv, which outlive the spawn call; the list must end in
  // a null pointer.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &fa.actions, nullptr, args.data(), environ);
  // While the parent still held this write end, read() could never report end of file.
  if (collectOutput) close(pipeFds[1]);
  if (failed != 0) {
    if (collectOutput) close(pipeFds[0]);
    return std::nullopt;
  }
  // drain() loops until read() has nothing more, so without O_NONBLOCK it would hang on a quiet
  // child.
  if (collectOutput) fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
  return ChildProgram(pid, collectOutput ? pipeFds[0] : -1);
}

// Taking -1 for both handles leaves the source's destructor nothing to close or kill.
ChildProgram::ChildProgram(ChildProgram&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      outFd_(std::exchange(other.outFd_, -1)),
      ended_(other.ended_),
      stopOnDrop_(other.stopOnDrop_),
      status_(other.status_),
      output_(std::move(other.output_)) {}

ChildProgram& ChildProgram::operator=(ChildProgram&& other) noexcept {
  if (this != &other) {
    release();
    pid_ = std::exchange(other.pid_, -1);
    outFd_ = std::exchange(other.outFd_, -1);
    ended_ = other.ended_;
    stopOnDrop_ = other.stopOnDrop_;
    status_ = other.status_;
    output_ = std::move(other.output_);
  }
  return *this;
}

ChildProgram::~ChildProgram() {
  release();
}

void ChildProgram::release() {
  if (outFd_ >= 0) close(outFd_);
  outFd_ = -1;
  // ended() returning false means the child is not yet reaped, so the pid below is still its own.
  if (pid_ > 0 && !ended()) {
    if (stopOnDrop_) {
      kill(pid_, SIGKILL);        // nothing it could do on its way out is wanted
      waitpid(pid_, nullptr, 0);  // and it cannot refuse, so this returns at once
    }
    // Otherwise it runs on; the system takes it when it ends after the game.
  }
  pid_ = -1;
}

void ChildProgram::drain() {
  if (outFd_ < 0) return;
  std::array<char, 512> buf{};
  for (;;) {
    const ssize_t n = read(outFd_, buf.data(), buf.size());
    if (n > 0) {
      // With 4000 bytes held, a read of 512 keeps 96 and drops the rest; reading goes on so that a
      // full pipe doesn't block the child.
      const auto room = kMostOutput - std::min(kMostOutput, output_.size());
      output_.append(buf.data(), std::min(static_cast<std::size_t>(n), room));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {  // the child closed its end
      close(outFd_);
      outFd_ = -1;
    }
    return;
  }
}

bool ChildProgram::ended() {
  drain();
  if (ended_ || pid_ <= 0) return true;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return false;
  ended_ = true;
  // A failed waitpid (r is -1) also counts as ended, with status -1.
  status_ = r == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  drain();  // what it wrote just before it ended
  return true;
}

}  // namespace bw

#endif
