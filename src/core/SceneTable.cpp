/*
 * Holds the fixed list of scenes and gives it out whole or one entry at a time. The build index is
 * used directly as the array position, so the rows must stay in index order without gaps.
 */
#include "core/SceneTable.h"

#include <array>

namespace bw {
namespace {

constexpr std::array<SceneEntry, 12> kScenes{{
    {0, "00-mainmenu.yaml", "mainmenu", "main menu"},
    {1, "01-scrapyard.yaml", "scene1", "scrapyard"},
    {2, "02-cutting.yaml", "scene2", "cutting"},
    {3, "03-drilling.yaml", "scene3", "drilling"},
    {4, "04-welding.yaml", "scene4", "welding"},
    {5, "05-panel-welding.yaml", "scene5", "panel welding"},
    {6, "06-engine.yaml", "scene6", "engine"},
    {7, "07-parts-puzzle.yaml", "mini2", "parts puzzle"},
    {8, "08-paint.yaml", "scene7", "paint"},
    {9, "09-tyres.yaml", "scene8", "tyres"},
    {10, "10-road-runner.yaml", "bgScroll", "road runner"},
    {11, "11-finale.yaml", "scene9", "finale"},
}};

}  // namespace

std::span<const SceneEntry> sceneTable() {
  return kScenes;
}

const SceneEntry* sceneEntry(int buildIndex) {
  // Valid indexes are 0 to 11; -1 or 12 gives null, which the caller must check.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(kScenes.size())) return nullptr;
  return &kScenes[static_cast<std::size_t>(buildIndex)];
}

}  // namespace bw
