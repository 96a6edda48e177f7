#pragma once

#include <string_view>

#include "tools/DragCore.h"

namespace bw {

// The plain drag: the object follows the finger and stays where it is dropped. No sound, no
// sorting change, no arrow, no waiting place. No step of the game attaches it; scene content
// may.
class Drag : public Script<Drag, DragCore> {
public:
  static constexpr std::string_view kClassName = "Drag";

  void onPointerDown() override;
  void onPointerHeld() override;
  void onPointerUp() override;
};

}  // namespace bw
