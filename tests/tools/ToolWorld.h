#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "support/CodeScene.h"

namespace bw::test {

// Stands in for a scene controller: takes any step, so the StepLog sees every call a tool
// makes; `onStep` may look at the scene at the moment of the call.
class FakeController : public Behaviour {
public:
  std::string name;
  std::function<void(std::string_view)> onStep;

  std::string_view className() const override { return name; }
  bool hasStep(std::string_view) const override { return true; }
  bool runStep(std::string_view step, int) override {
    if (onStep) onStep(step);
    return true;
  }
};

// A small fixture scene built in code: the usual camera (z -10, half-height 5, 1280x720), the
// click sound and every hint arrow (hidden), and helpers that drive the pointer at world points
// one frame at a time. The game state starts fresh.
class ToolWorld {
public:
  ToolWorld() {
    GameManager::resetForTests();
    scenes.add(0, [](World& w) { addCamera(w); });
    world.setSceneProvider(&scenes);
    world.addObserver(&log);
    EXPECT_TRUE(world.boot(0));
    sound("click");
    for (const char* a :
         {"Arrow", "Arrow1", "Arrow2", "Arrow3", "Arrow4", "Arrow5", "Arrowleft", "Arrowright"}) {
      sprite(a, {0, 4, 0}, 0.0f);
    }
    frame();
  }

  GameObject& sprite(std::string name, Vec3 p, float alpha = 1.0f, int order = 0,
                     GameObject* parent = nullptr) {
    GameObject& o = world.createObject(std::move(name), parent);
    o.setWorldPosition(p);
    o.sprite.emplace();
    o.sprite->color = {1, 1, 1, alpha};
    o.sprite->order = order;
    return o;
  }
  // A sprite the pointer can take, with a square collider of side `size`.
  GameObject& grabbable(std::string name, Vec3 p, int order = 10, float size = 1.0f,
                        GameObject* parent = nullptr) {
    GameObject& o = sprite(std::move(name), p, 1.0f, order, parent);
    o.collider.emplace();
    o.collider->size = {size, size, 1};
    return o;
  }
  // A sound whose clip is long enough to keep playing through any test.
  GameObject& sound(std::string name) {
    GameObject& o = world.createObject(std::move(name));
    o.audio.emplace();
    o.audio->clipLength = 1000.0f;
    return o;
  }
  // A looping effect, so "playing" means played and not stopped.
  GameObject& particles(std::string name) {
    GameObject& o = world.createObject(std::move(name));
    o.particles.emplace();
    o.particles->settings.loop = true;
    ParticleSystem::reserve(*o.particles);
    return o;
  }
  FakeController& controller(std::string name) {
    GameObject& o = world.createObject(name);
    FakeController& c = world.attach<FakeController>(o);
    c.name = std::move(name);
    return c;
  }

  void press(Vec3 p) {
    const Vec2 s = world.worldToScreen(p);
    world.input().press(s.x, s.y);
  }
  void move(Vec3 p) {
    const Vec2 s = world.worldToScreen(p);
    world.input().moveTo(s.x, s.y);
  }
  void release(Vec3 p) {
    const Vec2 s = world.worldToScreen(p);
    world.input().release(s.x, s.y);
  }
  void frame(int n = 1) { runFrames(world, n); }

  GameObject& at(std::string_view name) const { return world.require(name); }
  float alpha(std::string_view name) const { return at(name).sprite->color.a; }
  int order(std::string_view name) const { return at(name).sprite->order; }
  bool playing(std::string_view name) const {
    const GameObject& o = at(name);
    return o.audio ? o.audio->isPlaying() : o.particles->isPlaying();
  }
  unsigned plays(std::string_view name) const {
    const GameObject& o = at(name);
    return o.audio ? o.audio->playCount : o.particles->playCount;
  }
  // Behaviours of that class on the object, those waiting for removal included.
  int carried(const GameObject& o, std::string_view cls) const {
    int n = 0;
    for (const auto& b : o.behaviours())
      n += b->className() == cls ? 1 : 0;
    return n;
  }
  int steps(std::string_view s) const { return log.count(s); }
  // The steps run on that controller, in order ("scene4.LiverBack"), its start left out.
  std::vector<std::string> calls(std::string_view controller) const {
    std::vector<std::string> out;
    const std::string prefix = std::string(controller) + ".";
    for (const std::string& s : log.steps) {
      if (s.rfind(prefix, 0) == 0 && s != prefix + "Start") out.push_back(s);
    }
    return out;
  }

  CodeScenes scenes;
  World world;
  StepLog log;
};

}  // namespace bw::test
