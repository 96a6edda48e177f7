/*
 * Reacts to a 2D object entering this one's trigger: logs both names, destroys the newcomer and,
 * when the newcomer's name is in the crack table, starts the particle effects listed for it. The
 * effects are separate objects found by name, so the names in the table must match those in the
 * scene.
 */
#include "effects/CollisionScript.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

struct CrackRow {
  std::string_view crack;
  std::array<std::string_view, 3> effects;  // unused slots are empty
};

constexpr CrackRow kCracks[] = {
    {.crack = "crack1", .effects = {"crackParticle1", "crackParticle2"}},
    {.crack = "crack2", .effects = {"crackParticle3", "crackParticle4", "crackParticle5"}},
    {.crack = "crack3", .effects = {"crackParticle6"}},
    {.crack = "crack4", .effects = {"crackParticle7", "crackParticle8"}},
    {.crack = "crack5", .effects = {"crackParticle9"}},
    {.crack = "crack6", .effects = {"crackParticle10", "crackParticle11", "crackParticle12"}},
    {.crack = "crack7", .effects = {"crackParticle13", "crackParticle14"}},
    {.crack = "crack8", .effects = {"crackParticle15"}},
    {.crack = "crack9", .effects = {"crackParticle16"}},
    {.crack = "crack10", .effects = {"crackParticle17", "crackParticle18"}},
    {.crack = "crack11", .effects = {"crackParticle19", "crackParticle20"}},
};

}  // namespace

void CollisionScript::logTrigger(std::string_view name) {
  // Built in a fixed buffer so that contacts allocate nothing; a very long name is cut short.
  std::array<char, 128> line{};
  constexpr std::string_view prefix = "Trigger ";
  // 128 characters less the 8 of the prefix leave room for 120 of the name.
  const std::size_t n = std::min(name.size(), line.size() - prefix.size());
  std::copy(prefix.begin(), prefix.end(), line.begin());
  std::copy_n(name.begin(), n, line.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
  log(std::string_view(line.data(), prefix.size() + n));
}

void CollisionScript::onTriggerEnter(GameObject& other) {
  // Objects without a 2D collider are neither logged nor destroyed.
  if (!other.collider || other.collider->dim != ColliderDim::D2) return;
  logTrigger(object().name());
  logTrigger(other.name());
  // The name of other is still read below, so destroy must leave the object readable until this
  // call ends.
  world().destroy(other);
  const auto row = std::find_if(std::begin(kCracks), std::end(kCracks),
                                [&](const CrackRow& r) { return r.crack == other.name(); });
  if (row == std::end(kCracks)) return;
  for (std::string_view effect : row->effects) {
    // An empty slot, such as the last two of crack3, must not reach the lookup by name.
    if (!effect.empty() && !particlesPlaying(effect)) playParticles(effect);
  }
}

}  // namespace bw
