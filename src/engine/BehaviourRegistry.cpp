/*
 * Answers two queries over the registered classes: a sorted name list, since the hash map iterates
 * in no fixed order, and a stack-driven walk along the attach lists that gathers object names.
 */
#include "engine/BehaviourRegistry.h"

#include <algorithm>

namespace bw {

std::vector<std::string_view> BehaviourRegistry::names() const {
  std::vector<std::string_view> all;
  all.reserve(entries_.size());
  for (const auto& [name, entry] : entries_)
    all.push_back(name);
  std::sort(all.begin(), all.end());
  return all;
}

std::vector<std::string_view> BehaviourRegistry::namesUsedFrom(std::string_view cls) const {
  std::vector<std::string_view> names;
  std::vector<std::string_view> seen;
  std::vector<std::string_view> todo{cls};
  while (!todo.empty()) {
    const std::string_view c = todo.back();
    todo.pop_back();
    // Classes that attach each other would keep refilling the stack without this check.
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
    seen.push_back(c);
    const Entry* e = find(c);
    if (e == nullptr) continue;
    for (std::string_view n : e->namesUsed) {
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    for (std::string_view a : e->attaches)
      todo.push_back(a);
  }
  return names;
}

}  // namespace bw
