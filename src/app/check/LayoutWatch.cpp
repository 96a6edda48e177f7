#include "app/check/LayoutWatch.h"

#include <algorithm>
#include <cmath>

#include "app/check/WatchMeasures.h"
#include "tools/DragMixIngredients.h"
#include "tools/PartPlacingTool.h"

namespace bw {
namespace {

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
