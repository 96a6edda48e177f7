/*
 * Decides what a frame shows and in which order. drawScene gathers an item for each visible
 * sprite, text and live particle set, sorts them, and passes each to its draw method. Items hold
 * an index into the world's objects, so that list must not change until drawing ends.
 */
#include "platform/SceneRendererImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace bw {
namespace {

// An object has at most one item of each kind, so no two items tie and the unstable std::sort
// gives the same order every frame. Order outranks depth: order 0 at z 2 is drawn before order 1
// at z 9.
bool drawnBefore(const Item& a, const Item& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther from the camera first
  if (a.index != b.index) return a.index < b.index;
  return a.kind < b.kind;
}

}  // namespace

// Needs o.sprite to be set. May return null, and the pointer otherwise refers to a frame the
// sprite holds.
const SpriteFrame* SceneRenderer::Impl::shownFrame(const GameObject& o) const {
  const Sprite& s = *o.sprite;
  if (o.animation && o.animation->playing && !o.animation->frames.empty() &&
      o.animation->fps > 0.0f) {
    const SpriteAnimation& a = *o.animation;
    const auto n = static_cast<long long>(a.frames.size());
    auto i = static_cast<long long>(std::floor(a.elapsed * static_cast<double>(a.fps)));
    // With 4 frames at 8 fps, 1.25 seconds gives 10: looping shows frame 2, otherwise it stops at
    // 3. The second modulo brings a negative index back into range, -2 becoming 2.
    i = a.loop ? ((i % n) + n) % n : std::clamp(i, 0LL, n - 1);
    const std::string& name = a.frames[static_cast<std::size_t>(i)];
    for (const SpriteFrame& f : s.set) {
      if (f.name == name) return &f;
    }
    // A name missing from the set yields no frame, with no fallback to the sprite's still one.
    return nullptr;
  }
  return s.frame();
}

// In the first frame after a scene change, before it draws anything: the old scene's
// pictures that this frame does not show go now, before it decodes its own.
void SceneRenderer::Impl::dropKeptNotShown(const World& world) {
  std::erase_if(kept, [&](const auto& entry) {
    for (const Item& it : items) {
      if (it.kind != Kind::sprite) continue;
      const SpriteFrame* f = shownFrame(*world.objects()[it.index]);
      if (f != nullptr && f->file == entry.first) return false;
    }
    return true;
  });
}

void SceneRenderer::Impl::drawScene(const World& world) {
  items.clear();
  const auto& objects = world.objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const GameObject& o = *objects[i];
    const bool particles = o.particles && !o.particles->live.empty();
    if ((!o.sprite && !o.text && !particles) || o.destroyPending() || !o.activeInHierarchy()) {
      continue;
    }
    const float z = o.worldPosition().z;
    const auto index = static_cast<std::uint32_t>(i);
    if (o.sprite) items.push_back({o.sprite->order, z, index, Kind::sprite});
    if (o.text) items.push_back({o.text->order, z, index, Kind::text});
    if (particles) items.push_back({o.particles->order, z, index, Kind::particles});
  }
  std::sort(items.begin(), items.end(), drawnBefore);
  // Has to follow the gathering, because it reads items to learn which picture files this frame
  // needs.
  if (keptUntilDrawn) dropKeptNotShown(world);
  for (const Item& it : items) {
    const GameObject& o = *objects[it.index];
    // Sprite and text of one button get the same pressed state, so they change together.
    const bool pressed = o.button && world.buttonPressed(o);
    switch (it.kind) {
      case Kind::sprite:
        drawSprite(o, pressed);
        break;
      case Kind::text:
        drawText(o, pressed);
        break;
      case Kind::particles:
        drawParticles(o);
        break;
    }
  }
}

}  // namespace bw
