#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneDescription.h"
#include "engine/AssetSource.h"
#include "engine/BehaviourRegistry.h"
#include "engine/World.h"

namespace bw {

// The scene files of the game, parsed and checked up front, built into the world on each load.
class SceneLibrary : public SceneProvider {
public:
  SceneLibrary(const BehaviourRegistry& registry, AssetSource& assets)
      : registry_(registry), assets_(assets) {}

  // Reads and checks every scene of the scene table. On the first bad file returns its one
  // line "<file>:<line>: <what is wrong>".
  std::optional<std::string> loadAll();

  // Parses one scene file's text (tests pass fixtures this way). `file` names it in messages.
  std::optional<std::string> loadText(int buildIndex, std::string_view file, std::string_view text);

  bool has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
  const SceneDescription* description(int buildIndex) const;

  // SceneProvider: creates the scene's objects, behaviours and their fields, and content tweens.
  bool build(int buildIndex, World& world, std::string& error) override;

  // Object names that the code of the scene's behaviours uses and the file does not hold.
  std::vector<std::string> missingNames(int buildIndex) const;

private:
  const BehaviourRegistry& registry_;
  AssetSource& assets_;
  std::map<int, SceneDescription> scenes_;
  std::map<std::string, std::optional<float>> clipLengths_;  // by sound path; none: unreadable
};

}  // namespace bw
