/*
 * Tallies step runs in a flat list searched in order by class and step name; a scene load zeroes
 * the tallies, and a pair not seen yet counts as 0.
 */
#include "app/script/StepCounts.h"

namespace bw {

void StepCounts::ran(std::string_view cls, std::string_view step) {
  for (Entry& e : entries_) {
    if (e.cls == cls && e.step == step) {
      ++e.count;
      return;
    }
  }
  entries_.push_back({.cls = std::string(cls), .step = std::string(step), .count = 1});
}

void StepCounts::sceneLoaded() {
  for (Entry& e : entries_)
    e.count = 0;
}

int StepCounts::count(std::string_view cls, std::string_view step) const {
  for (const Entry& e : entries_) {
    if (e.cls == cls && e.step == step) return e.count;
  }
  return 0;
}

}  // namespace bw
