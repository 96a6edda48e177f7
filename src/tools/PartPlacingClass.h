#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace bw {

// A praise row: placing the part of that name plays that sound, then the particles.
struct Praise {
  std::string_view part;
  std::string_view sound;
};

// What one part-placing class is made of; the rows are in PartPlacingTable.cpp.
struct PartPlacingClass {
  std::string_view className;
  std::string_view controller;   // object carrying the scene controller of the same class
  float heldAlpha;               // target outline while the part is held
  float releasedAlpha;           // target outline after a release
  std::string_view toolArrow;    // empty: the class has none
  std::int32_t limit;            // the class counter goes back to 0 on reaching it
  std::string_view onLimit;      // controller step run on reaching the limit; empty: none
  std::string_view onPlacement;  // controller step run on every placement; empty: none
  std::array<std::string_view, 2> particles;  // after a praise sound; the second may be empty
  std::span<const Praise> praise;
  // Parts whose outline may not exist (puzzle pieces with no place on the bus): they can be
  // carried around, but never snap, count or show the target arrow. Elsewhere a missing
  // outline stops the handler like any missing object.
  bool outlineMayBeMissing;
};

// The row of a class; an unknown name is a programming error and aborts.
const PartPlacingClass& partPlacingClass(std::string_view className);

// Object names the class looks up, for the content check. The outline ("part" + "a") is
// built from the object's own name, and "Arrowleft"/"Arrowright" are looked up only by
// leftArrow/rightArrow, which the game never calls, so none of those is listed.
std::vector<std::string_view> partPlacingNames(const PartPlacingClass& c);

}  // namespace bw
