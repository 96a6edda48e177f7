#pragma once

#include <optional>
#include <string_view>

#include "engine/EaseList.h"

namespace bw {

enum class Ease : unsigned char {
#define BW_EASE_ENUM(name) name,
  BW_EASE_LIST(BW_EASE_ENUM)
#undef BW_EASE_ENUM
};

inline constexpr int kEaseCount = 33;

// Progress curve: maps t in [0, 1] to eased progress; f(0) = 0 and f(1) = 1 exactly for every
// curve (spring and punch overshoot in between).
float ease(Ease curve, float t);

std::string_view easeName(Ease curve);

// Matches names without regard to case ("easeOutBounce", "easeoutbounce").
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace bw
