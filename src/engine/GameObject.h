#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Mesh.h"
#include "engine/Parts.h"
#include "engine/Vec.h"

namespace bw {

class Behaviour;

// A named scene object: transform, hierarchy and optional parts. Transforms compose in 2D
// (translation, rotation about z, scale in x and y) with z added along the chain; the game only
// ever turns objects about z, so x and y angles are stored but do not turn children.
// World values are cached: a change of a local value or of the parent marks the object and its
// subtree dirty, and a read recomputes only a dirty object (folding its chain in the same order
// as an uncached read would, so cached and fresh values agree to the bit).
class GameObject {
public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active) { active_ = active; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Re-parents, keeping world position, rotation and scale. Null makes it a root.
  void setParent(GameObject* parent);
  // Re-parents keeping the local values (used while building a scene).
  void attachChildRaw(GameObject& child);
  bool isAncestorOf(const GameObject& other) const;

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) {
    localPos_ = p;
    localChanged();
  }
  Vec3 localEuler() const { return localEuler_; }
  void setLocalEuler(Vec3 e) {
    localEuler_ = e;
    localChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    localChanged();
  }

  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  Vec3 worldEuler() const;
  void setWorldEuler(Vec3 e);
  Vec3 worldScale() const;  // product of the chain's scales (ignores shear)

  // World point of a point given in this object's local space.
  Vec3 localToWorld(Vec3 p) const;
  Vec3 worldToLocal(Vec3 p) const;
  // The world points of the local rectangle's corners (x0, y0), (x1, y0), (x1, y1), (x0, y1),
  // each as localToWorld places it, from one read of the world transform.
  std::array<Vec3, 4> rectToWorld(float x0, float y0, float x1, float y1) const;
  // True when the object (or a parent) is scaled to nothing on an axis: it covers no area.
  bool collapsed() const;

  bool keptAcrossLoads() const { return kept_; }
  void setKeptAcrossLoads(bool kept) { kept_ = kept; }
  bool destroyPending() const { return destroyPending_; }
  void markDestroyPending() { destroyPending_ = true; }

  // Parts: present or not.
  std::optional<Sprite> sprite;
  std::optional<SpriteAnimation> animation;
  std::optional<Text> text;
  std::optional<Collider> collider;
  std::optional<Button> button;
  std::optional<AudioSource> audio;
  std::optional<ParticleEffect> particles;
  std::optional<Camera> camera;
  std::optional<Mesh> mesh;
  std::optional<MeshCollider> meshCollider;

  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  std::vector<std::unique_ptr<Behaviour>>& behavioursMutable() { return behaviours_; }

  // First behaviour of type T on this object that is not scheduled for removal.
  template <class T>
  T* get() const;

private:
  struct Affine {
    float a, b, c, d;  // 2x2 linear part (column-major: x axis (a, b), y axis (c, d))
    float tx, ty, tz;
  };
  // The world values of this object, valid while `worldDirty_` is false.
  struct WorldCache {
    Affine matrix;
    Vec3 euler;
    Vec3 scale;
  };
  const Affine& worldMatrix() const { return world().matrix; }
  const Affine& localMatrix() const;
  const WorldCache& world() const;
  void refreshWorld() const;
  static Affine compose(const Affine& p, const Affine& l);
  void localChanged() {
    localDirty_ = true;
    if (!worldDirty_) markWorldDirty();
  }
  // A dirty object's descendants are all dirty (a refresh cleans the parent first), so the
  // walk stops at the first one already marked.
  void markWorldDirty();

  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool kept_ = false;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPos_;
  Vec3 localEuler_;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  mutable bool localDirty_ = true;
  mutable bool worldDirty_ = true;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  // Last, so the fields every frame's passes read stay together.
  mutable Affine local_{};
  mutable WorldCache world_{};
};

}  // namespace bw

#include "engine/Behaviour.h"

namespace bw {

template <class T>
T* GameObject::get() const {
  for (const auto& b : behaviours_) {
    if (b->removalPending()) continue;
    if (auto* t = dynamic_cast<T*>(b.get())) return t;
  }
  return nullptr;
}

}  // namespace bw
