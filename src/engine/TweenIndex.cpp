#include "engine/TweenIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace bw {

std::size_t TweenIndex::home(const GameObject* key) const {
  // Fibonacci hashing of the address: objects are heap blocks, so the low bits say little.
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
  const auto mixed = (bits >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(mixed >> 32) & (entries_.size() - 1);
}

std::size_t TweenIndex::slotOf(const GameObject* key) const {
  const std::size_t mask = entries_.size() - 1;
  std::size_t i = home(key);
  while (entries_[i].key != nullptr && entries_[i].key != key)
    i = (i + 1) & mask;
  return i;
}

const ObjectTweens* TweenIndex::find(const GameObject* object) const {
  if (entries_.empty()) return nullptr;
  const Entry& e = entries_[slotOf(object)];
  return e.key == object ? &e.value : nullptr;
}

ObjectTweens* TweenIndex::find(const GameObject* object) {
  return const_cast<ObjectTweens*>(std::as_const(*this).find(object));
}

ObjectTweens& TweenIndex::insert(const GameObject* object) {
  // At most half full, so probe runs stay short.
  if ((size_ + 1) * 2 > entries_.size()) rehash(std::max<std::size_t>(16, entries_.size() * 2));
  Entry& e = entries_[slotOf(object)];
  if (e.key == nullptr) {
    e.key = object;
    e.value = {};
    ++size_;
  }
  return e.value;
}

void TweenIndex::erase(const GameObject* object) {
  if (entries_.empty()) return;
  const std::size_t mask = entries_.size() - 1;
  std::size_t hole = slotOf(object);
  if (entries_[hole].key != object) return;
  // Shift back every later entry of the run whose home does not lie between the hole and it.
  for (std::size_t j = (hole + 1) & mask; entries_[j].key != nullptr; j = (j + 1) & mask) {
    const std::size_t h = home(entries_[j].key);
    const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
    if (stays) continue;
    entries_[hole] = entries_[j];
    hole = j;
  }
  entries_[hole] = Entry{};
  --size_;
}

void TweenIndex::reserve(std::size_t objects) {
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, objects * 2));
  if (capacity > entries_.size()) rehash(capacity);
}

void TweenIndex::rehash(std::size_t capacity) {
  std::vector<Entry> old(capacity);
  old.swap(entries_);
  for (const Entry& e : old) {
    if (e.key != nullptr) entries_[slotOf(e.key)] = e;
  }
}

}  // namespace bw
