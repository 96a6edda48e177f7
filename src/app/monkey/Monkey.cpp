#include "app/monkey/Monkey.h"

namespace bw {
namespace {

// How often things happen, per frame (at 60 frames a second).
constexpr float kStartGesture = 0.35f;  // the primary pointer, when it is up, goes down
constexpr float kHover = 0.2f;          // ... or moves without a press
constexpr float kOffPicture = 0.2f;     // a point is drawn round the picture, not on it
constexpr float kFingerDown = 0.04f;    // a free extra finger comes down
constexpr float kFingerMove = 0.3f;     // a finger that is down moves
constexpr float kBack = 0.004f;         // the back key
constexpr float kAway = 0.003f;         // the game goes to the background and back
// Two hands: a free finger comes down this often, and this often near the held primary
// pointer, within this share of the picture's size (a pad's arrows lie that close).
constexpr float kHandsFingerDown = 0.2f;
constexpr float kHandsNear = 0.75f;
constexpr float kHandsReach = 0.12f;

}  // namespace

Monkey::Monkey(std::uint32_t seed, std::uint64_t events, bool hands)
    : state_(0x6d6f6e6b00000000ull ^ seed),
      awayState_(0x6177617900000000ull ^ seed),
      events_(events),
      hands_(hands) {}

bool Monkey::goesAway() {
  if (done()) return false;
  const std::uint64_t kept = state_;
  state_ = awayState_;
  const bool away = chance(kAway);
  awayState_ = state_;
  state_ = kept;
  return away;
}

// splitmix64: small, fast, and the same on every platform (the standard distributions are not).
std::uint64_t Monkey::nextBits() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float Monkey::unit() {
  return static_cast<float>(nextBits() >> 40) * (1.0f / 16777216.0f);
}

int Monkey::between(int lo, int hi) {
  return lo + static_cast<int>(nextBits() % static_cast<std::uint64_t>(hi - lo + 1));
}

Vec2 Monkey::anyPoint(Vec2 picture) {
  if (!chance(kOffPicture)) return {unit() * picture.x, unit() * picture.y};
  // Half a picture round it on every side: the bars of the widest or tallest window and more.
  return {(unit() * 2.0f - 0.5f) * picture.x, (unit() * 2.0f - 0.5f) * picture.y};
}

Vec2 Monkey::fingerPoint(Vec2 picture) {
  if (!hands_ || gesture_ == Gesture::none || !chance(kHandsNear)) return anyPoint(picture);
  return {at_.x + (unit() * 2.0f - 1.0f) * kHandsReach * picture.x,
          at_.y + (unit() * 2.0f - 1.0f) * kHandsReach * picture.y};
}

// Mostly taps and drags; long holds and scribbles less often. Two hands mostly hold.
Monkey::Gesture Monkey::pickGesture() {
  const int kind = between(0, 9);
  if (hands_) return kind < 2 ? Gesture::tap : kind < 4 ? Gesture::drag : Gesture::hold;
  return kind < 4   ? Gesture::tap
         : kind < 7 ? Gesture::drag
         : kind < 9 ? Gesture::hold
                    : Gesture::scribble;
}

void Monkey::play(PointerInput& input, const MonkeyEvent& e) {
  using K = MonkeyEvent::Kind;
  switch (e.kind) {
    case K::press:
      input.press(e.x, e.y);
      break;
    case K::move:
      input.moveTo(e.x, e.y);
      break;
    case K::release:
      input.release(e.x, e.y);
      break;
    case K::fingerDown:
      input.touchDown(e.finger, e.x, e.y);
      break;
    case K::fingerMove:
      input.touchMove(e.finger, e.x, e.y);
      break;
    case K::fingerUp:
      input.touchUp(e.finger, e.x, e.y);
      break;
    case K::back:
      input.back();
      break;
  }
  ++played_;
  if (record_ != nullptr) record_->push_back(e);
}

void Monkey::beforeFrame(PointerInput& input, Vec2 picture, bool backAllowed) {
  if (done()) return;
  primary(input, picture);
  if (!done()) fingers(input, picture);
  if (!done() && backAllowed && chance(kBack)) play(input, {.kind = MonkeyEvent::Kind::back});
}

// One press or release a frame at most, as a real pointer gives: the input takes one
// transition a frame, so more would only queue up.
void Monkey::primary(PointerInput& input, Vec2 picture) {
  using K = MonkeyEvent::Kind;
  if (gesture_ == Gesture::none) {
    if (chance(kStartGesture)) {
      at_ = anyPoint(picture);
      gesture_ = pickGesture();
      framesLeft_ = gesture_ == Gesture::tap    ? between(1, 4)
                    : gesture_ == Gesture::drag ? between(4, 90)
                    : gesture_ == Gesture::hold ? between(30, 400)
                                                : between(5, 60);
      if (gesture_ == Gesture::drag) {
        const Vec2 to = anyPoint(picture);
        const auto n = static_cast<float>(framesLeft_);
        step_ = {(to.x - at_.x) / n, (to.y - at_.y) / n};
      }
      play(input, {.kind = K::press, .x = at_.x, .y = at_.y});
    } else if (chance(kHover)) {
      at_ = anyPoint(picture);
      play(input, {.kind = K::move, .x = at_.x, .y = at_.y});
    }
    return;
  }
  if (--framesLeft_ <= 0) {
    gesture_ = Gesture::none;
    play(input, {.kind = K::release, .x = at_.x, .y = at_.y});
    return;
  }
  switch (gesture_) {
    case Gesture::drag:
      at_ = {at_.x + step_.x, at_.y + step_.y};
      play(input, {.kind = K::move, .x = at_.x, .y = at_.y});
      break;
    case Gesture::hold:
      if (chance(0.05f)) {  // a held finger is never quite still
        at_ = {at_.x + unit() * 6.0f - 3.0f, at_.y + unit() * 6.0f - 3.0f};
        play(input, {.kind = K::move, .x = at_.x, .y = at_.y});
      }
      break;
    case Gesture::scribble:
      at_ = anyPoint(picture);
      play(input, {.kind = K::move, .x = at_.x, .y = at_.y});
      break;
    case Gesture::tap:
    case Gesture::none:
      break;
  }
}

void Monkey::fingers(PointerInput& input, Vec2 picture) {
  using K = MonkeyEvent::Kind;
  for (int i = 0; i < kFingers && !done(); ++i) {
    Finger& f = fingers_[i];
    const int id = i + 1;
    if (!f.down) {
      if (!chance(hands_ ? kHandsFingerDown : kFingerDown)) continue;
      const int frames = between(1, 240);
      f = {.down = true, .framesLeft = frames, .at = fingerPoint(picture)};
      play(input, {.kind = K::fingerDown, .x = f.at.x, .y = f.at.y, .finger = id});
    } else if (--f.framesLeft <= 0) {
      f.down = false;
      play(input, {.kind = K::fingerUp, .x = f.at.x, .y = f.at.y, .finger = id});
    } else if (chance(kFingerMove)) {
      f.at = {f.at.x + unit() * 80.0f - 40.0f, f.at.y + unit() * 80.0f - 40.0f};
      play(input, {.kind = K::fingerMove, .x = f.at.x, .y = f.at.y, .finger = id});
    }
  }
}

void Monkey::liftAll(PointerInput& input) {
  using K = MonkeyEvent::Kind;
  if (gesture_ != Gesture::none) {
    gesture_ = Gesture::none;
    play(input, {.kind = K::release, .x = at_.x, .y = at_.y});
  }
  for (int i = 0; i < kFingers; ++i) {
    Finger& f = fingers_[i];
    if (!f.down) continue;
    f.down = false;
    play(input, {.kind = K::fingerUp, .x = f.at.x, .y = f.at.y, .finger = i + 1});
  }
}

}  // namespace bw
