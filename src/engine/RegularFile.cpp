#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace bw {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

}  // namespace

std::string tooBigRefusal(std::uint64_t size, const ReadLimit& limit) {
  return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit.bytes) +
         " bytes " + limit.what + " may have";
}

std::string grewRefusal(const ReadLimit& limit) {
  return "grew past the " + std::to_string(limit.bytes) + " bytes " + limit.what +
         " may have while it was read";
}

int openRegularFile(const std::string& path, const ReadLimit& limit, std::uint64_t& size,
                    std::string& refusal) {
  refusal.clear();
  size = 0;
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENXIO) refusal = "is a socket, not a regular file";  // opened as a file
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    refusal = std::string("is ") + kindOf(st.st_mode) + ", not a regular file";
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  if (size > limit.bytes) {
    refusal = tooBigRefusal(size, limit);
    ::close(fd);
    return -1;
  }
  // Reads of a regular file never wait anyway; whoever reads it next expects a plain file.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> readRegularFile(const std::string& path, const ReadLimit& limit,
                                           std::string& refusal) {
  std::uint64_t size = 0;
  const int fd = openRegularFile(path, limit, size, refusal);
  if (fd < 0) return std::nullopt;
  // One byte more than the size says, to see the end (or a file still growing).
  std::string data(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t got = 0;
  bool failed = false;
  while (true) {
    if (got == data.size()) {
      if (data.size() > limit.bytes) break;  // grew past the limit while being read
      data.resize(static_cast<std::size_t>(
          std::min<std::uint64_t>(limit.bytes + 1, std::uint64_t{data.size()} * 2 + 4096)));
    }
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  if (got > limit.bytes) {
    refusal = grewRefusal(limit);
    return std::nullopt;
  }
  data.resize(got);
  return data;
}

}  // namespace bw
