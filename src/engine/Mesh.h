#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vec.h"

namespace bw {

// A small 3D mesh in the object's local space: vertices with one normal each, and triangle
// indices grouped in sub-meshes (three indices a triangle, each naming a vertex).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // empty, or one per vertex
  std::vector<std::vector<std::uint32_t>> subMeshes;

  friend bool operator==(const Mesh&, const Mesh&) = default;
};

// A collider shaped by a mesh. It keeps its own copy, so a changed mesh reaches it only when
// it is given the mesh again.
struct MeshCollider {
  Mesh mesh;
  bool enabled = true;
};

}  // namespace bw
