#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

class GameObject;

// The tweens of one object: the head of its list of tween slots and, per kind, the slot of the
// one started tween (at most one runs per object and kind).
struct ObjectTweens {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t first = kNone;
  std::array<std::uint32_t, 3> running{kNone, kNone, kNone};
};

// Object -> its tweens, an open-addressing table (linear probing, deletion by shifting back, so
// no tombstones pile up). It allocates only when it grows past the most objects it ever held.
class TweenIndex {
public:
  ObjectTweens* find(const GameObject* object);
  const ObjectTweens* find(const GameObject* object) const;
  // The entry of `object`, made empty when there was none. May move every entry.
  ObjectTweens& insert(const GameObject* object);
  void erase(const GameObject* object);
  void reserve(std::size_t objects);
  std::size_t size() const { return size_; }

private:
  struct Entry {
    const GameObject* key = nullptr;  // null: free
    ObjectTweens value;
  };
  std::size_t home(const GameObject* key) const;
  std::size_t slotOf(const GameObject* key) const;  // its entry, or the free slot it would take
  void rehash(std::size_t capacity);

  std::vector<Entry> entries_;
  std::size_t size_ = 0;
};

}  // namespace bw
