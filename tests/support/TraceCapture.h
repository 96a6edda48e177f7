/*
 * Points a world's trace at a growing memory stream for its own lifetime, so the world must
 * outlive it.
 */
#pragma once

#include <cstdio>
#include <string>

#include "engine/World.h"

namespace bw::test {

// Captures a world's trace in memory.
class TraceCapture {
public:
  explicit TraceCapture(World& world) : world_(world) {
    file_ = open_memstream(&buf_, &size_);
    world_.trace().setOutput(file_);
    world_.trace().setEnabled(true);
  }
  ~TraceCapture() {
    // Detached first so the trace is not left holding a closed file.
    world_.trace().setOutput(nullptr);
    std::fclose(file_);
    std::free(buf_);
  }
  std::string text() {
    // The buffer pointer and size are only up to date after a flush.
    std::fflush(file_);
    return std::string(buf_, size_);
  }
  bool contains(const std::string& s) { return text().find(s) != std::string::npos; }

private:
  World& world_;
  std::FILE* file_ = nullptr;
  char* buf_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace bw::test
