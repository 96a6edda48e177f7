#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace bw {

// The four bouncing hint-arrow effects: when started, each moves its own object 0.2 units one
// way (to z = 0) and back, half a second each way, for as long as the tween lives. The tween
// belongs to the object, so removing the effect leaves the arrow bouncing.
struct Bounce {
  float dx;
  float dy;
};

template <class Derived, Bounce B>
class ArrowBounce : public Script<Derived> {
public:
  void start() override {
    GameObject& self = this->object();
    const Vec3 p = self.worldPosition();
    this->moveTo(self, {.x = p.x + B.dx,
                        .y = p.y + B.dy,
                        .z = 0.0f,
                        .time = 0.5f,
                        .ease = Ease::easeOutSine,
                        .loop = LoopType::pingPong});
  }
};

class DownArrowEffect : public ArrowBounce<DownArrowEffect, Bounce{0.0f, -0.2f}> {
public:
  static constexpr std::string_view kClassName = "DownArrowEffect";
};

class UpArrowEffect : public ArrowBounce<UpArrowEffect, Bounce{0.0f, 0.2f}> {
public:
  static constexpr std::string_view kClassName = "UpArrowEffect";
};

// Bounces towards +x: the sideways effect used for arrows on either side.
class LeftArrowEffect : public ArrowBounce<LeftArrowEffect, Bounce{0.2f, 0.0f}> {
public:
  static constexpr std::string_view kClassName = "LeftArrowEffect";
};

class RightArrowEffect : public ArrowBounce<RightArrowEffect, Bounce{-0.2f, 0.0f}> {
public:
  static constexpr std::string_view kClassName = "RightArrowEffect";
};

}  // namespace bw
