#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenefile/SceneDescription.h"
#include "engine/AssetSource.h"
#include "engine/BehaviourRegistry.h"
#include "engine/World.h"

namespace bw {

// The scene files of the game, each read, parsed and checked the first time it is needed (its
// scene is built, or its description asked for), then built into the world on each load. The
// first build also gives the world the game's own touch answers (core/TouchAnswers.h).
class SceneLibrary : public SceneProvider {
public:
  SceneLibrary(const BehaviourRegistry& registry, AssetSource& assets)
      : registry_(registry), assets_(assets) {}

  // Reads and checks every scene of the scene table not read yet. On the first bad file returns
  // its one line "<file>:<line>: <what is wrong>".
  std::optional<std::string> loadAll();
  // As loadAll, but goes on past a bad file: the line of every bad file, in build order.
  std::vector<std::string> checkAll();
  // Reads and checks one scene of the scene table unless it is read already; its line when bad.
  std::optional<std::string> prepare(int buildIndex) const;
  // On: building a scene forgets every other scene's description (read again when next built),
  // so that a run holds one scene's content at a time. Off (the default): all are kept.
  void setKeepOnlyBuilt(bool on) { keepOnlyBuilt_ = on; }

  // Parses one scene file's text (tests pass fixtures this way). `file` names it in messages.
  std::optional<std::string> loadText(int buildIndex, std::string_view file, std::string_view text);

  bool has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
  // The scene's description, read first if need be; null when it does not exist or is bad.
  const SceneDescription* description(int buildIndex) const;

  // SceneProvider: creates the scene's objects, behaviours and their fields, and content tweens.
  bool build(int buildIndex, World& world, std::string& error) override;

  // Object names that the code of the scene's behaviours uses and the file does not hold.
  std::vector<std::string> missingNames(int buildIndex) const;

private:
  const BehaviourRegistry& registry_;
  AssetSource& assets_;
  std::optional<std::string> parse(int buildIndex, std::string_view file,
                                   std::string_view text) const;
  void giveTouchAnswers(World& world) const;

  // Filled as scenes are first needed (also from const look-ups).
  mutable std::map<int, SceneDescription> scenes_;
  bool keepOnlyBuilt_ = false;
  // By sound path; none: unreadable. Filled as scenes are parsed (also from const look-ups).
  mutable std::map<std::string, std::optional<float>> clipLengths_;
};

}  // namespace bw
