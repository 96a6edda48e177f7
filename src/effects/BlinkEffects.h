#pragma once

#include "engine/Behaviour.h"

namespace bw {

class GameObject;

// Blinks its sprite: invisible and visible by turns, each phase a random 0 to 1 s long.
class BlinkEffect : public Script<BlinkEffect> {
public:
  static constexpr std::string_view kClassName = "BlinkEffect";
  static const FieldTable<BlinkEffect>& fieldTable();
  void start() override;
  void hidePhase(float);
  void showPhase(float);

  float time = 0.0f;  // length of the current phase, seconds
};

// After 0.2 s, visible and invisible by turns, 0.2 s each.
class ReadyEffect : public Script<ReadyEffect> {
public:
  static constexpr std::string_view kClassName = "ReadyEffect";
  static const FieldTable<ReadyEffect>& fieldTable();
  void start() override;
  void showPhase(float);
  void hidePhase(float);

  GameObject* red = nullptr;  // set by the scene content; the effect never uses it
};

// Holds slide settings that nothing in the game starts, so it has no effect.
class SlideEffect : public Script<SlideEffect> {
public:
  static constexpr std::string_view kClassName = "SlideEffect";
  static const FieldTable<SlideEffect>& fieldTable();

  float angle = 0.0f;
  float time = 0.0f;
  float speed = 0.0f;
  std::string axis;
  static bool isSlideEffectDone;
};

}  // namespace bw
