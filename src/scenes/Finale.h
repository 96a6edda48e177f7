#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

// The finale: the finished bus, in the body and tyre colours the child chose, drives across
// the road with its wheels turning while the camera follows; then an interstitial, a cheer, and
// three end buttons fly in one after another and keep pulsing and spinning: replay (the
// scrapyard), home (the menu) and rate us (the store page, behind the parents' gate).
class scene9 : public Script<scene9> {
public:
  static constexpr std::string_view kClassName = "scene9";
  static const StepTable<scene9>& stepTable();
  static const std::vector<std::string_view>& namesUsed();

  void start() override;
  void update() override;

  void Move();
  void CameraMove();
  void buttonComesIn();
  void next11();
  void particles();
  void move2();
  void move3();
  void ssf();
  void replay();
  void home();
  void rateUs();

private:
  void endButtons(bool on);
  // One end button flies to its place on the row, then keeps pulsing and spinning.
  void flyIn(std::string_view button, float x, float turn, std::string_view then);
};

}  // namespace bw
