#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "scenes/WeldingScene.h"

namespace bw {

// The engine scene's delays and durations, in seconds (the welds' own are WeldRoundTimes); its
// tests read them too.
struct EngineTimes {
  static constexpr float kFirstStep = 0.5f;    // from the start to the carrier
  static constexpr float kCarrierIn = 3.0f;    // the carrier brings the chassis,
  static constexpr float kCarrierWait = 1.0f;  // waits this long once it is down,
  static constexpr float kCarrierOut = 2.0f;   // and leaves
  static constexpr float kArmWait = 0.3f;      // the arm waits with each body part,
  static constexpr float kArmRide = 1.0f;      // then rides this long, there and back
  static constexpr float kBeforeBay = 1.0f;    // from the ninth step to the bay
  static constexpr float kBayGrows = 1.0f;
  static constexpr float kPartWait = 0.3f;     // each engine part waits,
  static constexpr float kPartSlide = 1.0f;    // then slides in
  static constexpr float kBeforeClose = 0.5f;  // from the sixth PartsMoveIn to the bay closing
  static constexpr float kBayShrinks = 0.3f;
  static constexpr float kBeforeWelds = 1.0f;  // from the finished engine to the welder
};

// Engine: the overhead carrier brings the chassis and leaves it; the lift arm brings eight body
// parts one at a time and the child drags each onto its place on the chassis; the engine bay
// opens, five engine parts slide in one after another and the child fits each; the bay closes on
// the finished engine; then the child brings the welder to six weld spots on it in turn, each
// giving WeldRoundTimes::kSparks of sparks and a praise sound; a video ad is asked for and the
// shared ending follows.
class scene6 : public Script<scene6, WeldingScene> {
public:
  static constexpr std::string_view kClassName = "scene6";
  static constexpr int kBodyParts = 8;
  static constexpr int kEngineParts = 5;
  static constexpr int kWelds = 6;

  static const StepTable<scene6>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void betweenIn();
  void betweenOut();
  void step();
  void addDrag1();
  void LiverBack();
  void step10();
  void PartsMoveIn();
  void addDrag3();
  void step11();
  void EngineShow();
  // The welds: welderIn, welderDrag1 ... welderDrag6, spark1 ... spark6, welderBack1 ...
  // welderBack5 and welderOut (WeldingScene).

  std::int32_t counter = 0;   // the body part in play, 1..8; 9 once all eight are placed
  std::int32_t counter1 = 0;  // the engine part in play, 1..5; 6 once all five are placed

protected:
  const EndingRow& ending() const override;
  void resetCounters() override;
  void showVideoAd() override;
  const WeldRound& weldRound() const override;
  void attachWelderTool() override;

private:
  // "w" + counter and "part" + counter1; empty outside their passes.
  std::string_view bodyPart() const;
  std::string_view enginePart() const;
};

}  // namespace bw
