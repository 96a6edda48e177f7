#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

// The road run's delays and periods, in seconds, and its speed step; its tests read them too.
struct RoadRunTimes {
  static constexpr float kBeforeRun = 0.9f;         // from the start flag to the run's start
  static constexpr float kFirstSpeedStep = 0.75f;   // the speed steps: the first after this,
  static constexpr float kSpeedEvery = 0.1f;        // then one each this often,
  static constexpr float kSpeedStepGain = 0.009f;   // each adding this much more than the last
  static constexpr float kBeforeCall = 0.01f;       // from the run's start to the score's start
  static constexpr float kFirstPoint = 1.22f;       // the points: the first after this,
  static constexpr float kPointEvery = 0.24f;       // then one each this often
  static constexpr float kBeforeSucceed = 0.5f;     // from the winning point to the win
  static constexpr float kBeforeEndButtons = 1.0f;  // from the win to the end buttons
  static constexpr float kReplayIn = 1.0f;          // a lost run's replay button comes in,
  static constexpr float kReplayPulse = 0.5f;       // pulsing, each half this long
};

// The road run: the road with its stones scrolls down ever faster while the child steers the
// bus between two lanes. A point every RoadRunTimes::kPointEvery without a hit; a hundred points
// win, a stone hit loses at once. A lost run offers a replay of this scene; a won run shows an
// interstitial and brings in the end buttons (replay from the scrapyard, home, rate us).
//
// This controller sits on the scrolling road object: the scroll rule moves its own object.
class bgScroll : public Script<bgScroll> {
public:
  static constexpr std::string_view kClassName = "bgScroll";
  static constexpr int kWinningScore = 100;
  static const StepTable<bgScroll>& stepTable();
  static const FieldTable<bgScroll>& fieldTable();
  static const std::vector<std::string_view>& namesUsed();

  void start() override;
  void update() override;

  void startt();
  void call();
  void stop();
  void failed();
  void replayTrue();
  void replayBtn();
  void succeed();
  void next11();
  void particles();
  void move2();
  void move3();
  void ssf();
  void replay();
  void home();
  void rateUs();

  // Timed routines: the score step and the speed step, each waiting `d` seconds first.
  void ScorePlus(float d);
  void speed(float d);

  float scrollSpeed = 2.0f;
  float tileSizeZ = 12.8f;
  Vec3 startPosition;
  float sum = 0.0f;
  bool sc = false;
  bool ststst = true;
  GameObject* Score = nullptr;

private:
  void scroll();
  void lossCheck();
  void winCheck();
  void showScore(int value);
  void laneButtonsOff();
  void endButton(std::string_view button, float y, float turn, std::string_view then);
  void logNumber(std::string_view prefix, double value, bool integer);

  double scrollFrom_ = -1.0;  // time since load of the run's first scrolling frame
};

// Repeat(a, L) = a - floor(a / L) * L, a value in [0, L).
float repeat(float a, float length);

}  // namespace bw
