/*
 * Keeps a tree of 2D transforms and converts between local and world values. Local setters mark an
 * object and its subtree dirty, and world reads rebuild stale caches on demand, so even a const
 * read can write to an object and its ancestors. Each link is stored twice, as parent_ and in the
 * parent's children_, and both sides must change together. World setters convert through the
 * parent's world values and store only local ones.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Below this the world transform's area factor counts as zero: no inverse, no area.
constexpr float kCollapsedArea = 1e-12f;

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

bool GameObject::isAncestorOf(const GameObject& other) const {
  for (const GameObject* o = other.parent_; o != nullptr; o = o->parent_) {
    if (o == this) return true;
  }
  return false;
}

void GameObject::attachChildRaw(GameObject& child) {
  // Unlinking first keeps the child in one list only; a child already under this object just moves
  // to the end.
  if (child.parent_ != nullptr) {
    auto& siblings = child.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
  }
  child.parent_ = this;
  children_.push_back(&child);
  child.markWorldDirty();
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_ || parent == this || (parent != nullptr && isAncestorOf(*parent))) {
    return;  // no change, or a cycle: refuse quietly
  }
  // Read while the old parent is still linked: after the relink the same calls would answer for
  // the new chain.
  const Vec3 pos = worldPosition();
  const Vec3 euler = worldEuler();
  const Vec3 scale = worldScale();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  markWorldDirty();
  // The local angle is the difference: world 90 under a parent at 30 becomes 60.
  setWorldEuler(euler);
  if (parent_ == nullptr) {
    localScale_ = scale;
  } else {
    const Vec3 ps = parent_->worldScale();
    // World scale 6 under a parent of scale 2 becomes local 3; under a parent of scale 0 it stays
    // 6, which avoids dividing by zero.
    auto div = [](float v, float by) { return by == 0.0f ? v : v / by; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  localChanged();
  setWorldPosition(pos);
}

const GameObject::Affine& GameObject::localMatrix() const {
  if (localDirty_) {
    const float r = localEuler_.z * kDegToRad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // The columns are the turned and scaled axes: at 90 degrees with scale (2, 3), x maps to about
    // (0, 2) and y to about (-3, 0).
    local_ = {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
              localPos_.x,        localPos_.y,        localPos_.z};
    localDirty_ = false;
  }
  return local_;
}

// The result applies l first, then p, so the order of the arguments matters. Depth is only added,
// never scaled.
GameObject::Affine GameObject::compose(const Affine& p, const Affine& l) {
  return {p.a * l.a + p.c * l.b,
          p.b * l.a + p.d * l.b,
          p.a * l.c + p.c * l.d,
          p.b * l.c + p.d * l.d,
          p.a * l.tx + p.c * l.ty + p.tx,
          p.b * l.tx + p.d * l.ty + p.ty,
          p.tz + l.tz};
}

void GameObject::markWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (GameObject* c : children_)
    c->markWorldDirty();
}

const GameObject::WorldCache& GameObject::world() const {
  if (worldDirty_) refreshWorld();
  return world_;
}

// Each value folds the chain from this object up to the root, in the order the fold has always
// run: float products and sums do not regroup, so building on the parent's cached values would
// round differently.
void GameObject::refreshWorld() const {
  // Otherwise a clean child could sit under a dirty parent, whose next change would return early
  // from markWorldDirty and leave the child's cache stale.
  if (parent_ != nullptr) parent_->world();  // keeps "dirty implies dirty below" true
  Affine m = localMatrix();
  Vec3 e = localEuler_;
  Vec3 s = localScale_;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
    m = compose(o->localMatrix(), m);
    e = e + o->localEuler_;
    s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
  }
  world_ = {m, e, s};
  worldDirty_ = false;
}

Vec3 GameObject::worldPosition() const {
  if (parent_ == nullptr) return localPos_;
  return parent_->localToWorld(localPos_);
}

Vec3 GameObject::localToWorld(Vec3 p) const {
  const Affine& m = worldMatrix();
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, m.tz + p.z};
}

std::array<Vec3, 4> GameObject::rectToWorld(float x0, float y0, float x1, float y1) const {
  const Affine& m = worldMatrix();
  // The same expressions as localToWorld with z = 0, so the corners agree with it to the bit.
  const auto at = [&m](float x, float y) {
    return Vec3{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, m.tz + 0.0f};
  };
  return {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
}

bool GameObject::collapsed() const {
  const Affine& m = worldMatrix();
  return std::fabs(m.a * m.d - m.b * m.c) < kCollapsedArea;
}

// Undoes the translation, then applies the inverse of the 2x2 part: with scale 2 and origin x 10,
// world x 16 gives 12 / 4 = 3. A collapsed matrix has no inverse, so x and y come back as 0.
Vec3 GameObject::worldToLocal(Vec3 p) const {
  const Affine& m = worldMatrix();
  const float det = m.a * m.d - m.b * m.c;
  const float dx = p.x - m.tx;
  const float dy = p.y - m.ty;
  if (std::fabs(det) < kCollapsedArea) return {0.0f, 0.0f, p.z - m.tz};  // collapsed parent
  return {(m.d * dx - m.c * dy) / det, (-m.b * dx + m.a * dy) / det, p.z - m.tz};
}

void GameObject::setWorldPosition(Vec3 p) {
  setLocalPosition(parent_ == nullptr ? p : parent_->worldToLocal(p));
}

// Angles are summed without wrapping, so 350 under 20 reads as 370.
Vec3 GameObject::worldEuler() const {
  return world().euler;
}

void GameObject::setWorldEuler(Vec3 e) {
  setLocalEuler(parent_ == nullptr ? e : e - parent_->worldEuler());
}

Vec3 GameObject::worldScale() const {
  return world().scale;
}

}  // namespace bw
