#include "engine/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace bw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float outBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float inBounce(float t) {
  return 1.0f - outBounce(1.0f - t);
}

// Elastic curves with amplitude 1, so the phase shift is a quarter period.
float inElastic(float t, float period) {
  const float s = period / 4.0f;
  t -= 1.0f;
  return -(std::exp2(10.0f * t) * std::sin((t - s) * 2.0f * kPi / period));
}

float outElastic(float t, float period) {
  const float s = period / 4.0f;
  return std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// Interior of each curve, 0 < t < 1; the ends are pinned by ease() itself.
float curve(Ease e, float t) {
  switch (e) {
    case Ease::easeInQuad:
      return t * t;
    case Ease::easeOutQuad:
      return -t * (t - 2.0f);
    case Ease::easeInOutQuad:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::easeInCubic:
      return t * t * t;
    case Ease::easeOutCubic:
      t -= 1.0f;
      return t * t * t + 1.0f;
    case Ease::easeInOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::easeInQuart:
      return t * t * t * t;
    case Ease::easeOutQuart:
      t -= 1.0f;
      return -(t * t * t * t - 1.0f);
    case Ease::easeInOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::easeInQuint:
      return t * t * t * t * t;
    case Ease::easeOutQuint:
      t -= 1.0f;
      return t * t * t * t * t + 1.0f;
    case Ease::easeInOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::easeInSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::easeOutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::easeInOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::easeInExpo:
      return std::exp2(10.0f * (t - 1.0f));
    case Ease::easeOutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::easeInOutExpo:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
      t -= 1.0f;
      return 0.5f * (2.0f - std::exp2(-10.0f * t));
    case Ease::easeInCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::easeOutCirc:
      t -= 1.0f;
      return std::sqrt(1.0f - t * t);
    case Ease::easeInOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::linear:
      return t;
    case Ease::spring: {
      // Shoots past 1 (about 1.22 at t = 0.4), dips just under it (about 0.99 at t = 0.8) and
      // lands: a cosine wobble under a cubic envelope that vanishes at t = 1, so the curve meets
      // its end smoothly instead of being cut off.
      const float u = 1.0f - t;
      return 1.0f - u * u * u * std::cos(2.5f * kPi * t);
    }
    case Ease::easeInBounce:
      return inBounce(t);
    case Ease::easeOutBounce:
      return outBounce(t);
    case Ease::easeInOutBounce:
      if (t < 0.5f) return 0.5f * inBounce(2.0f * t);
      return 0.5f * outBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::easeInBack: {
      const float s = kBackOvershoot;
      return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::easeOutBack: {
      const float s = kBackOvershoot;
      t -= 1.0f;
      return t * t * ((s + 1.0f) * t + s) + 1.0f;
    }
    case Ease::easeInOutBack: {
      const float s = kBackOvershoot * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::easeInElastic:
      return inElastic(t, 0.3f);
    case Ease::easeOutElastic:
      return outElastic(t, 0.3f);
    case Ease::easeInOutElastic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * inElastic(t, 0.45f);
      return 0.5f * outElastic(t - 1.0f, 0.45f) + 0.5f;
    case Ease::punch: {
      // A hit: the value is kicked well past the straight path (about 1.2 at t = 1/6), swings
      // back below it (about 0.13 at t = 0.5, never below 0) and rings out onto 1 under a
      // quadratic envelope, so it arrives at the end at rest relative to the straight path.
      const float u = 1.0f - t;
      return t + 1.5f * u * u * std::sin(3.0f * kPi * t);
    }
  }
  return t;
}

constexpr std::array<std::string_view, kEaseCount> kNames = {
#define BW_EASE_NAME(name) #name,
    BW_EASE_LIST(BW_EASE_NAME)
#undef BW_EASE_NAME
};

constexpr char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

float ease(Ease e, float t) {
  // The tween service sets exact end values relying on these two ends; several formulas (expo,
  // elastic, bounce, back) only reach them approximately in floats. NaN falls to 0.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return curve(e, t);
}

std::string_view easeName(Ease e) {
  const auto i = static_cast<std::size_t>(e);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (equalsIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace bw
