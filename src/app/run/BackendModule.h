#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace bw {

// The SDL back end, opened on first use. Built as a module (the default), it is looked for
//   1. next to the executable,
//   2. in ../<libdir>/busworkshop beside the executable's folder (a relocated install),
//   3. in the install prefix's <libdir>/busworkshop,
// and opened with the platform's loader; linked in instead, it is simply made. Runs that show no
// window and take no screenshot never ask, so they map no SDL library.
class BackendModule {
public:
  BackendModule() = default;
  ~BackendModule();
  BackendModule(const BackendModule&) = delete;
  BackendModule& operator=(const BackendModule&) = delete;

  // The back end, or null with `error` set to one line saying why it cannot be had.
  Backend* load(std::string& error);

  // Opens the module at `file` and makes its back end; null with `error` set to one line.
  static std::unique_ptr<Backend> openFile(const std::string& file, std::string& error);

  // Where a module is looked for, in order (empty when the back end is linked in).
  static std::vector<std::string> searchPath();

private:
  std::unique_ptr<Backend> backend_;
};

}  // namespace bw
