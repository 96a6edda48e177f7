#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/scenefile/SceneDescription.h"
#include "engine/BehaviourRegistry.h"
#include "engine/QuotedText.h"

namespace bw {

// A scene file that cannot be used: where and what, as one line "<file>:<line>: <what>" (the
// file name and `what` go out by the one escaping rule of engine/QuotedText.h).
class SceneFileError : public std::runtime_error {
public:
  SceneFileError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(escaped(file) + ":" + std::to_string(line) + ": " + oneLine(what)) {}
};

// Parses a scene file's YAML text into a description: every key known, every value of the
// right type and within its range, every behaviour class registered, every field known, no key
// twice, and nothing past the limits of app/scenefile/SceneLimits.h. Throws SceneFileError.
SceneDescription parseSceneText(const BehaviourRegistry& registry, int buildIndex,
                                std::string_view file, std::string_view text);

// Checks that hold across the whole file: the controller object exists, button bindings name
// steps their target has (with an argument exactly where the step takes one), object references
// name objects of the file, and names that the scene's code looks up are not given twice.
void checkScene(const BehaviourRegistry& registry, const SceneDescription& scene);

}  // namespace bw
