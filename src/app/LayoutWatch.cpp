#include "app/LayoutWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "tools/DragCore.h"
#include "tools/DragMixIngredients.h"
#include "tools/PartPlacingTool.h"

namespace bw {
namespace {

// The window shapes the game runs in, narrowest first (width / height). With the camera's
// half-height fixed, the narrowest shows the least across and all show the same height.
struct Shape {
  std::string_view name;
  float aspect;
};
constexpr Shape kLandscape[] = {{"4:3", 4.0f / 3.0f}, {"20:9", 20.0f / 9.0f}};
constexpr Shape kPortrait[] = {{"9:20", 9.0f / 20.0f}, {"3:4", 3.0f / 4.0f}};

// Room for float rounding: an area drawn exactly to the edge of the view is inside it, and a
// collider of 1.5 at scale 2/3 is 1 across.
constexpr float kSlack = 1e-4f;

std::span<const Shape> shapesOf(const World& world) {
  if (world.orientation() == Orientation::portrait) return kPortrait;
  return kLandscape;
}

// The camera's view through a window of the given shape (the engine's default view without a
// camera, as its pointer conversion uses).
Box viewOf(const World& world, float aspect) {
  const GameObject* cam = world.camera();
  const float half = cam != nullptr ? cam->camera->halfHeight : 5.0f;
  const Vec3 c = cam != nullptr ? cam->worldPosition() : Vec3{};
  const float halfW = half * aspect;
  return {c.x - halfW, c.y - half, c.x + halfW, c.y + half};
}

bool inside(const Box& item, const Box& view) {
  return item.x0 >= view.x0 - kSlack && item.y0 >= view.y0 - kSlack &&
         item.x1 <= view.x1 + kSlack && item.y1 <= view.y1 + kSlack;
}

// What a child can press this frame, for the size rule: an active object with a button that
// is on, or with a drag tool, and no switched-off collider (which nothing can press).
bool touchable(const GameObject& o) {
  if (o.destroyPending() || !o.activeInHierarchy()) return false;
  if (o.collider && !o.collider->enabled) return false;
  if (o.button && o.button->on) return true;
  return std::any_of(o.behaviours().begin(), o.behaviours().end(), [](const auto& b) {
    return !b->removalPending() && b->enabled() && dynamic_cast<const DragCore*>(b.get());
  });
}

template <class T>
bool carries(const GameObject& o) {
  if (o.destroyPending() || !o.activeInHierarchy()) return false;
  return o.get<T>() != nullptr;
}

// The sprite's drawn rectangle, turned and scaled with the object, as an upright box.
Box drawnBox(const GameObject& o) {
  const Vec2 half = o.sprite ? Vec2{o.sprite->size.x * 0.5f, o.sprite->size.y * 0.5f} : Vec2{};
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Vec3 corner : {Vec3{-half.x, -half.y, 0}, Vec3{half.x, -half.y, 0},
                            Vec3{-half.x, half.y, 0}, Vec3{half.x, half.y, 0}}) {
    const Vec3 w = o.localToWorld(corner);
    b = {std::min(b.x0, w.x), std::min(b.y0, w.y), std::max(b.x1, w.x), std::max(b.y1, w.y)};
  }
  return b;
}

// Two decimals at most, trailing zeros dropped: 0.8, 1.25, -6.67, 5.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  std::string s(text);
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string corners(const Box& b) {
  return number(b.x0) + "," + number(b.y0) + " .. " + number(b.x1) + "," + number(b.y1);
}

}  // namespace

void LayoutWatch::afterFrame(const World& world) {
  measureTargets(world);
  lookAtAreas(world);
}

void LayoutWatch::measureTargets(const World& world) {
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (!touchable(o)) continue;
    // No collider at all: nothing can press it, the smallest target there is.
    float w = 0.0f, h = 0.0f;
    if (o.collider) {
      const Vec3 scale = o.worldScale();
      w = o.collider->size.x * std::fabs(scale.x);
      h = o.collider->size.y * std::fabs(scale.y);
    }
    auto [it, fresh] = targetIndex_.try_emplace(&o, targets_.size());
    if (fresh) {
      targets_.push_back({o.name(), w, h});
      continue;
    }
    Target& t = targets_[it->second];
    t.w = std::max(t.w, w);
    t.h = std::max(t.h, h);
  }
}

void LayoutWatch::lookAtAreas(const World& world) {
  const double now = world.clock().time;
  // Every stillness is kept up to date, so an outline that stopped during a pan counts as
  // still from where it stopped.
  const bool viewStill = settled(world.camera(), viewOf(world, 1.0f), now);
  if (viewStill) {
    for (const DebugArea& a : world.debugAreas())
      judge(a.label, "work area", {a.x0, a.y0, a.x1, a.y1}, world);
  }
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (viewStill && carries<DragMixIngredients>(o)) {
      const WorkArea& z = DragMixIngredients::kDropZone;
      judge("DragMixIngredients " + o.name(), "drop area", {z.x0, z.y0, z.x1, z.y1}, world);
    }
    if (!carries<PartPlacingTool>(o)) continue;
    // The parts puzzle has pieces without a place on the bus: nothing to see for them.
    const GameObject* outline = world.find(o.name() + "a");
    if (outline == nullptr) continue;
    const Box drawn = drawnBox(*outline);
    if (settled(outline, drawn, now) && viewStill) judge(outline->name(), "outline", drawn, world);
  }
}

void LayoutWatch::judge(std::string what, std::string_view kind, const Box& item,
                        const World& world) {
  // Once per thing and place: a welder's fresh tool for every spot opens the same area again.
  const auto same = [&](const Miss& m) {
    return m.kind == kind && m.what == what && m.item == item;
  };
  if (std::any_of(misses_.begin(), misses_.end(), same)) return;
  for (const Shape& s : shapesOf(world)) {
    const Box view = viewOf(world, s.aspect);
    if (inside(item, view)) continue;
    misses_.push_back({std::move(what), kind, item, view, s.name});
    return;
  }
}

bool LayoutWatch::settled(const void* key, const Box& box, double time) {
  auto [it, fresh] = still_.try_emplace(key, Still{box, time});
  if (!fresh && !(it->second.last == box)) it->second = Still{box, time};
  return time - it->second.since >= kSettleSeconds - 1e-9;
}

std::vector<std::string> LayoutWatch::findings() const {
  std::vector<std::string> lines;
  for (const Target& t : targets_) {
    if (t.w >= kMinTarget - kSlack && t.h >= kMinTarget - kSlack) continue;
    lines.push_back("small target \"" + t.name + "\" " + number(t.w) + " x " + number(t.h));
  }
  for (const Miss& m : misses_) {
    lines.push_back("out of view \"" + m.what + "\" " + std::string(m.kind) + " " +
                    corners(m.item) + " outside the " + std::string(m.shape) + " view " +
                    corners(m.view));
  }
  return lines;
}

}  // namespace bw
