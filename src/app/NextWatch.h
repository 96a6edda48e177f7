#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/WatchMeasures.h"
#include "core/SceneEnding.h"
#include "engine/World.h"

namespace bw {

struct LandingRule;

// Watches a repair scene's ending while the scene is played, for a "next" button that comes to
// rest on the finished work. It keeps the work as it is done: the outline of every part a
// part-placing tool places (its drawn box in the frame the part snaps), and the point where a
// work-spot tool lands its object (a kLandingSide square round the object's world position at
// the landing). Once "next" has moved in (its move tween has ended) and stands in the camera's
// view, its drawn box grown kPulse times (the top of its pulse) must overlap none of it.
// Observes the world while it lives (a landing is seen as its step is dispatched); only the
// content check makes one, so the game never pays for it.
class NextWatch : public WorldObserver {
public:
  static constexpr float kPulse = SceneEnding::kPulseScale;
  static constexpr float kLandingSide = 0.5f;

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
    Box box;
    bool judged = false;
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
  std::optional<Box> rest_;  // where "next" came to rest, grown to the top of its pulse
  std::vector<std::string> findings_;
};

}  // namespace bw
