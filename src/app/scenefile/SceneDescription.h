#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Fields.h"
#include "engine/Mesh.h"
#include "engine/Parts.h"
#include "engine/TweenRequest.h"
#include "engine/Vec.h"

namespace bw {

// A scene file, parsed and checked: what the builder turns into objects on each load.

struct FieldSetting {
  std::size_t index = 0;  // into the behaviour's fieldInfos()
  // Object references hold the object's name until the scene is built.
  std::variant<float, int, bool, std::string, Vec2, Vec3> value;
  bool isObject = false;
  int line = 0;
};

struct BehaviourDescription {
  std::string cls;
  std::vector<FieldSetting> fields;
  int line = 0;
};

struct TweenDescription {
  TweenKind kind = TweenKind::Move;
  TweenRequest request;
  int line = 0;
};

struct ObjectDescription {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  std::optional<Sprite> sprite;
  std::optional<SpriteAnimation> animation;
  std::optional<Text> text;
  std::optional<Collider> collider;
  std::optional<Button> button;
  std::optional<AudioSource> audio;
  std::optional<ParticleEffect> particles;
  std::optional<Camera> camera;
  std::optional<Mesh> mesh;
  bool meshCollider = false;  // a mesh collider that starts with the mesh
  std::vector<BehaviourDescription> behaviours;
  std::vector<TweenDescription> tweens;
  std::vector<ObjectDescription> children;
  int line = 0;
  int buttonLine = 0;
};

struct SceneDescription {
  int buildIndex = 0;
  std::string file;
  std::string controller;  // object that carries the scene controller
  std::vector<ObjectDescription> objects;
};

}  // namespace bw
