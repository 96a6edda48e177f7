/*
 * Provides the one back end of a run, made at the first request and then kept. Two builds share
 * the interface: linked in, the factory is called directly; as a module, the search folders are
 * tried in order, the file is opened with dlopen and its factory looked up by name. Either way the
 * factory gets the interface version this program needs, and a null back end comes with a one-line
 * error.
 */
#include "app/run/BackendModule.h"

#include <filesystem>
#include <system_error>

#if !defined(BW_BACKEND_LINKED)
#include <dlfcn.h>
#endif

namespace bw {

namespace fs = std::filesystem;

BackendModule::~BackendModule() = default;

#if defined(BW_BACKEND_LINKED)

// A failed attempt leaves backend_ null, so a later call tries again.
Backend* BackendModule::load(std::string& error) {
  if (!backend_) backend_ = openFile({}, error);
  return backend_.get();
}

std::unique_ptr<Backend> BackendModule::openFile(const std::string& /*file*/, std::string& error) {
  int provided = 0;
  std::unique_ptr<Backend> backend(bw_create_backend(kBackendInterfaceVersion, &provided));
  if (!backend) error = "busworkshop: the linked-in back end could not be made";
  return backend;
}

std::vector<std::string> BackendModule::searchPath() {
  return {};
}

#else

std::vector<std::string> BackendModule::searchPath() {
  std::vector<std::string> dirs;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // An executable in /opt/x/bin gives that folder first; a relative part of ../lib/busworkshop
    // then normalises to /opt/x/lib/busworkshop. When the link cannot be read, only the install
    // folder is left.
    dirs.push_back(exe.parent_path().string());
    dirs.push_back((exe.parent_path() / BW_BACKEND_RELATIVE_DIR).lexically_normal().string());
  }
  dirs.emplace_back(BW_BACKEND_INSTALL_DIR);
  return dirs;
}

std::unique_ptr<Backend> BackendModule::openFile(const std::string& file, std::string& error) {
  // Kept open for the rest of the process: SDL and the system libraries under it may leave
  // threads and exit handlers behind that must not lose their code.
  void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror clears its message when read, so it is called once and the pointer kept.
    const char* why = ::dlerror();
    error = "busworkshop: cannot load the SDL back end: " +
            std::string(why != nullptr ? why : file.c_str());
    return nullptr;
  }
  auto factory = reinterpret_cast<BwBackendFactory>(::dlsym(handle, kBackendFactoryName));
  if (factory == nullptr) {
    error =
        "busworkshop: " + file + " is not a back end of this game (no " + kBackendFactoryName + ")";
    return nullptr;
  }
  // The factory reports its own interface version here, which the error message sets beside the
  // needed one.
  int provided = 0;
  std::unique_ptr<Backend> backend(factory(kBackendInterfaceVersion, &provided));
  if (!backend) {
    error = "busworkshop: the SDL back end " + file + " is of interface version " +
            std::to_string(provided) + ", this program needs " +
            std::to_string(kBackendInterfaceVersion);
  }
  return backend;
}

Backend* BackendModule::load(std::string& error) {
  if (backend_) return backend_.get();
  const std::vector<std::string> dirs = searchPath();
  std::string looked;
  for (const std::string& dir : dirs) {
    const fs::path file = fs::path(dir) / BW_BACKEND_FILE;
    std::error_code ec;
    // The first file that exists decides: if it fails to open, later folders are not tried and its
    // own error stands. The error_code form makes a folder that cannot be examined count as a miss
    // instead of throwing.
    if (fs::exists(file, ec)) {
      backend_ = openFile(file.string(), error);
      return backend_.get();
    }
    looked += (looked.empty() ? "" : ", ") + dir;
  }
  error = std::string("busworkshop: a window or a screenshot needs the SDL back end ") +
          BW_BACKEND_FILE + ", found in none of: " + looked;
  return nullptr;
}

#endif

}  // namespace bw
