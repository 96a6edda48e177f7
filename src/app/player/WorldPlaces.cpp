/*
 * Tells a script action where in the world to go, as x and y. One reader looks up a fixed object
 * by name; the other starts from the action's own object, finds its work-spot tool and takes the
 * middle of the area that tool's class rules give. Both look in the world as it stands at the
 * call.
 */
#include "app/player/WorldPlaces.h"

#include <algorithm>

#include "engine/QuotedText.h"
#include "tools/WorkSpotTool.h"

namespace bw {
namespace {

// The area of the class's rules for the objects of `name`'s group: its first landing, else its
// fading job.
const WorkArea* areaFor(const WorkSpotClass& c, std::string_view name) {
  // A landing rule wins over the fading job within a group. A group that holds the name but has
  // neither lets the search go on to later groups.
  for (std::size_t g = 0; g < c.groups.size(); ++g) {
    const std::span<const std::string_view> names = c.groups[g].names;
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    const int group = static_cast<int>(g);
    for (const LandingRule& r : c.landings) {
      if (r.group == group) return &r.area;
    }
    if (c.fading != nullptr && c.fading->group == group) return &c.fading->area;
  }
  return nullptr;
}

}  // namespace

bool ObjectPlace::where(const World& world, const InputAction& /*a*/, Vec2& at,
                        std::string* why) const {
  const GameObject* o = world.find(name_);
  if (o == nullptr) {
    if (why != nullptr) *why = "no active object " + quote(name_) + " to go to";
    return false;
  }
  const Vec3 p = o->worldPosition();
  at = {p.x, p.y};
  return true;
}

bool WorkAreaPlace::where(const World& world, const InputAction& a, Vec2& at,
                          std::string* why) const {
  if (const GameObject* o = world.find(a.object)) {
    for (const auto& b : o->behaviours()) {
      if (dynamic_cast<const WorkSpotTool*>(b.get()) == nullptr) continue;
      if (const WorkArea* area = areaFor(workSpotClass(b->className()), a.object)) {
        // An area from x0 = 2 to x1 = 4 gives x = 3.
        at = {(area->x0 + area->x1) * 0.5f, (area->y0 + area->y1) * 0.5f};
        return true;
      }
    }
  }
  if (why != nullptr) *why = "no work area for " + quote(a.object);
  return false;
}

}  // namespace bw
