/*
 * Checks that bw::clipLengthSeconds gives the right length in seconds for OGG and WAV bytes, and
 * no value for bytes it must refuse. Recorded clips are read from disk and compared with a table,
 * and one of them is also cut at each byte position. The other inputs are built in memory: oggFile
 * joins pages from putPage, wavFile joins chunks, and noise makes repeatable junk. The fixture
 * tests first compare whether a length came back at all, and only then its value.
 */
#include "engine/ClipLength.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::byte>;
using namespace std::string_view_literals;

// A file that cannot be opened gives an empty result rather than an error, so callers check for
// that themselves. Stream buffer iterators take the bytes raw, without skipping whitespace.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> chars((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  Bytes out(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i)
    out[i] = static_cast<std::byte>(chars[i]);
  return out;
}

void put(Bytes& out, std::string_view text) {
  for (char c : text)
    out.push_back(static_cast<std::byte>(c));
}

// Writes the low `size` bytes of the value, least significant first, whatever the byte order of
// the host. The shift binds tighter than the mask, so 22050 (0x5622) with size 2 gives 0x22, then
// 0x56. Higher bytes are dropped silently.
void putLe(Bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    out.push_back(static_cast<std::byte>(value >> (8 * i) & 0xff));
}

std::optional<float> lengthOf(const Bytes& bytes) {
  return bw::clipLengthSeconds(bytes);
}

// Durations of the committed clips as reported by `sox --i -D`.
struct RealClip {
  const char* name;
  float seconds;
};

constexpr RealClip kRealClips[] = {
    {"almostsound", 0.46f},        {"awesomesound", 0.544626f},   {"bestsound", 0.806395f},
    {"bgsound", 160.0f},           {"clapsound", 1.9f},           {"click", 0.08f},
    {"coolsound", 0.411701f},      {"didsound", 0.558231f},       {"drillsound", 2.0f},
    {"fixsound", 0.513424f},       {"funtasticsound", 0.793288f}, {"goodsound", 0.572517f},
    {"nextsound", 0.5f},           {"nicesound", 0.449388f},      {"niceworksound", 0.696236f},
    {"niceworksound2", 0.638458f}, {"pickupsound", 0.26f},        {"presssound", 0.1f},
    {"sparksound", 2.0f},          {"spraysound", 2.0f},          {"supersound", 0.606349f},
    {"tasksound3", 0.6f},          {"trucksound", 2.0f},          {"tryagainsound", 0.921814f},
    {"welldonesound", 0.64644f},   {"wellsound", 0.64644f},       {"yeee", 0.641179f},
};

std::string soundPath(std::string_view name) {
  return std::string(BW_SOURCE_ASSETS "/sounds/") + std::string(name) + ".ogg";
}

TEST(ClipLengthTest, MeasuresEveryCommittedClipLikeSox) {
  for (const RealClip& clip : kRealClips) {
    SCOPED_TRACE(clip.name);
    const Bytes bytes = readFile(soundPath(clip.name));
    // Tells a missing or empty asset apart from a clip that the reader refuses.
    ASSERT_FALSE(bytes.empty());
    const auto seconds = lengthOf(bytes);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, clip.seconds, 0.001f);
  }
}

// Every cut of a real file either ends on a page boundary, where the clip is as long as the
// pages so far say (never longer than the whole, never shrinking as more pages arrive), or
// inside a page, which makes the file unusable.
TEST(ClipLengthTest, CutOggFileIsMeasuredOnlyAtPageBoundaries) {
  const Bytes whole = readFile(soundPath("bgsound"));
  ASSERT_GT(whole.size(), 1000u);
  // A refused file becomes -1 here, so the next check fails instead of an empty optional being
  // read.
  const float full = lengthOf(whole).value_or(-1.0f);
  ASSERT_GT(full, 0.0f);

  float previous = 0.0f;
  int boundaries = 0;
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    const auto seconds = bw::clipLengthSeconds(std::span(whole).first(cut));
    // A cut is on a boundary when the bytes after it begin the next page. The size check comes
    // first so that the last three cuts do not read past the end.
    const bool atPage = cut + 4 <= whole.size() && whole[cut] == std::byte{'O'} &&
                        whole[cut + 1] == std::byte{'g'} && whole[cut + 2] == std::byte{'g'} &&
                        whole[cut + 3] == std::byte{'S'};
    if (!atPage) {
      ASSERT_FALSE(seconds.has_value()) << "cut at " << cut;
      continue;
    }
    ++boundaries;
    ASSERT_TRUE(seconds.has_value()) << "cut at " << cut;
    EXPECT_GE(*seconds, previous) << "cut at " << cut;
    EXPECT_LT(*seconds, full) << "cut at " << cut;
    previous = *seconds;
  }
  // Without a minimum count the loop could pass while testing hardly any boundary.
  EXPECT_GT(boundaries, 3);
  EXPECT_GT(previous, 0.0f);  // the later boundaries are past the headers, inside the audio
}

// --- OGG fixtures built by hand ---------------------------------------------------------------

constexpr std::uint32_t kSerial = 0x1234;

// The cases fill the fields by position, so their order matters: {22050, 12, kSerial, 4} is
// granule, body size, serial, flags. Flag 4 marks the end of a stream, and a granule of -1 says
// that no packet ends on the page.
struct PageSpec {
  std::int64_t granule = 0;
  std::size_t bodySize = 12;
  std::uint32_t serial = kSerial;
  std::uint8_t flags = 0;
};

void putPage(Bytes& out, const PageSpec& page, std::uint32_t sequence, const Bytes& body) {
  put(out, "OggS");
  out.push_back(std::byte{0});  // version
  out.push_back(static_cast<std::byte>(page.flags));
  putLe(out, static_cast<std::uint64_t>(page.granule), 8);
  putLe(out, page.serial, 4);
  putLe(out, sequence, 4);
  putLe(out, 0, 4);  // checksum: not verified by the reader
  // The lacing table holds a 255 for each full 255 bytes, then one value below 255 that ends the
  // packet. A body of 700 bytes gives 255, 255, 190, and one of 510 gives 255, 255, 0. The segment
  // count is a single byte, so a body can have at most 65024 bytes.
  const std::size_t full = body.size() / 255;
  out.push_back(static_cast<std::byte>(full + 1));
  for (std::size_t i = 0; i < full; ++i)
    out.push_back(std::byte{255});
  out.push_back(static_cast<std::byte>(body.size() % 255));
  out.insert(out.end(), body.begin(), body.end());
}

// A stream opening with a Vorbis identification page at `rate`, followed by `pages`.
Bytes oggFile(std::uint32_t rate, const std::vector<PageSpec>& pages) {
  Bytes id;
  id.push_back(std::byte{1});
  put(id, "vorbis");
  putLe(id, 0, 4);             // version
  id.push_back(std::byte{1});  // channels
  putLe(id, rate, 4);
  // Maximum, nominal and minimum bitrate.
  for (int i = 0; i < 3; ++i) {
    putLe(id, 0, 4);
  }
  id.push_back(std::byte{0xb8});  // block sizes
  id.push_back(std::byte{1});     // framing
  Bytes out;
  putPage(out, {.granule = 0, .bodySize = id.size(), .flags = 0x02}, 0, id);
  std::uint32_t sequence = 1;
  for (const PageSpec& page : pages) {
    // The bodies are filler and not Vorbis packets, so a length can only come from the page
    // headers and the identification packet.
    putPage(out, page, sequence++, Bytes(page.bodySize, std::byte{0x5a}));
  }
  return out;
}

// The fixed page header, one lacing value and the identification packet make 58 bytes, which is
// where the first page of `pages` starts. It has to follow any change to the packet in oggFile.
constexpr std::size_t kIdPageSize = 27 + 1 + 30;

struct OggCase {
  const char* name;
  std::uint32_t rate;
  std::vector<PageSpec> pages;
  void (*damage)(Bytes&);
  std::optional<float> expected;
};

TEST(ClipLengthTest, OggFixtures) {
  const std::int64_t none = -1;
  // An expected length is the last usable granule over the rate, such as 11025 / 22050 = 0.5.
  // Damage is done at offsets from the start of the file: b[5] is the flags byte of the first
  // page, b[28] the first byte of its body, and b[kIdPageSize + 4] the version byte of the second
  // page.
  const OggCase cases[] = {
      {"last page's granule over the rate",
       22050,
       {{0}, {11025}, {22050, 12, kSerial, 4}},
       nullptr,
       1.0f},
      {"rate from the identification header", 44100, {{0}, {22050}}, nullptr, 0.5f},
      {"last page without a position",
       22050,
       {{0}, {22050}, {none, 12, kSerial, 4}},
       nullptr,
       1.0f},
      {"several trailing pages without a position",
       22050,
       {{0}, {11025}, {none}, {none}},
       nullptr,
       0.5f},
      {"other logical stream ignored", 22050, {{0}, {22050}, {99999, 12, 0x9999}}, nullptr, 1.0f},
      {"page body longer than one lacing segment",
       22050,
       {{0}, {11025, 700}, {22050, 510}},
       nullptr,
       1.0f},
      {"headers only", 22050, {{0}}, nullptr, 0.0f},
      {"granule going backwards", 22050, {{0}, {22050}, {11025}}, nullptr, std::nullopt},
      {"negative granule other than -1", 22050, {{0}, {-5}}, nullptr, std::nullopt},
      {"zero sample rate", 0, {{0}, {22050}}, nullptr, std::nullopt},
      {"first page not flagged as stream start",
       22050,
       {{0}, {22050}},
       [](Bytes& b) { b[5] = std::byte{0}; },
       std::nullopt},
      {"first packet not a Vorbis identification header",
       22050,
       {{0}, {22050}},
       [](Bytes& b) { b[28] = std::byte{3}; },
       std::nullopt},
      {"unknown page version",
       22050,
       {{0}, {22050}},
       [](Bytes& b) { b[kIdPageSize + 4] = std::byte{1}; },
       std::nullopt},
      {"capture pattern broken mid-stream",
       22050,
       {{0}, {22050}},
       [](Bytes& b) { b[kIdPageSize] = std::byte{'X'}; },
       std::nullopt},
      {"junk after the last page",
       22050,
       {{0}, {22050}},
       [](Bytes& b) { put(b, "ID3"); },
       std::nullopt},
      {"last page cut short", 22050, {{0}, {22050}}, [](Bytes& b) { b.pop_back(); }, std::nullopt},
  };
  for (const OggCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = oggFile(c.rate, c.pages);
    if (c.damage) c.damage(bytes);
    const auto seconds = lengthOf(bytes);
    ASSERT_EQ(seconds.has_value(), c.expected.has_value());
    if (c.expected) {
      EXPECT_NEAR(*seconds, *c.expected, 1e-6f);
    }
  }
}

// --- WAV fixtures -----------------------------------------------------------------------------

struct Chunk {
  std::string id;
  Bytes body;
  std::optional<std::uint32_t> declared;  // size written in the header when it lies
};

// At 44100 Hz, two channels and 16 bits, the block align is 4 and the byte rate 176400. A rate of
// 0 makes the byte rate 0 as well, which the "zero byte rate" case uses.
Chunk fmt(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits) {
  Chunk c{"fmt ", {}, std::nullopt};
  const std::uint32_t blockAlign = channels * bits / 8u;
  putLe(c.body, 1, 2);  // PCM
  putLe(c.body, channels, 2);
  putLe(c.body, rate, 4);
  putLe(c.body, rate * blockAlign, 4);
  putLe(c.body, blockAlign, 2);
  putLe(c.body, bits, 2);
  return c;
}

// With `declared` given, the header states that size while the body keeps `size` bytes: chunk("fmt
// ", 10, 16) promises 16 bytes and holds 10.
Chunk chunk(std::string id, std::size_t size, std::optional<std::uint32_t> declared = {}) {
  return {std::move(id), Bytes(size, std::byte{0x11}), declared};
}

Bytes wavFile(const std::vector<Chunk>& chunks, std::string_view form = "WAVE") {
  Bytes out;
  put(out, "RIFF");
  putLe(out, 0, 4);  // patched below
  put(out, form);
  for (const Chunk& c : chunks) {
    put(out, c.id);
    putLe(out, c.declared.value_or(static_cast<std::uint32_t>(c.body.size())), 4);
    out.insert(out.end(), c.body.begin(), c.body.end());
    // RIFF chunks start at even offsets, so an odd body is followed by a byte that its size field
    // does not count: 7 bytes of "junk" take up 8. A chunk with a declared size gets no padding.
    if (!c.declared && c.body.size() % 2 == 1) out.push_back(std::byte{0});
  }
  // The RIFF size covers everything after the first eight bytes, so it is known only once the
  // chunks are written.
  const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i)
    out[4 + i] = static_cast<std::byte>(riffSize >> (8 * i) & 0xff);
  return out;
}

struct WavCase {
  const char* name;
  Bytes bytes;
  std::optional<float> expected;
};

TEST(ClipLengthTest, WavFixtures) {
  // Only whole frames count: 4410 * 2 + 1 bytes at 2 bytes a frame are 4410 frames, and 4410 /
  // 22050 = 0.2. Counting the odd byte would give about 0.200023 and miss the tolerance. Where a
  // data size exceeds the file, the bytes present decide. chunk("da", 0, 0) leaves six bytes, two
  // short of a chunk header.
  const WavCase cases[] = {
      {"16-bit mono", wavFile({fmt(22050, 1, 16), chunk("data", 22050 * 2)}), 1.0f},
      {"16-bit stereo", wavFile({fmt(44100, 2, 16), chunk("data", 44100)}), 0.25f},
      {"8-bit mono", wavFile({fmt(8000, 1, 8), chunk("data", 4000)}), 0.5f},
      {"LIST chunk before data",
       wavFile({fmt(22050, 1, 16), chunk("LIST", 26), chunk("data", 11025 * 2)}), 0.5f},
      {"odd-sized chunk before data is padded",
       wavFile({fmt(22050, 1, 16), chunk("junk", 7), chunk("data", 4410 * 2)}), 0.2f},
      {"chunk before fmt", wavFile({chunk("bext", 10), fmt(22050, 1, 16), chunk("data", 4410 * 2)}),
       0.2f},
      {"chunk after data", wavFile({fmt(22050, 1, 16), chunk("data", 4410 * 2), chunk("LIST", 30)}),
       0.2f},
      {"data size larger than the file",
       wavFile({fmt(22050, 1, 16), chunk("data", 4410 * 2, 1000000)}), 0.2f},
      {"data size left unset by a streaming writer",
       wavFile({fmt(22050, 1, 16), chunk("data", 4410 * 2, 0xffffffff)}), 0.2f},
      {"partial last frame", wavFile({fmt(22050, 1, 16), chunk("data", 4410 * 2 + 1)}), 0.2f},
      {"empty data", wavFile({fmt(22050, 1, 16), chunk("data", 0)}), 0.0f},
      {"no fmt chunk", wavFile({chunk("data", 4410 * 2)}), std::nullopt},
      {"no data chunk", wavFile({fmt(22050, 1, 16), chunk("LIST", 26)}), std::nullopt},
      {"zero byte rate", wavFile({fmt(0, 1, 16), chunk("data", 100)}), std::nullopt},
      {"fmt chunk too short", wavFile({chunk("fmt ", 8), chunk("data", 100)}), std::nullopt},
      {"file ends inside fmt", wavFile({chunk("fmt ", 10, 16)}), std::nullopt},
      {"file ends inside a chunk header", wavFile({fmt(22050, 1, 16), chunk("da", 0, 0)}),
       std::nullopt},
      {"RIFF form other than WAVE", wavFile({fmt(22050, 1, 16), chunk("data", 4410 * 2)}, "AVI "),
       std::nullopt},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto seconds = lengthOf(c.bytes);
    ASSERT_EQ(seconds.has_value(), c.expected.has_value());
    if (c.expected) {
      EXPECT_NEAR(*seconds, *c.expected, 1e-6f);
    }
  }
}

// --- Anything else ----------------------------------------------------------------------------

Bytes noise(std::size_t size, std::string_view prefix = {}) {
  Bytes out;
  put(out, prefix);
  // This is a xorshift generator with a fixed seed, so each run sees the same bytes, and a nonzero
  // state never becomes zero. The prefix counts towards the size, so noise(4, "OggS") is the
  // prefix alone.
  std::uint32_t state = 2463534242u;
  while (out.size() < size) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    out.push_back(static_cast<std::byte>(state & 0xff));
  }
  return out;
}

TEST(ClipLengthTest, NothingForGarbage) {
  // The sv suffix keeps all 12 bytes of the WAVE header. As a plain C string it would end at its
  // first zero byte, after five characters.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"capture pattern alone", noise(4, "OggS")},
      {"page header cut short", noise(20, "OggS")},
      {"random bytes", noise(4096)},
      {"random bytes after the capture pattern", noise(4096, "OggS")},
      {"RIFF tag alone", noise(4, "RIFF")},
      {"random chunks after a WAVE header", noise(4096, "RIFF\x10\0\0\0WAVE"sv)},
      {"text", noise(5, "hello")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(lengthOf(c.bytes).has_value());
  }
}

}  // namespace
