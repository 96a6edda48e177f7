#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace bw {

class AssetSource;
class World;

struct DrawOptions {
  bool debugView = false;  // colliders, object names and open work areas over the scene
};

// Draws the world's scene into an SDL renderer, setting its logical size to the scene's screen
// size (World::screenWidth/Height): sprites, sliced sprites, sprite animations, text and particle
// effects of active objects in ascending sorting order; equal orders go farther (larger world z)
// first, then by place in World::objects(), then sprite, text, particles of one object (see
// docs/architecture.md, "Drawing"). Then the debug view. Textures are loaded once through the
// asset source and kept until clearCache(); SVGs are rasterised at about the size they are drawn.
// A missing or broken file gives one diagnostic line naming it and the object is drawn as a
// visible placeholder. It must go before the SDL renderer it draws with.
class SceneRenderer {
public:
  SceneRenderer(SDL_Renderer* renderer, AssetSource& assets);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void draw(const World& world, const DrawOptions& options);
  // Drops cached textures (call on scene load).
  void clearCache();
  // Where diagnostic lines go (stderr by default; null for none).
  void setDiagnostics(std::FILE* out);
  // Draws with textured triangles even on SDL's software renderer, as on a hardware one (slow
  // there; lets the hardware path be checked without a display).
  void setTrianglesEverywhere(bool on);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
