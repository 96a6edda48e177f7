#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bw {

// A helper program the game starts and follows without ever waiting for it: started from an
// argument vector (never through a shell, so no byte of an argument can become a command), its
// input and error output on /dev/null, its output collected when asked for. Only the child's own
// process id is ever waited on or signalled. POSIX systems only.
class ChildProgram {
public:
  // Starts `argv[0]` (looked up on PATH unless it holds a slash) with the rest as its arguments.
  // None when it could not be started (not installed, say).
  static std::optional<ChildProgram> start(const std::vector<std::string>& argv,
                                           bool collectOutput);

  ChildProgram(ChildProgram&& other) noexcept;
  ChildProgram& operator=(ChildProgram&& other) noexcept;
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;
  // Stops a child still running when `stopOnDrop` (a question nobody needs the answer to any
  // more); any other is left to run and end on its own.
  ~ChildProgram();

  // Reads what output has come and reaps the child if it has ended; never blocks.
  bool ended();
  // Once ended: its exit status, or -1 when a signal ended it.
  int exitStatus() const { return status_; }
  const std::string& output() const { return output_; }
  void stopOnDrop(bool stop) { stopOnDrop_ = stop; }

private:
  ChildProgram(pid_t pid, int outFd) : pid_(pid), outFd_(outFd) {}
  void drain();
  void release();

  pid_t pid_ = -1;
  int outFd_ = -1;
  bool ended_ = false;
  bool stopOnDrop_ = false;
  int status_ = -1;
  std::string output_;
};

}  // namespace bw
