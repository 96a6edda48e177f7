#pragma once

#include <cstdio>

#include "app/scenefile/SceneLibrary.h"

namespace bw {

// --check-content: for every scene of the scene table, in build order,
//   <file>: missing "<name>"          an object name its code uses that its file lacks
//   <file>: sprite set of "<object>" lacks "<name>"   (SpriteSetCheck) a sprite asked for by
//   <file>: lacks particles "<name>"                  name + a number the colour buttons pass
//   <file>: small target ...          (LayoutWatch) a touch target below 1 x 1 world unit
//   <file>: out of view ...           (LayoutWatch) an area or outline the view does not show
//   <file>: arrow off target ...      (ArrowWatch) a hint arrow not on what the child can do
//   <file>: next over the work ...    (NextWatch) the "next" button resting on finished work
//   <file>: not finished by the player: played to <t> s: <reason>
//                                     the built-in player could not take the scene to its
//                                     next load (LayoutCheck's note)
// on `out`, then `content ok` when there is none. The layout lines come from playing each
// scene with the built-in player (LayoutCheck), each from the game state the check began
// with. Returns the exit code: 1 with findings, else 0. Nothing is written to `err` (the runner
// still passes it; every line the check has is a finding on `out`).
int checkContent(SceneLibrary& library, std::FILE* out, std::FILE* err);

}  // namespace bw
