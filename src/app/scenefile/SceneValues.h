#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenefile/SceneLimits.h"
#include "engine/Vec.h"

namespace bw {

// `s` in ASCII lower case (scene keys and enum names are matched without case).
std::string lowerAscii(std::string_view s);

// The inclusive range a number of a scene file must lie in (NaN and infinities never do).
struct NumberRange {
  float lo = -scene_limits::kMaxNumber;
  float hi = scene_limits::kMaxNumber;
};

namespace ranges {
inline constexpr NumberRange kAny{};
inline constexpr NumberRange kCoordinate{-scene_limits::kMaxCoordinate,
                                         scene_limits::kMaxCoordinate};
inline constexpr NumberRange kScale{-scene_limits::kMaxScale, scene_limits::kMaxScale};
inline constexpr NumberRange kSize{-scene_limits::kMaxSize, scene_limits::kMaxSize};
inline constexpr NumberRange kSeconds{0.0f, scene_limits::kMaxSeconds};
inline constexpr NumberRange kSpeed{-scene_limits::kMaxSpeed, scene_limits::kMaxSpeed};
inline constexpr NumberRange kAngle{-scene_limits::kMaxAngle, scene_limits::kMaxAngle};
}  // namespace ranges

// Reads the values of one scene file: every failure is one line "<file>:<line>: <what>" (a
// SceneFileError) with untrusted bytes escaped, and every value read counts against the
// file's budget, so aliases cannot multiply the work without bound.
class SceneValueReader {
public:
  explicit SceneValueReader(std::string_view file) : file_(file) {}

  [[noreturn]] void fail(const YAML::Node& at, const std::string& what) const;
  [[noreturn]] void fail(int line, const std::string& what) const;
  static int lineOf(const YAML::Node& n);

  // One more value read at `at` (n more for a list of n).
  void spend(const YAML::Node& at, std::size_t n = 1);

  // The map's keys are all allowed, none given twice (`caseless`: compared without case).
  void keys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
            const std::string& where, bool caseless = false);
  // No key of the map is given twice.
  void uniqueKeys(const YAML::Node& map, bool caseless = false) const;
  void requireMap(const YAML::Node& n, const std::string& what) const;

  float number(const YAML::Node& n, const std::string& what, NumberRange range = ranges::kAny);
  int integer(const YAML::Node& n, const std::string& what);
  int integer(const YAML::Node& n, const std::string& what, int lo, int hi);
  bool boolean(const YAML::Node& n, const std::string& what);
  std::string string(const YAML::Node& n, const std::string& what);
  // A string that names something (an object, a step): no control bytes, since names are
  // written into the trace and the dump one to a line.
  std::string name(const YAML::Node& n, const std::string& what);
  std::vector<float> numbers(const YAML::Node& n, std::size_t minCount, std::size_t maxCount,
                             const std::string& what, NumberRange range = ranges::kAny);
  Vec3 vec3(const YAML::Node& n, Vec3 fallback, const std::string& what,
            NumberRange range = ranges::kAny);
  Color colour(const YAML::Node& n, const std::string& what);

private:
  std::string file_;
  std::size_t values_ = 0;
};

}  // namespace bw
