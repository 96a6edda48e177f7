/*
 * Turns nodes of a parsed YAML tree into checked C++ values, or ends the read with a
 * SceneFileError. The scalar readers charge the budget first, then test the type and, where there
 * is one, the range. Lists, vectors and colours pass each item through the number reader, which
 * charges it there. The running total lives in the reader and is not reset, so one reader has to
 * serve a whole file for the limit to cover it.
 */
#include "app/scenefile/SceneValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <unordered_set>

#include "app/scenefile/SceneParser.h"
#include "engine/QuotedText.h"

namespace bw {

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char above 127 may be, hence the cast
  // to unsigned first.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
std::string show(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

void SceneValueReader::fail(const YAML::Node& at, const std::string& what) const {
  throw SceneFileError(file_, lineOf(at), what);
}

void SceneValueReader::fail(int line, const std::string& what) const {
  throw SceneFileError(file_, line, what);
}

int SceneValueReader::lineOf(const YAML::Node& n) {
  if (!n.IsDefined()) return 1;
  return n.Mark().line < 0 ? 1 : n.Mark().line + 1;
}

void SceneValueReader::spend(const YAML::Node& at, std::size_t n) {
  values_ += n;
  // Reaching the limit exactly is still allowed; the next value fails.
  if (values_ > scene_limits::kMaxValues) {
    fail(at, "the file holds more than " + std::to_string(scene_limits::kMaxValues) +
                 " values (an alias counts each time it is used)");
  }
}

void SceneValueReader::requireMap(const YAML::Node& n, const std::string& what) const {
  if (!n.IsMap()) fail(n, what + " must be a map of keys");
}

void SceneValueReader::keys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
                            const std::string& where, bool caseless) {
  requireMap(map, where);
  // Charged before the loop, so an oversized map fails before its keys are compared.
  spend(map, map.size());
  for (const auto& kv : map) {
    const std::string key = kv.first.Scalar();
    const std::string probe = caseless ? lowerAscii(key) : key;
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](std::string_view a) {
      return caseless ? lowerAscii(a) == probe : a == probe;
    });
    if (!known) fail(kv.first, "unknown key " + quote(key) + " in " + where);
  }
  uniqueKeys(map, caseless);
}

void SceneValueReader::uniqueKeys(const YAML::Node& map, bool caseless) const {
  std::unordered_set<std::string> seen;
  for (const auto& kv : map) {
    const std::string key = kv.first.Scalar();
    // Without case, "Name" and "name" collide, and the error points at the later one.
    if (!seen.insert(caseless ? lowerAscii(key) : key).second) {
      fail(kv.first, "key " + quote(key) + " is given twice");
    }
  }
}

float SceneValueReader::number(const YAML::Node& n, const std::string& what, NumberRange range) {
  spend(n);
  float v = 0.0f;
  if (!n.IsScalar() || !YAML::convert<float>::decode(n, v)) fail(n, what + " must be a number");
  // Written as a negated test because NaN fails both comparisons; "v < lo || v > hi" would let it
  // through.
  if (!(v >= range.lo && v <= range.hi)) {
    fail(n, what + " must be a number from " + show(range.lo) + " to " + show(range.hi) + ", not " +
                quote(n.Scalar()));
  }
  return v;
}

int SceneValueReader::integer(const YAML::Node& n, const std::string& what) {
  spend(n);
  int v = 0;
  if (!n.IsScalar() || !YAML::convert<int>::decode(n, v)) {
    fail(n, what + " must be a whole number");
  }
  return v;
}

int SceneValueReader::integer(const YAML::Node& n, const std::string& what, int lo, int hi) {
  // The other overload charges the budget and checks the type, so the value is counted once.
  const int v = integer(n, what);
  if (v < lo || v > hi) {
    fail(n, what + " must be a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi) + ", not " + std::to_string(v));
  }
  return v;
}

bool SceneValueReader::boolean(const YAML::Node& n, const std::string& what) {
  spend(n);
  bool v = false;
  if (!n.IsScalar() || !YAML::convert<bool>::decode(n, v)) fail(n, what + " must be true or false");
  return v;
}

// Accepts any scalar as its text, so an unquoted 12 comes back as "12".
std::string SceneValueReader::string(const YAML::Node& n, const std::string& what) {
  spend(n);
  if (!n.IsScalar()) fail(n, what + " must be a string");
  return n.Scalar();
}

std::string SceneValueReader::name(const YAML::Node& n, const std::string& what) {
  std::string s = string(n, what);
  if (hasControlBytes(s)) fail(n, what + " may not hold a control character: " + quote(s));
  return s;
}

std::vector<float> SceneValueReader::numbers(const YAML::Node& n, std::size_t minCount,
                                             std::size_t maxCount, const std::string& what,
                                             NumberRange range) {
  const std::string shape = minCount == maxCount
                                ? std::to_string(minCount)
                                : std::to_string(minCount) + " to " + std::to_string(maxCount);
  // The count is checked before any item is read; vec3() and colour() rely on it when they index
  // the result.
  if (!n.IsSequence() || n.size() < minCount || n.size() > maxCount) {
    fail(n, what + " must be a list of " + shape + " numbers");
  }
  std::vector<float> out;
  for (const auto& item : n)
    out.push_back(number(item, what, range));
  return out;
}

Vec3 SceneValueReader::vec3(const YAML::Node& n, Vec3 fallback, const std::string& what,
                            NumberRange range) {
  const std::vector<float> v = numbers(n, 2, 3, what, range);
  // With a fallback z of 5, [1, 2] gives (1, 2, 5) and [1, 2, 3] ignores the fallback.
  return {v[0], v[1], v.size() > 2 ? v[2] : fallback.z};
}

Color SceneValueReader::colour(const YAML::Node& n, const std::string& what) {
  const std::vector<float> v = numbers(n, 3, 4, what);
  // Three numbers mean an opaque colour: alpha becomes 1.
  return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

}  // namespace bw
