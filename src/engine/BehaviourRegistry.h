#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

// Behaviour classes by name, for scene files and the content check. A class may declare
//   static const std::vector<std::string_view>& namesUsed();  object names its code looks up
//   static const std::vector<std::string_view>& attaches();   classes its steps attach
class BehaviourRegistry {
public:
  struct Entry {
    std::string_view name;
    std::function<std::unique_ptr<Behaviour>()> make;
    std::vector<std::string_view> namesUsed;
    std::vector<std::string_view> attaches;
  };

  template <class T>
  void add() {
    Entry e;
    e.name = T::kClassName;
    e.make = [] { return std::make_unique<T>(); };
    if constexpr (requires { T::namesUsed(); }) e.namesUsed = T::namesUsed();
    if constexpr (requires { T::attaches(); }) e.attaches = T::attaches();
    entries_.emplace(e.name, std::move(e));
  }

  const Entry* find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

  // Every class name, sorted, for checks that walk them all.
  std::vector<std::string_view> names() const;

  // Names used by `cls` and by every class it attaches, transitively.
  std::vector<std::string_view> namesUsedFrom(std::string_view cls) const;

private:
  std::unordered_map<std::string_view, Entry> entries_;
};

}  // namespace bw
