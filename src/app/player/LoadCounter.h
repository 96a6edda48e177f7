#pragma once

#include "engine/World.h"

namespace bw {

// Counts the scene loads a world makes while it lives (the boot's included when made before it).
class LoadCounter : public WorldObserver {
public:
  explicit LoadCounter(World& world) : world_(world) { world_.addObserver(this); }
  ~LoadCounter() override { world_.removeObserver(this); }
  LoadCounter(const LoadCounter&) = delete;
  LoadCounter& operator=(const LoadCounter&) = delete;

  void sceneLoaded(int /*buildIndex*/) override { ++loads; }
  int loads = 0;

private:
  World& world_;
};

}  // namespace bw
