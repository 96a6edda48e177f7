#include "core/BgSoundController.h"

#include "engine/World.h"

namespace bw {

BgSoundController* BgSoundController::instance = nullptr;

void BgSoundController::awake() {
  if (instance != nullptr && instance != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  world().keepAcrossLoads(object());
}

BgSoundController::~BgSoundController() {
  // Only a World torn down as a whole (tests) removes the kept copy; forget it then.
  if (instance == this) instance = nullptr;
}

}  // namespace bw
