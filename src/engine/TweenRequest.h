#pragma once

#include <optional>
#include <string_view>

#include "engine/Easing.h"

namespace bw {

enum class TweenKind : unsigned char { Move, Scale, Rotate };

enum class LoopType : unsigned char { none, loop, pingPong };

// One tween request with named fields. Kind decides the property: Move = world position,
// Scale = local scale, Rotate = world Euler angles in degrees. Only the axes given change.
struct TweenRequest {
  std::optional<float> x;
  std::optional<float> y;
  std::optional<float> z;
  float time = 1.0f;           // seconds per cycle
  std::optional<float> speed;  // units (degrees) per second; overrides time when given
  float delay = 0.0f;          // seconds before the tween starts (and between loop cycles)
  Ease ease = Ease::easeOutExpo;
  LoopType loop = LoopType::none;
  // Step run on the owner at the end of each cycle; empty runs nothing. Must refer to storage
  // that outlives the tween (step names are string literals in the step tables).
  std::string_view oncomplete;

  friend bool operator==(const TweenRequest&, const TweenRequest&) = default;
};

}  // namespace bw
