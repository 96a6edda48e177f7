#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace bw::test {

// What a program run printed, and how it ended.
struct Outcome {
  std::string out;
  std::string err;
  int code = -1;
};

// A temporary file of this test process: ctest runs test cases as separate processes at once,
// so their files are kept apart by process id.
inline std::string tempPath(const std::string& prefix, const std::string& name) {
  return ::testing::TempDir() + prefix + std::to_string(::getpid()) + "_" + name;
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a fixed shell command line (built by the test, never from outside input), collecting
// stdout, the stderr it wrote to `errFile`, and its exit code.
inline Outcome runCommand(const std::string& command, const std::string& errFile) {
  Outcome r;
  std::FILE* p = popen((command + " 2>" + errFile).c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
    r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = slurp(errFile);
  return r;
}

}  // namespace bw::test
