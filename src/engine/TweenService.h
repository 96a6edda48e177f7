#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/TweenIndex.h"
#include "engine/TweenRequest.h"
#include "engine/Vec.h"

namespace bw {

class GameObject;
class Behaviour;

// Receives the on-complete steps of finished cycles. The service calls it after it has set the
// property to the cycle's exact final value and updated its own list.
class TweenListener {
public:
  virtual ~TweenListener() = default;
  virtual void tweenCycleEnded(Behaviour& owner, std::string_view step) = 0;
};

// All running tweens of the loaded scene. Tweens live in reused slots and advance in the order
// they were added (a list of slot numbers); each object's tweens are chained and indexed by
// object, so starting, stopping and the one-per-kind rule cost the same however many tweens
// run. Nothing allocates once capacity is reached.
class TweenService {
public:
  TweenService();

  // Adds a tween on `target`. `owner` receives the on-complete step (may be null). A tween added
  // during frame F first advances in frame F + 1.
  void add(GameObject& target, TweenKind kind, const TweenRequest& request, Behaviour* owner,
           std::uint64_t frame);

  // Advances every tween by `dt` seconds of game time; `frame` is the current frame number.
  void update(double dt, std::uint64_t frame, TweenListener& listener);

  void pause(const GameObject& target);   // freezes every tween on the object (not children)
  void resume(const GameObject& target);  // continues paused tweens from where they froze
  void stop(const GameObject& target);    // removes every tween on the object, no on-complete

  // Forgets tweens on a destroyed object / on-complete targets of a removed behaviour.
  void forgetObject(const GameObject& target);
  void forgetOwner(const Behaviour& owner);

  // Scene load: drops every tween whose object is not kept across loads.
  void clearForSceneLoad();

  std::size_t size() const;  // live tweens, waiting or running
  std::size_t countOn(const GameObject& target) const;
  bool hasRunning(const GameObject& target, TweenKind kind) const;
  // A tween of that kind that ends by itself (one that loops never does), running or added
  // without a delay (so it runs from the next frame).
  bool hasRunningOnce(const GameObject& target, TweenKind kind) const;
  void reserve(std::size_t n);

private:
  using Slot = std::uint32_t;
  static constexpr Slot kNone = ObjectTweens::kNone;

  struct Tween {
    GameObject* target = nullptr;
    Behaviour* owner = nullptr;  // null: no on-complete is reported
    TweenRequest request;
    TweenKind kind = TweenKind::Move;
    bool alive = true;
    bool started = false;  // past its first delay; counts as running for the conflict rule
    bool paused = false;
    bool backward = false;  // pingPong: this cycle runs end -> start
    bool resting = false;   // looping with a delay: waiting between two cycles
    std::uint64_t createdFrame = 0;
    double waited = 0.0;   // seconds of the current delay passed
    double elapsed = 0.0;  // seconds into the current cycle
    double duration = 0.0;
    Vec3 from;
    Vec3 to;
    // Move: the local position at the start. An axis the request leaves out follows the point
    // this gives in the parent's current frame, so a child keeps riding a parent that moves.
    Vec3 localFrom;
    const GameObject* parentFrom = nullptr;  // put under another parent, a child stops riding
    Slot prevOnObject = kNone;               // the chain of the target's tweens
    Slot nextOnObject = kNone;
  };

  static double delayOf(const Tween& t);
  // Takes the start and end values; false when the tween is dropped by the conflict rule.
  bool startTween(Slot slot);
  void apply(const Tween& t, float progress) const;
  void applyExact(const Tween& t, const Vec3& v) const;
  // A move's value with the axes it leaves out taken from where its parent (the target's
  // current one) has carried it.
  static Vec3 riding(const Tween& t, const GameObject* parent, Vec3 v);
  Slot newSlot();
  void kill(Slot slot);
  void compactIfIdle();
  void compact();

  std::vector<Tween> slots_;  // live, dead-not-yet-compacted and free tweens
  std::vector<Slot> free_;    // slots to reuse
  std::vector<Slot> order_;   // slots in the order their tweens were added
  TweenIndex byObject_;
  std::size_t dead_ = 0;   // entries of order_ marked dead but not yet compacted away
  bool updating_ = false;  // inside update(): removal only marks, compaction waits
};

}  // namespace bw
