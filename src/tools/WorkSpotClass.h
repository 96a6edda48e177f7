#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/Vec.h"

namespace bw {

// An open rectangle in world units: a point exactly on a bound is outside.
struct WorkArea {
  float x0, x1;
  float y0, y1;
  bool contains(Vec3 p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
};

// Objects a work-spot tool acts on, sharing one tool arrow. Attached to any other object the
// tool only follows the pointer.
struct ObjectGroup {
  std::span<const std::string_view> names;
  std::string_view toolArrow;
};

// Where the grab puts the target arrow. flag 0: always; n: while work-spot flag n is set.
struct ArrowPoint {
  int group;
  int flag;
  float x, y;
};

// The object lands on `landing` (local position) the moment it is in `area`.
struct LandingRule {
  int group;
  int flag;  // 0: none needed, none cleared
  WorkArea area;
  Vec3 landing;
  std::string_view step;  // run on the scene controller
};

// One frame's change of a sprite's alpha while the fading job runs.
struct AlphaStep {
  std::string_view sprite;
  float delta;
};

// Held inside `area`, the first sprite of `steps` (the gauge) fades in a little every frame;
// once its alpha has passed 1 the job is done.
struct FadingRule {
  int group;
  int flag;
  WorkArea area;
  std::span<const AlphaStep> steps;  // steps[0] is the gauge
  std::string_view sound;
  std::string_view particles;  // empty: "p" + GameManager::busColour
  bool particlesOnGrab;        // the spray starts its mist when grabbed
  bool particlesEveryFrame;    // the drill plays its sparks on every fading frame
  bool stopParticlesOutside;   // and stops them, sound kept, when out of the area
  bool soundStopsFirst;        // release stops the sound, then the particles (else the reverse)
  std::string_view spinner;    // object turned while held (the drill's nut); empty: none
  float spinnerTurnZ;
  std::string_view clearedWhenDone;  // sprite made transparent when the job ends; empty: none
  std::string_view doneStep;
  std::span<const std::string_view> alsoUsed;  // names built at run time, for the check
};

// What one work-spot class is made of; the rows are in WorkSpotTable.cpp.
struct WorkSpotClass {
  std::string_view className;
  std::string_view controller;  // object carrying the scene controller of the same class
  std::span<const ObjectGroup> groups;
  std::span<const ArrowPoint> arrowPoints;  // tested in order; the last that applies wins
  std::span<const LandingRule> landings;    // tested in order; each that holds fires
  const FadingRule* fading;                 // null for the landing tools
};

// The row of a class; an unknown name is a programming error and aborts.
const WorkSpotClass& workSpotClass(std::string_view className);

// Object names the class looks up, for the content check (not its own objects).
std::vector<std::string_view> workSpotNames(const WorkSpotClass& c);

}  // namespace bw
