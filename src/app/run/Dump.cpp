#include "app/run/Dump.h"

#include <cstdio>
#include <initializer_list>

#include "engine/QuotedText.h"

namespace bw {
namespace {

void put(std::string& out, float v) {
  char buf[32];
  // Adding zero turns -0 into 0, so a value that merely passed through zero reads the same.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v + 0.0f));
  out += buf;
}

void put(std::string& out, std::initializer_list<float> values) {
  bool first = true;
  for (float v : values) {
    if (!first) out += ',';
    first = false;
    put(out, v);
  }
}

}  // namespace

std::string dumpObjectLine(const GameObject& o) {
  std::string out = "object ";
  // Names go out by the one escaping rule, so no name can split or reorder a dump line (scene
  // files cannot hold such names; names the code makes could).
  out += escaped(o.name());
  out += " parent=";
  out += o.parent() != nullptr ? escaped(o.parent()->name()) : std::string("-");
  const Vec3 pos = o.worldPosition();
  const Vec3 local = o.localPosition();
  const Vec3 scale = o.localScale();
  out += " pos=";
  put(out, {pos.x, pos.y, pos.z});
  out += " local=";
  put(out, {local.x, local.y, local.z});
  out += " rot=";
  put(out, o.worldEuler().z);
  out += " scale=";
  put(out, {scale.x, scale.y});
  if (o.sprite) {
    const Color c = o.sprite->color;
    out += " rgba=";
    put(out, {c.r, c.g, c.b, c.a});
    out += " order=" + std::to_string(o.sprite->order);
  } else {
    out += " rgba=- order=-";
  }
  return out;
}

std::string dumpGameLine(const GameManager& game) {
  std::string out = "game";
  for (const GameManager::Field& f : GameManager::fields()) {
    out += ' ';
    out += f.name;
    out += '=';
    out += game.valueText(f);
  }
  return out;
}

std::string dumpWorld(const World& world, const GameManager& game) {
  std::string out;
  for (const auto& o : world.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    out += dumpObjectLine(*o);
    out += '\n';
  }
  out += dumpGameLine(game);
  out += '\n';
  return out;
}

}  // namespace bw
