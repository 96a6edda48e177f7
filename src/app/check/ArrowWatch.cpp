/*
 * Judges a hint arrow at the frame it appears or gets a new bounce effect. afterFrame compares
 * each arrow with the state stored for it on its previous call and hands a changed one to judge.
 * That measures from the arrow's tip to the nearest work and compares drawing order with a carried
 * object; note then keeps a failure unless it repeats an earlier one.
 */
#include "app/check/ArrowWatch.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/check/WatchMeasures.h"
#include "effects/ArrowBounceEffects.h"
#include "tools/DragCore.h"
#include "tools/DragMixIngredients.h"
#include "tools/PartPlacingTool.h"

namespace bw {
namespace {

bool isHintArrow(std::string_view name) {
  constexpr std::string_view kArrow = "Arrow";
  if (!name.starts_with(kArrow)) return false;
  const std::string_view rest = name.substr(kArrow.size());
  if (rest.empty() || rest == "left" || rest == "right") return true;
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool visible(const GameObject& o) {
  return !o.destroyPending() && o.activeInHierarchy() && o.sprite && o.sprite->color.a > 0.0f;
}

// The bounce a tool attaches when it puts the arrow somewhere.
const Behaviour* bounceOf(const GameObject& o) {
  if (const Behaviour* b = o.get<DownArrowEffect>()) return b;
  return o.get<LeftArrowEffect>();
}

// The part or tool the child is carrying, if any: a finger that was down before the tool came
// carries nothing until it presses again.
const GameObject* carried(const World& world) {
  const GameObject* held = world.heldObject();
  if (held == nullptr || !held->sprite || !carries<DragCore>(*held)) return nullptr;
  return world.tookPress(*held->get<DragCore>()) ? held : nullptr;
}

// How far the nearest thing the child can act on now lies from `tip`; infinite when nothing.
float nearestWork(const World& world, Vec3 tip) {
  float nearest = INFINITY;
  const auto consider = [&](const Box& b) { nearest = std::min(nearest, distanceTo(b, tip)); };
  const GameObject* held = carried(world);
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    // The carried object is skipped, or it would count as work near an arrow that points
    // elsewhere. One held without having taken the press still counts.
    if (&o != held && o.collider && touchable(o)) consider(colliderBox(o));
    if (carries<DragMixIngredients>(o)) {
      const WorkArea& z = DragMixIngredients::kDropZone;
      consider({z.x0, z.y0, z.x1, z.y1});
    }
  }
  for (const DebugArea& a : world.debugAreas())
    consider({a.x0, a.y0, a.x1, a.y1});
  if (held != nullptr && carries<PartPlacingTool>(*held)) {
    if (const GameObject* outline = world.find(held->name() + "a")) consider(drawnBox(*outline));
  }
  return nearest;
}

}  // namespace

void ArrowWatch::afterFrame(const World& world) {
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (!isHintArrow(o.name())) continue;
    // A first lookup makes an entry marked hidden, so an arrow already visible when first met is
    // judged too.
    Seen& seen = seen_[&o];
    const bool now = visible(o);
    const Behaviour* bounce = now ? bounceOf(o) : nullptr;
    if (now && (!seen.visible || bounce != seen.bounce)) judge(world, o);
    seen = {now, bounce};
  }
}

void ArrowWatch::judge(const World& world, const GameObject& arrow) {
  // The offset is in the arrow's own space, so its transform applies: unrotated at scale 1, a
  // sprite 1.5 high has its tip 0.71 below the pivot.
  const Vec3 tip = arrow.localToWorld({0.0f, -kTipBelow * arrow.sprite->size.y, 0.0f});
  const std::string head = "arrow off target \"" + arrow.name() + "\" in scene " +
                           std::to_string(world.loadedScene()) + " at " + gameTime(world) + " s: ";
  const float nearest = nearestWork(world, tip);
  // Infinity fails this test as well, so an arrow with nothing to act on is reported.
  if (!(nearest <= kReach + kSlack)) {
    note(arrow, false, tip,
         head + (std::isinf(nearest) ? std::string("nothing to act on") : number(nearest)));
  }
  // Equal order counts as covered. This test is separate from the distance, so one showing can
  // give both findings.
  if (const GameObject* held = carried(world); held && arrow.sprite->order <= held->sprite->order)
    note(arrow, true, tip, head + "covered by \"" + held->name() + "\"");
}

void ArrowWatch::note(const GameObject& arrow, bool covered, Vec3 tip, std::string line) {
  // Arrows match by name, not address, so a re-created one is still a repeat. Offsets of 0.1 and
  // 0.2 give 0.05, within 0.0625, and match; 0.2 and 0.2 give 0.08 and do not.
  const auto same = [&](const Finding& f) {
    const float dx = f.tip.x - tip.x, dy = f.tip.y - tip.y;
    return f.covered == covered && f.arrow == arrow.name() &&
           dx * dx + dy * dy <= kSamePlace * kSamePlace;
  };
  if (std::any_of(findings_.begin(), findings_.end(), same)) return;
  findings_.push_back({arrow.name(), covered, tip, std::move(line)});
}

std::vector<std::string> ArrowWatch::findings() const {
  std::vector<std::string> lines;
  lines.reserve(findings_.size());
  for (const Finding& f : findings_)
    lines.push_back(f.line);
  return lines;
}

}  // namespace bw
