#include "tools/PartPlacingTool.h"

#include "core/TouchAnswers.h"
#include "engine/World.h"
#include "tools/SceneController.h"

namespace bw {
namespace {

constexpr int kHeldOrder = 200;
constexpr float kSnap = 0.4f;         // half-side of the open snap square
constexpr float kArrowAbove = 0.75f;  // target arrow above the outline

}  // namespace

void PartPlacingTool::start() {
  counter() = 0;
  outline_ = object().name();
  outline_ += 'a';
  rememberWaitingPlace();
}

bool PartPlacingTool::hasOutline() const {
  return !row().outlineMayBeMissing || world().find(outline_) != nullptr;
}

// Puzzle pieces without a place behave like the others in the hand (click, lifted on top,
// their rocking paused) and go back to their pile place on release, so every piece feels the
// same; they only skip what needs an outline.
void PartPlacingTool::onPointerDown() {
  takeGrabOffset();
  const PartPlacingClass& c = row();
  const bool outline = hasOutline();
  if (outline) setColour(outline_, {1.0f, 1.0f, 1.0f, c.heldAlpha});
  pauseOwnTweens();
  ownSprite().order = kHeldOrder;
  playSound("click");
  if (!c.toolArrow.empty()) setColour(c.toolArrow, kHidden);
  if (outline) {
    const Vec3 o = find(outline_).worldPosition();
    downArrow(o.x, o.y + kArrowAbove);
  }
  raise(ActionDownEvent);
}

void PartPlacingTool::onPointerHeld() {
  followPointer();
  if (hasOutline()) place_sprites(object().name(), outline_);
  raise(ActionMoveEvent);
}

void PartPlacingTool::place_sprites(std::string_view first, std::string_view second) {
  const Vec3 f = find(first).worldPosition();
  const Vec3 s = find(second).worldPosition();
  // Open square: exactly 0.4 away is outside. z is not compared.
  if (f.x > s.x - kSnap && f.y > s.y - kSnap && f.x < s.x + kSnap && f.y < s.y + kSnap) {
    // The tool on the first object: the name may in principle belong to another one.
    for (const auto& b : find(first).behaviours()) {
      if (!b->removalPending() && b->className() == className()) {
        world().removeBehaviour(*b);
        break;
      }
    }
    setColour(first, kHidden);
    setColour(second, kShown);
    place();
  }
}

// The rest of a placement, in its order: on the puzzle's last piece `complete` runs before the
// piece's own praise.
void PartPlacingTool::place() {
  const PartPlacingClass& c = row();
  std::int32_t& n = counter();
  n = n + 1;
  if (n == c.limit) {
    n = 0;
    if (!c.onLimit.empty()) call(sceneController(world(), c.controller), c.onLimit);
  }
  if (!c.onPlacement.empty()) call(sceneController(world(), c.controller), c.onPlacement);
  const std::string_view me = object().name();
  for (const Praise& p : c.praise) {
    if (p.part != me) continue;
    playSound(p.sound);
    for (std::string_view particles : c.particles) {
      if (!particles.empty()) playParticles(particles);
    }
  }
  world().destroy(object());
  setColour("Arrow", kHidden);
  if (!c.toolArrow.empty()) setColour(c.toolArrow, kHidden);
}

void PartPlacingTool::onPointerUp() {
  showCursor();
  const PartPlacingClass& c = row();
  const bool outline = hasOutline();
  if (outline) setColour(outline_, {1.0f, 1.0f, 1.0f, c.releasedAlpha});
  returnToWaitingPlace();
  // A part with a place was let go short of it: a soft "almost" as it goes back, so the child
  // hears that it nearly worked. A piece with no place has nothing to be short of.
  if (outline) world().playOwnSound(kAlmostSound);
  resumeOwnTweens();
  setColour("Arrow", kHidden);
  if (!c.toolArrow.empty()) setColour(c.toolArrow, kShown);
  raise(ActionUpEvent);
}

}  // namespace bw
