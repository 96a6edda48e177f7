/*
 * Takes the player from the popup to steering through two chains of steps. The popup grows in and
 * its tween's end enables OK; pressing OK then starts a delayed call that raises the shared start
 * flag and, separately, a shrink tween whose end enables the lane buttons. Steering is a short
 * tween of the bus to a fixed x.
 */
#include "minigames/Race.h"

#include "core/GameManager.h"
#include "engine/World.h"

namespace bw {

const StepTable<race>& race::stepTable() {
  static const StepTable<race> t{
      {"pop", &race::pop},
      {"okTrue", &race::okTrue},
      {"ok", &race::ok},
      {"LeftRightTrue", &race::LeftRightTrue},
      {"starttTrue", &race::starttTrue},
      {"left", &race::left},
      {"right", &race::right},
  };
  return t;
}

const std::vector<std::string_view>& race::namesUsed() {
  static const std::vector<std::string_view> names{"pop", "ok", "left", "right", "bus"};
  return names;
}

void race::button(std::string_view name, bool on) {
  buttonOn(name, on);
  touchOn(name, on);
}

void race::start() {
  setOrientation(Orientation::portrait);
  button("ok", false);
  button("left", false);
  button("right", false);
  after(RaceTimes::kBeforePopup, "pop");
}

void race::update() {
  setOrientation(Orientation::portrait);
}

void race::pop() {
  scaleTo("pop", {.x = 1.0f,
                  .y = 1.0f,
                  .time = RaceTimes::kPopupGrows,
                  .ease = Ease::easeInExpo,
                  .loop = LoopType::none,
                  .oncomplete = "okTrue"});
}

void race::okTrue() {
  button("ok", true);
}

void race::ok() {
  // Off before anything is scheduled, so a second press cannot start both chains again.
  button("ok", false);
  // The two chains are independent: the lane buttons come on after about 0.01 s, the start flag
  // after 1 s, so the player can steer before the road moves.
  after(RaceTimes::kBeforeStart, "starttTrue");
  scaleTo("pop", {.x = 0.0f,
                  .y = 0.0f,
                  .time = RaceTimes::kPopupShrinks,
                  .ease = Ease::easeInExpo,
                  .loop = LoopType::none,
                  .oncomplete = "LeftRightTrue"});
}

void race::LeftRightTrue() {
  button("left", true);
  button("right", true);
}

void race::starttTrue() {
  GameManager::Instance().startt = true;
}

void race::toLane(float x) {
  // The target is absolute, so pressing the same side twice leaves the bus in that lane.
  moveTo("bus", {.x = x, .y = kLaneY, .time = RaceTimes::kLaneMove, .ease = Ease::linear});
}

void race::left() {
  toLane(-1.0f);
}

void race::right() {
  toLane(1.0f);
}

}  // namespace bw
