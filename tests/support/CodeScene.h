#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/World.h"

namespace bw::test {

// Scenes built in code: each build index maps to a function that creates its objects.
class CodeScenes : public SceneProvider {
public:
  using Builder = std::function<void(World&)>;
  void add(int buildIndex, Builder b) { builders_[buildIndex] = std::move(b); }
  bool build(int buildIndex, World& world, std::string& error) override {
    auto it = builders_.find(buildIndex);
    if (it == builders_.end()) {
      error = "no scene " + std::to_string(buildIndex);
      return false;
    }
    it->second(world);
    return true;
  }

private:
  std::map<int, Builder> builders_;
};

// Adds the usual camera: at z = -10, half-height 5, so a 1280x720 screen shows x in
// [-8.89, 8.89] and y in [-5, 5].
inline GameObject& addCamera(World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.setLocalPosition({0, 0, -10});
  cam.camera.emplace();
  return cam;
}

constexpr double kDt = 1.0 / 60.0;

inline void runFrames(World& world, int n) {
  for (int i = 0; i < n; ++i)
    world.runFrame(kDt);
}

inline void runSeconds(World& world, double seconds) {
  runFrames(world, static_cast<int>(seconds * 60.0 + 0.5));
}

// Records the steps run by name, in order ("cls.step").
class StepLog : public WorldObserver {
public:
  void stepRan(std::string_view cls, std::string_view step) override {
    steps.push_back(std::string(cls) + "." + std::string(step));
  }
  void sceneLoaded(int index) override { loads.push_back(index); }
  int count(std::string_view s) const {
    int n = 0;
    for (const auto& x : steps)
      n += x == s ? 1 : 0;
    return n;
  }
  std::vector<std::string> steps;
  std::vector<int> loads;
};

}  // namespace bw::test
