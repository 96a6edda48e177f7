#include "platform/SdlAssets.h"

#include <SDL.h>

namespace bw {

std::optional<std::string> SdlAssets::read(std::string_view path) {
  if (!isSafeAssetPath(path)) return std::nullopt;
  const std::string full = root_.empty() ? std::string(path) : root_ + "/" + std::string(path);
  SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  // The size is only a hint for the buffer: streams may not know it (-1), and a directory
  // opens on some systems and reports a nonsense size.
  constexpr Sint64 kLargestHint = Sint64{1} << 28;
  const Sint64 size = SDL_RWsize(file);
  std::string data;
  if (size > 0 && size <= kLargestHint) data.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  bool ok = true;
  while (true) {
    // The size may be unknown (-1) for some streams: then read in blocks until the end.
    if (got == data.size()) data.resize(data.empty() ? 4096 : data.size() * 2);
    const std::size_t n = SDL_RWread(file, data.data() + got, 1, data.size() - got);
    if (n == 0) {
      // SDL_RWread reports both the end and an error as 0; a known size tells them apart.
      ok = size < 0 || static_cast<Sint64>(got) == size;
      break;
    }
    got += n;
  }
  SDL_RWclose(file);
  if (!ok) return std::nullopt;
  data.resize(got);
  return data;
}

std::string SdlAssets::describe(std::string_view path) const {
  return "assets/" + std::string(path);
}

}  // namespace bw
