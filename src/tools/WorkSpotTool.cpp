/*
 * Handles the grab, hold and release of an object that does a job inside a work area. Each pointer
 * handler looks up the object's group by name first; outside the groups, just the plain drag and
 * its event remain. Jobs end while the object is held, never on release: the hold handler passes
 * each matching rule to a landing or fading routine, which removes the behaviour, runs a scene
 * controller step and clears the rule's flag. Grab and release mirror each other in tweens, tool
 * arrow, sound and particles.
 */
#include "tools/WorkSpotTool.h"

#include <algorithm>
#include <charconv>

#include "core/GameManager.h"
#include "core/TouchAnswers.h"
#include "engine/World.h"
#include "tools/SceneController.h"

namespace bw {
namespace {

// Above the 200 of a part held by PartPlacingTool; a hint arrow needs a higher order still to show
// over the tool.
constexpr int kHeldOrder = 300;

bool flagOn(int flag) {
  return flag == 0 || *GameManager::Instance().spot(flag);
}

void clearFlag(int flag) {
  if (flag != 0) *GameManager::Instance().spot(flag) = false;
}

}  // namespace

// The index returned is what the `group` field of every rule is compared with, so reordering a
// row's groups means renumbering its rules. The first group that lists the name wins.
int WorkSpotTool::group() const {
  const std::span<const ObjectGroup> groups = row().groups;
  const std::string_view me = object().name();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (std::find(groups[i].names.begin(), groups[i].names.end(), me) != groups[i].names.end()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Needs a row with a fading rule. The view may point into particleName_, which the next call
// rewrites. Its length matters: after colour 12, colour 3 leaves "p32" in the buffer but returns
// "p3".
std::string_view WorkSpotTool::effectParticles() {
  const std::string_view fixed = row().fading->particles;
  if (!fixed.empty()) return fixed;
  particleName_[0] = 'p';
  const auto r =
      std::to_chars(particleName_.data() + 1, particleName_.data() + particleName_.size(),
                    GameManager::Instance().busColour);
  return {particleName_.data(), static_cast<std::size_t>(r.ptr - particleName_.data())};
}

void WorkSpotTool::start() {
  rememberWaitingPlace();
  const int g = group();
  if (g < 0) return;
  // Publish the areas this object can work in, once each, for the debug view.
  const WorkSpotClass& c = row();
  // This label is the key onDisable erases by; left empty, it means that nothing was published.
  debugLabel_.assign(className());
  debugLabel_ += ' ';
  debugLabel_ += object().name();
  std::vector<WorkArea> areas;
  for (const LandingRule& r : c.landings) {
    if (r.group == g) areas.push_back(r.area);
  }
  if (c.fading != nullptr && c.fading->group == g) areas.push_back(c.fading->area);
  auto& published = world().debugAreas();
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const WorkArea& a = areas[i];
    const auto same = [&a](const WorkArea& b) {
      return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1;
    };
    // Searches just the entries before i, so the first of equal areas is kept: A, B, A publishes A
    // and B.
    if (std::find_if(areas.begin(), areas.begin() + static_cast<std::ptrdiff_t>(i), same) !=
        areas.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    // The corner order changes here: WorkArea holds x0, x1, y0, y1.
    published.push_back(DebugArea{debugLabel_, a.x0, a.y0, a.x1, a.y1});
  }
}

void WorkSpotTool::onDisable() {
  if (debugLabel_.empty()) return;
  auto& published = world().debugAreas();
  std::erase_if(published, [this](const DebugArea& a) { return a.label == debugLabel_; });
  debugLabel_.clear();
}

void WorkSpotTool::onPointerDown() {
  takeGrabOffset();
  const int g = group();
  if (g >= 0) {
    const WorkSpotClass& c = row();
    const ObjectGroup& og = c.groups[static_cast<std::size_t>(g)];
    const FadingRule* f = c.fading != nullptr && c.fading->group == g ? c.fading : nullptr;
    pauseOwnTweens();
    if (f != nullptr && !f->spinner.empty()) {
      rotateTo(f->spinner,
               {.z = f->spinnerTurnZ, .time = 1.0f, .ease = Ease::linear, .loop = LoopType::loop});
      // Release pauses the spinner's tweens, so a later grab has to set them going again.
      resumeTweens(f->spinner);
    }
    ownSprite().order = kHeldOrder;
    playSound("click");
    setColour(og.toolArrow, kHidden);
    if (f != nullptr) {
      if (f->particlesOnGrab) playParticles(effectParticles());
      playSound(f->sound);
    }
    for (const ArrowPoint& p : c.arrowPoints) {
      if (p.group == g && flagOn(p.flag)) downArrow(p.x, p.y);
    }
  }
  raise(ActionDownEvent);
}

void WorkSpotTool::onPointerHeld() {
  followPointer();
  const int g = group();
  if (g >= 0) {
    const WorkSpotClass& c = row();
    const ObjectGroup& og = c.groups[static_cast<std::size_t>(g)];
    // The loop goes on after a landing, so later rules are tested against the new position and the
    // flags as the landing left them.
    for (const LandingRule& r : c.landings) {
      if (r.group == g && flagOn(r.flag) && r.area.contains(object().worldPosition())) {
        land(r, og);
      }
    }
    if (c.fading != nullptr && c.fading->group == g) fade(*c.fading, og);
  }
  raise(ActionMoveEvent);
}

// The step runs before the flag is cleared, so it still sees the flag set, and setting that same
// flag in the step would be undone.
void WorkSpotTool::land(const LandingRule& rule, const ObjectGroup& g) {
  object().setLocalPosition(rule.landing);
  ownSprite().order = sortOrder;
  world().removeBehaviour(*this);
  call(sceneController(world(), row().controller), rule.step);
  clearFlag(rule.flag);
  setColour("Arrow", kHidden);
  setColour(g.toolArrow, kHidden);
}

void WorkSpotTool::fade(const FadingRule& rule, const ObjectGroup& g) {
  if (!(flagOn(rule.flag) && rule.area.contains(object().worldPosition()))) {
    if (rule.stopParticlesOutside) stopParticles(effectParticles());
    return;
  }
  const std::string_view gauge = rule.steps.front().sprite;
  // Tested before adding, so the job ends one frame after the gauge passes 1. With a delta of 0.25
  // from 0, the fourth frame reaches 1.0, the fifth 1.25, and the sixth finishes.
  if (colour(gauge).a <= 1.0f) {
    if (!soundPlaying(rule.sound)) playSound(rule.sound);
    // Per frame of holding, in 32-bit floats and unclamped: an alpha may go below 0.
    for (const AlphaStep& s : rule.steps)
      setColour(s.sprite, {1.0f, 1.0f, 1.0f, colour(s.sprite).a + s.delta});
    if (rule.particlesEveryFrame) playParticles(effectParticles());
    return;
  }
  if (!rule.clearedWhenDone.empty()) setColour(rule.clearedWhenDone, kHidden);
  ownSprite().order = sortOrder;
  stopParticles(effectParticles());
  stopSound(rule.sound);
  world().removeBehaviour(*this);
  call(sceneController(world(), row().controller), rule.doneStep);
  clearFlag(rule.flag);
  setColour("Arrow", kHidden);
  setColour(g.toolArrow, kHidden);
}

void WorkSpotTool::stopEffects(const FadingRule& rule) {
  if (rule.soundStopsFirst) {
    stopSound(rule.sound);
    stopParticles(effectParticles());
  } else {
    stopParticles(effectParticles());
    stopSound(rule.sound);
  }
}

// A tool carried to a spot that waits for it (the welder, the lighter, a scrap piece for the
// bowl) and let go short of it goes back with the same "almost" as a part. The drill and the
// spray work while held and keep what they did: letting go is a pause there, not a miss.
bool WorkSpotTool::carriedToOpenSpot(int group) const {
  // Position plays no part, and a rule with flag 0 always counts as open.
  for (const LandingRule& r : row().landings) {
    if (r.group == group && flagOn(r.flag)) return true;
  }
  return false;
}

void WorkSpotTool::onPointerUp() {
  showCursor();
  const int g = group();
  if (g >= 0) {
    const WorkSpotClass& c = row();
    const FadingRule* f = c.fading != nullptr && c.fading->group == g ? c.fading : nullptr;
    resumeOwnTweens();
    if (f != nullptr && !f->spinner.empty()) pauseTweens(f->spinner);
    returnToWaitingPlace();
    if (carriedToOpenSpot(g)) world().playOwnSound(kAlmostSound);
    // The grab starts the sound wherever the object is, so this doesn't depend on the area.
    if (f != nullptr) stopEffects(*f);
    setColour("Arrow", kHidden);
    setColour(c.groups[static_cast<std::size_t>(g)].toolArrow, kShown);
  }
  raise(ActionUpEvent);
}

}  // namespace bw
