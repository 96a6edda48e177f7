#pragma once

// The build indexes as tests walk them: always from the one scene table, so a scene added
// there is walked by every test that walks them all, and "not a scene" moves with it.
#include <string>
#include <vector>

#include "core/SceneTable.h"

namespace bw::test {

// Every build index of the table, in order.
inline std::vector<int> sceneIndexes() {
  std::vector<int> indexes;
  for (const SceneEntry& e : sceneTable())
    indexes.push_back(e.buildIndex);
  return indexes;
}

// The first index past the table: the smallest number that is not a scene.
inline int firstIndexPastTheScenes() {
  return static_cast<int>(sceneTable().size());
}

// The range the game names when it refuses an index, e.g. "0..11".
inline std::string sceneIndexRange() {
  return "0.." + std::to_string(firstIndexPastTheScenes() - 1);
}

}  // namespace bw::test
