#include "app/check/NextWatch.h"

#include <algorithm>

#include "core/SceneEnding.h"
#include "tools/PartPlacingTool.h"
#include "tools/WorkSpotTool.h"

namespace bw {
namespace {

constexpr std::string_view kNext = "next";

bool opaque(const GameObject* o) {
  return o != nullptr && o->sprite && o->sprite->color.a >= 1.0f;
}

// Still part of the picture: shown, not fully transparent, not scaled to nothing.
bool showing(const GameObject& o) {
  return !o.destroyPending() && o.activeInHierarchy() && o.sprite && o.sprite->color.a > 0.0f &&
         !o.collapsed();
}

// The scene ends with the shared "next" ending.
bool repairScene(const World& world) {
  const GameObject* c = world.controllerObject();
  return c != nullptr && c->get<SceneEnding>() != nullptr;
}

// The group of the class that names the object, or -1.
int groupOf(const WorkSpotClass& c, std::string_view name) {
  for (std::size_t i = 0; i < c.groups.size(); ++i) {
    const auto& names = c.groups[i].names;
    if (std::find(names.begin(), names.end(), name) != names.end()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

NextWatch::NextWatch(World& world) : world_(world) {
  world_.addObserver(this);
}

NextWatch::~NextWatch() {
  world_.removeObserver(this);
}

// A landing sets the object on its spot, gives the tool up (it leaves at the end of the frame)
// and then dispatches the rule's step: so at that step the object stands where it landed.
void NextWatch::stepRan(std::string_view /*cls*/, std::string_view step) {
  for (const auto& op : world_.objects()) {
    const GameObject& o = *op;
    if (o.destroyPending()) continue;
    for (const auto& b : o.behaviours()) {
      const auto* tool = dynamic_cast<const WorkSpotTool*>(b.get());
      if (tool == nullptr || !tool->removalPending()) continue;
      const WorkSpotClass& c = workSpotClass(tool->className());
      const int g = groupOf(c, o.name());
      for (const LandingRule& r : c.landings) {
        if (r.group != g || r.step != step || !(o.localPosition() == r.landing)) continue;
        const std::pair<const Behaviour*, const LandingRule*> key{tool, &r};
        if (std::find(landedNow_.begin(), landedNow_.end(), key) != landedNow_.end()) continue;
        landedNow_.push_back(key);
        const Vec3 p = o.worldPosition();
        work_.push_back(
            {o.name() + " landing " + std::to_string(++landings_[o.name()]), {p.x, p.y, p.x, p.y}});
      }
    }
  }
}

void NextWatch::afterFrame() {
  landedNow_.clear();
  notePlacements();
  watchNext();
}

// A placement takes the part away (its tool with it) and turns its outline opaque.
void NextWatch::notePlacements() {
  for (const Part& p : parts_) {
    const GameObject* part = world_.find(p.name);
    if (part != nullptr && carries<PartPlacingTool>(*part)) continue;
    const GameObject* outline = world_.find(p.outline);
    if (!p.outlineOpaque && opaque(outline)) work_.push_back({p.outline, {}, outline});
  }
  parts_.clear();
  for (const auto& op : world_.objects()) {
    const GameObject& o = *op;
    if (!carries<PartPlacingTool>(o)) continue;
    std::string outline = o.name() + "a";
    const GameObject* shown = world_.find(outline);
    if (shown == nullptr) continue;  // a puzzle piece with no place on the bus
    parts_.push_back({o.name(), std::move(outline), opaque(shown)});
  }
}

void NextWatch::watchNext() {
  if (!rest_) {
    if (!repairScene(world_)) return;
    const GameObject* next = world_.find(kNext);
    if (next == nullptr || !next->sprite) return;
    if (world_.tweens().hasRunningOnce(*next, TweenKind::Move)) {
      movingIn_ = true;
      return;
    }
    const Vec3 p = next->worldPosition();
    const Box view = viewOf(world_, shapesOf(world_).back().aspect);
    if (!movingIn_ || !inside({p.x, p.y, p.x, p.y}, view)) return;
    const Box drawn = drawnBox(*next, kPulse);
    rest_ = Round{p, 0.5f * std::min(drawn.x1 - drawn.x0, drawn.y1 - drawn.y0)};
  }
  for (Work& w : work_) {
    if (w.judged) continue;
    w.judged = true;
    if (w.outline != nullptr && !showing(*w.outline)) continue;
    const Box box = w.outline != nullptr ? drawnBox(*w.outline) : w.box;
    if (distanceTo(box, rest_->centre) >= rest_->radius) continue;
    findings_.push_back("next over the work \"" + w.what + "\" in scene " +
                        std::to_string(world_.loadedScene()) + " at " + gameTime(world_) + " s");
  }
}

}  // namespace bw
