/*
 * Each handler does its DragCore work first and raises its event last, so listeners see the
 * finished move.
 */
#include "tools/Drag.h"

namespace bw {

void Drag::onPointerDown() {
  takeGrabOffset();
  raise(ActionDownEvent);
}

void Drag::onPointerHeld() {
  followPointer();
  raise(ActionMoveEvent);
}

void Drag::onPointerUp() {
  showCursor();
  raise(ActionUpEvent);
}

}  // namespace bw
