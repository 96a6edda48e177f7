#pragma once

#include "engine/Behaviour.h"

namespace bw {

// Keeps one background-music object for the whole process: the first one created claims the
// music and survives scene loads; every later copy (brought by a reloaded scene) destroys its
// own object at once.
class BgSoundController : public Script<BgSoundController> {
public:
  static constexpr std::string_view kClassName = "BgSoundController";

  static BgSoundController* Instance() { return instance; }
  void awake() override;
  ~BgSoundController() override;

  static void resetForTests() { instance = nullptr; }

private:
  static BgSoundController* instance;
};

}  // namespace bw
