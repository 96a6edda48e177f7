#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// How often each step has run since the scene loaded, so that a player taking over a scene
// already part-played sees what has happened. Names are kept across loads (only the counts
// reset), so once a step has been seen, counting it again allocates nothing.
class StepCounts {
public:
  void ran(std::string_view cls, std::string_view step);
  void sceneLoaded();
  int count(std::string_view cls, std::string_view step) const;

private:
  struct Entry {
    std::string cls;
    std::string step;
    int count = 0;
  };
  std::vector<Entry> entries_;
};

}  // namespace bw
