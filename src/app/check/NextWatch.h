#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/check/WatchMeasures.h"
#include "core/SceneEnding.h"
#include "engine/World.h"

namespace bw {

struct LandingRule;

// Watches a repair scene's ending while the scene is played, for a "next" button that comes to
// rest on the finished work. It keeps the work as it is done: the outline of every part a
// part-placing tool places, and the point where a work-spot tool lands its object (its world
// position at the landing: a weld or a drop is a point on the work). Once "next" has moved
// in (its move tween has ended) and stands in the camera's view, the round button at the top of
// its pulse (the circle in its drawn box grown kPulse times) must overlap none of it. An outline
// is judged where it stands then, and not at all once it no longer shows (hidden, transparent or
// shrunk to nothing with a part of the scene that closed).
// Observes the world while it lives (a landing is seen as its step is dispatched); only the
// content check makes one, so the game never pays for it.
class NextWatch : public WorldObserver {
public:
  static constexpr float kPulse = SceneEnding::kPulseScale;

  explicit NextWatch(World& world);
  ~NextWatch() override;
  NextWatch(const NextWatch&) = delete;
  NextWatch& operator=(const NextWatch&) = delete;

  void afterFrame();
  void stepRan(std::string_view cls, std::string_view step) override;

  // One line per finding, without the file name, in the order found (the exact line is in
  // docs/interfaces.md): `next over the work "<what>" in scene <n> at <t> s`.
  std::vector<std::string> findings() const { return findings_; }

private:
  struct Work {
    std::string what;
    Box box;                              // a landing's point
    const GameObject* outline = nullptr;  // or a placed outline, judged as it stands
    bool judged = false;
  };
  // The round button where it rests, grown to the top of its pulse.
  struct Round {
    Vec3 centre;
    float radius = 0.0f;
  };
  struct Part {
    std::string name;
    std::string outline;
    bool outlineOpaque = false;
  };

  void notePlacements();
  void watchNext();

  World& world_;
  std::vector<Work> work_;
  std::vector<Part> parts_;  // the parts under a part-placing tool after the last frame
  std::unordered_map<std::string, int> landings_;  // landings so far, by object name
  // Landings seen this frame (a tool waits for its removal until the frame ends).
  std::vector<std::pair<const Behaviour*, const LandingRule*>> landedNow_;
  bool movingIn_ = false;
  std::optional<Round> rest_;  // where "next" came to rest
  std::vector<std::string> findings_;
};

}  // namespace bw
