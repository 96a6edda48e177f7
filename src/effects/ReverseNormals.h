#pragma once

#include "engine/Behaviour.h"

namespace bw {

// Turns its object's mesh inside out when it starts, so that it is seen and touched from
// inside: every normal negated, every triangle's winding reversed, and the changed mesh given
// to the object's mesh collider when it has one.
class ReverseNormals : public Script<ReverseNormals> {
public:
  static constexpr std::string_view kClassName = "ReverseNormals";
  void start() override;
  bool wantsUpdate() const override { return false; }
};

}  // namespace bw
