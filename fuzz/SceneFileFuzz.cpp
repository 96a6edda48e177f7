// Feeds arbitrary text to the scene-file loader: it must refuse or accept, never crash, hang or
// grow without bound, whatever aliases, nesting, numbers or bytes the text holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <cmath>

#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLimits.h"
#include "app/scenefile/SceneParser.h"
#include "engine/QuotedText.h"

namespace {

// The file's own `scene: N`, so a shipped file from the seed corpus reads past that check.
int buildIndexOf(std::string_view text) {
  const std::size_t at = text.find("\nscene: ");
  if (at == std::string_view::npos) return 1;
  int index = 0;
  for (std::size_t i = at + 8; i < text.size() && i < at + 10; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    index = index * 10 + (text[i] - '0');
  }
  return index;
}

bool finite(bw::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What an accepted file promises: within the limits, finite, names without control bytes.
void checkAccepted(const std::vector<bw::ObjectDescription>& list, int depth,
                   std::size_t& objects) {
  if (depth > bw::scene_limits::kMaxObjectDepth) __builtin_trap();
  for (const bw::ObjectDescription& o : list) {
    if (++objects > bw::scene_limits::kMaxObjects) __builtin_trap();
    if (bw::hasControlBytes(o.name) || !finite(o.position) || !finite(o.scale) ||
        !finite(o.rotation)) {
      __builtin_trap();
    }
    if (o.camera && !(o.camera->halfHeight > 0.0f && std::isfinite(o.camera->halfHeight))) {
      __builtin_trap();
    }
    checkAccepted(o.children, depth + 1, objects);
  }
}

const bw::BehaviourRegistry& registry() {
  static const bw::BehaviourRegistry r = [] {
    bw::BehaviourRegistry made;
    bw::registerGameBehaviours(made);
    return made;
  }();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const bw::SceneDescription scene =
        bw::parseSceneText(registry(), buildIndexOf(text), "fuzz.yaml", text);
    std::size_t objects = 0;
    checkAccepted(scene.objects, 1, objects);
  } catch (const bw::SceneFileError& e) {
    // A refusal is one line.
    const std::string_view line = e.what();
    if (line.find('\n') != std::string_view::npos || line.find('\0') != std::string_view::npos) {
      __builtin_trap();
    }
  }
  return 0;
}
