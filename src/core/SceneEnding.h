#pragma once

#include <array>
#include <string_view>

#include "engine/Behaviour.h"

namespace bw {

// The ending that the repair scenes share: step20 resets the scene's counters, logs, and after
// kNextDelay next1 brings in the pulsing "next" button with a praise sound and particles; its tap
// runs play, which loads the following scene. Each controller gives its row of values.
struct EndingRow {
  std::string_view logText;
  float nextX;
  float nextY;
  std::string_view praiseSound;
  std::array<std::string_view, 3> particles;  // empty names are unused
  int loads;                                  // build index that play loads
  bool videoAd = false;                       // the engine scene shows a video ad first
};

class SceneEnding : public Behaviour {
public:
  // "next" pulses between its own scale and this one.
  static constexpr float kPulseScale = 1.1f;
  // The ending's times, in seconds (the tests read them too): step20 waits kNextDelay for next1,
  // "next" flies in over kNextFlyIn and each half of its pulse takes kPulseTime.
  static constexpr float kNextDelay = 1.0f;
  static constexpr float kNextFlyIn = 1.0f;
  static constexpr float kPulseTime = 0.5f;

  bool hasStep(std::string_view name) const override;
  bool runStep(std::string_view name, int arg) override;
  bool stepTakesInt(std::string_view) const override { return false; }

  void step20();
  void next1();
  void particles();
  void play();

protected:
  virtual const EndingRow& ending() const = 0;
  // Counters that step20 sets back (scene-specific; none by default).
  virtual void resetCounters() {}
  // The video ad of the engine scene; the ads manager provides it.
  virtual void showVideoAd() {}

  // Names the shared ending looks up, for a scene's content check.
  static void addEndingNames(const EndingRow& row, std::vector<std::string_view>& names);

private:
  static const StepTable<SceneEnding>& stepTable();
};

}  // namespace bw
