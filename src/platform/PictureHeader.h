#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/AssetLimits.h"

namespace bw {

// Why a PNG (by its IHDR) or an SVG (by the width, height and viewBox of its root element)
// claims to be too big to decode (engine/AssetLimits.h), or nothing. Other bytes are left to
// the decoder.
std::optional<std::string> oversizedPicture(std::string_view bytes);

// Why the sprite file `name` with these bytes is not decoded, or nothing: a picture is decoded
// only in the format its name says (".png" as PNG, ".svg" as SVG, any other name not at all),
// so that bytes of another format cannot reach a decoder that trusts their claims. A PNG must
// carry its signature and IHDR and claim no more than the limits; an SVG must hold its root
// element within its first 4 KB, claim no more than the limits and ask for no more drawing
// than a sprite may (platform/SvgDrawCount).
std::optional<std::string> pictureRefusal(std::string_view name, std::string_view bytes);

// Whether `name` ends in `extension` (given in lower case), whatever the name's case.
bool hasExtension(std::string_view name, std::string_view extension);

}  // namespace bw
