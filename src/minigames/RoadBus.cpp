/*
 * Dresses the runner's bus, turns its contact with a stone into a shared flag, and slides a
 * picture's texture. The bus only sets BusStone in GameManager; bgScroll polls it and ends the
 * run. The texture offset is worked out from the clock and the speed, not from that flag, and the
 * offset saved in start is put back in onDisable.
 */
#include "minigames/RoadBus.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/GameManager.h"
#include "core/NumberedName.h"
#include "engine/World.h"
#include "minigames/RoadRunner.h"

namespace bw {

// The bus drives in the colours the child chose: its body, and the tyres of its child "wheels".
void bus::start() {
  const GameManager& gm = GameManager::Instance();
  if (object().sprite) object().sprite->choose(NumberedName("bus", gm.busColour).view());
  for (GameObject* child : object().children())
    if (child->name() == "wheels" && child->sprite)
      child->sprite->choose(NumberedName("t", gm.tyreColour).view());
}

void bus::onTriggerEnter(GameObject& other) {
  if (object().name() != "bus" || other.tag() != "stone") return;
  // Stays set until bgScroll clears it, on a win or when the replay button is used.
  GameManager::Instance().BusStone = true;
  if (other.collider) other.collider->enabled = false;
  log("  Bus Collision With Stone  ");
}

const FieldTable<bgScrollling>& bgScrollling::fieldTable() {
  using T = FieldTable<bgScrollling>;
  static const T t{T::field("speed", &bgScrollling::speed)};
  return t;
}

void bgScrollling::start() {
  if (!object().sprite) world().throwMissing(object().name(), "sprite");
  savedOffset = object().sprite->textureOffset;
  for (std::string_view name : {std::string_view("collision"), std::string_view("partical1")}) {
    GameObject& o = find(name);
    if (o.particles) o.particles->order = 50;
    playParticles(name);
  }
}

void bgScrollling::update() {
  // At speed 0.1 a cycle takes 10 s: at 12.5 s the product is 1.25, which wraps to 0.25.
  const float x = repeat(static_cast<float>(world().clock().time) * speed, 1.0f);
  if (world().trace().enabled()) {
    // The prefix takes 4 of the 48 characters; the 44 left hold any float in its shortest form.
    std::array<char, 48> line{};
    constexpr std::string_view prefix = "X1 :";
    std::copy(prefix.begin(), prefix.end(), line.begin());
    const auto r = std::to_chars(line.data() + prefix.size(), line.data() + line.size(), x);
    log(std::string_view(line.data(), r.ptr - line.data()));
  }
  if (object().sprite) object().sprite->textureOffset = {x, 0.0f};
}

void bgScrollling::onDisable() {
  if (object().sprite) object().sprite->textureOffset = savedOffset;
}

}  // namespace bw
