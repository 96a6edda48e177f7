#pragma once

#include <span>
#include <string_view>

namespace bw {

// The scenes by build index. Index 11 holds the finale, which no step of the chain loads.
struct SceneEntry {
  int buildIndex;
  std::string_view file;        // under assets/scenes/
  std::string_view controller;  // the scene controller's class
  std::string_view title;       // for people reading logs and docs
};

inline constexpr int kSceneMenu = 0;
inline constexpr int kSceneReplay = 1;  // "replay" always means the scrapyard
inline constexpr int kSceneFinale = 11;

std::span<const SceneEntry> sceneTable();
const SceneEntry* sceneEntry(int buildIndex);

}  // namespace bw
