/*
 * Flips a mesh in place, once, at start; flipping it a second time would undo the change.
 */
#include "effects/ReverseNormals.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {

void ReverseNormals::start() {
  GameObject& self = object();
  if (!self.mesh) world().throwMissing(self.name(), "mesh");
  Mesh& mesh = *self.mesh;
  for (Vec3& n : mesh.normals)
    n = n * -1.0f;
  for (auto& indices : mesh.subMeshes) {
    // Indices 0, 1, 2 become 1, 0, 2; a leftover incomplete triangle is untouched.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
      std::swap(indices[i], indices[i + 1]);
  }
  if (self.meshCollider) self.meshCollider->mesh = mesh;
}

}  // namespace bw
