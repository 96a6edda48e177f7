#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace bw {

// Length in seconds of an audio clip from its file bytes: OGG Vorbis (last page's granule
// position over the identification header's sample rate) or RIFF WAVE (data size over byte
// rate). Nothing for anything else or a damaged file.
//
// An OGG file must consist of whole pages from its first byte to its last; one cut inside a page
// or followed by junk gives nothing. A WAVE whose data chunk runs past the end of the file is
// measured by the bytes that are there, since that is what a decoder will play.
std::optional<float> clipLengthSeconds(std::span<const std::byte> bytes);

}  // namespace bw
