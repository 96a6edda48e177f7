#include "engine/ClipLength.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace bw {
namespace {

using Bytes = std::span<const std::byte>;

// Every reader below is only called once the caller has checked that the bytes are there.
std::uint32_t byteAt(Bytes b, std::size_t at) {
  return std::to_integer<std::uint32_t>(b[at]);
}

std::uint16_t u16le(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>(byteAt(b, at) | byteAt(b, at + 1) << 8);
}

std::uint32_t u32le(Bytes b, std::size_t at) {
  return byteAt(b, at) | byteAt(b, at + 1) << 8 | byteAt(b, at + 2) << 16 | byteAt(b, at + 3) << 24;
}

std::uint64_t u64le(Bytes b, std::size_t at) {
  const std::uint64_t high = u32le(b, at + 4);
  return high << 32 | u32le(b, at);
}

bool hasTag(Bytes b, std::size_t at, std::string_view tag) {
  if (at > b.size() || b.size() - at < tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    if (byteAt(b, at + i) != static_cast<unsigned char>(tag[i])) return false;
  }
  return true;
}

// --- OGG Vorbis -------------------------------------------------------------------------------

constexpr std::size_t kPageHeader = 27;
constexpr std::uint32_t kFirstPageOfStream = 0x02;

struct OggPage {
  std::size_t size = 0;  // header, lacing table and body
  std::uint32_t flags = 0;
  std::int64_t granule = -1;
  std::uint32_t serial = 0;
  std::size_t bodyAt = 0;
  std::size_t bodySize = 0;
};

// The page starting at `at`, if all of it lies inside `b`.
std::optional<OggPage> readPage(Bytes b, std::size_t at) {
  if (at > b.size() || b.size() - at < kPageHeader) return std::nullopt;
  if (!hasTag(b, at, "OggS") || byteAt(b, at + 4) != 0) return std::nullopt;
  const std::size_t segments = byteAt(b, at + 26);
  const std::size_t lacingAt = at + kPageHeader;
  if (b.size() - lacingAt < segments) return std::nullopt;
  std::size_t bodySize = 0;
  for (std::size_t i = 0; i < segments; ++i)
    bodySize += byteAt(b, lacingAt + i);
  const std::size_t bodyAt = lacingAt + segments;
  if (b.size() - bodyAt < bodySize) return std::nullopt;

  OggPage page;
  page.size = kPageHeader + segments + bodySize;
  page.flags = byteAt(b, at + 5);
  page.granule = static_cast<std::int64_t>(u64le(b, at + 6));
  page.serial = u32le(b, at + 14);
  page.bodyAt = bodyAt;
  page.bodySize = bodySize;
  return page;
}

// Sample rate from the Vorbis identification header that must open the first page.
std::optional<std::uint32_t> vorbisRate(Bytes b, const OggPage& first) {
  constexpr std::size_t kIdHeader = 30;
  if (!(first.flags & kFirstPageOfStream) || first.bodySize < kIdHeader) return std::nullopt;
  const std::size_t at = first.bodyAt;
  if (byteAt(b, at) != 1 || !hasTag(b, at + 1, "vorbis")) return std::nullopt;
  if (u32le(b, at + 7) != 0 || byteAt(b, at + 11) == 0) return std::nullopt;  // version, channels
  const std::uint32_t rate = u32le(b, at + 12);
  if (rate == 0) return std::nullopt;
  return rate;
}

std::optional<float> oggLength(Bytes b) {
  const auto first = readPage(b, 0);
  if (!first) return std::nullopt;
  const auto rate = vorbisRate(b, *first);
  if (!rate) return std::nullopt;

  // Walking every page (instead of searching backwards for the last one) rejects a cut or
  // corrupted file outright, and still ends on the last page that carries a position: pages
  // with granule -1 finish no packet and are skipped.
  std::int64_t granule = 0;
  for (std::size_t at = 0; at < b.size();) {
    const auto page = readPage(b, at);
    if (!page) return std::nullopt;
    if (page->serial == first->serial && page->granule != -1) {
      if (page->granule < granule) return std::nullopt;  // positions never go backwards
      granule = page->granule;
    }
    at += page->size;
  }
  return static_cast<float>(static_cast<double>(granule) / static_cast<double>(*rate));
}

// --- RIFF WAVE --------------------------------------------------------------------------------

constexpr std::size_t kChunkHeader = 8;

std::optional<float> wavLength(Bytes b) {
  if (!hasTag(b, 8, "WAVE")) return std::nullopt;

  std::optional<std::uint32_t> byteRate;
  std::uint32_t blockAlign = 0;
  std::optional<std::size_t> dataBytes;
  // The RIFF size field is ignored: streaming writers leave it 0 or stale.
  for (std::size_t at = 12; b.size() - at >= kChunkHeader;) {
    const std::size_t bodyAt = at + kChunkHeader;
    const std::size_t declared = u32le(b, at + 4);
    const std::size_t present = b.size() - bodyAt;
    if (hasTag(b, at, "fmt ")) {
      constexpr std::size_t kFmtMin = 16;
      if (declared < kFmtMin || present < kFmtMin) return std::nullopt;
      byteRate = u32le(b, bodyAt + 8);
      blockAlign = u16le(b, bodyAt + 12);
    } else if (hasTag(b, at, "data") && !dataBytes) {
      dataBytes = std::min(declared, present);
    }
    // Chunks are padded to an even size; stop at one that reaches the end of the file.
    const std::size_t advance = declared + (declared & 1);
    if (advance >= present) break;
    at = bodyAt + advance;
  }
  if (!byteRate || *byteRate == 0 || !dataBytes) return std::nullopt;
  std::size_t usable = *dataBytes;
  if (blockAlign != 0) usable -= usable % blockAlign;  // a partial last frame does not play
  return static_cast<float>(static_cast<double>(usable) / static_cast<double>(*byteRate));
}

}  // namespace

std::optional<float> clipLengthSeconds(std::span<const std::byte> bytes) {
  if (hasTag(bytes, 0, "OggS")) return oggLength(bytes);
  if (hasTag(bytes, 0, "RIFF")) return wavLength(bytes);
  return std::nullopt;
}

}  // namespace bw
