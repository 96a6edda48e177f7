#include "platform/SdlAssets.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/RegularFile.h"

namespace bw {
namespace {

// The file opened for SDL's reading, or nothing (with `refusal` set when it was refused).
SDL_RWops* openForSdl(const std::string& full, const ReadLimit& limit, std::string& refusal) {
#ifdef __ANDROID__
  // A relative path names an entry of the application package, which holds only plain files;
  // its size is judged once it is open.
  (void)limit;
  (void)refusal;
  return SDL_RWFromFile(full.c_str(), "rb");
#else
  std::uint64_t size = 0;
  const int fd = openRegularFile(full, limit, size, refusal);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
  if (rw == nullptr) std::fclose(f);
  return rw;
#endif
}

}  // namespace

std::optional<std::string> SdlAssets::read(std::string_view path, std::string& refusal) {
  refusal.clear();
  if (!isSafeAssetPath(path)) return std::nullopt;
  const std::string full = root_.empty() ? std::string(path) : root_ + "/" + std::string(path);
  const ReadLimit limit = assetReadLimit(path);
  SDL_RWops* file = openForSdl(full, limit, refusal);
  if (file == nullptr) return std::nullopt;
  // The size is only a hint for the buffer: streams may not know it (-1).
  const Sint64 size = SDL_RWsize(file);
  if (size > 0 && static_cast<std::uint64_t>(size) > limit.bytes) {
    refusal = tooBigRefusal(static_cast<std::uint64_t>(size), limit);
    SDL_RWclose(file);
    return std::nullopt;
  }
  std::string data;
  if (size > 0) data.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  bool ok = true;
  while (true) {
    // The size may be unknown (-1) for some streams: then read in blocks until the end, but
    // never more than one byte past the limit.
    if (got == data.size()) {
      if (got > limit.bytes) break;
      data.resize(static_cast<std::size_t>(std::min<std::uint64_t>(
          limit.bytes + 1, data.empty() ? 4096 : std::uint64_t{data.size()} * 2)));
    }
    const std::size_t n = SDL_RWread(file, data.data() + got, 1, data.size() - got);
    if (n == 0) {
      // SDL_RWread reports both the end and an error as 0; a known size tells them apart.
      ok = size < 0 || static_cast<Sint64>(got) == size;
      break;
    }
    got += n;
  }
  SDL_RWclose(file);
  if (got > limit.bytes) {
    refusal = grewRefusal(limit);
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  data.resize(got);
  return data;
}

std::string SdlAssets::describe(std::string_view path) const {
  return "assets/" + std::string(path);
}

}  // namespace bw
