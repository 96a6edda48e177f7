#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;

namespace bw {

class AssetSource;
class World;

struct DrawOptions {
  bool debugView = false;  // colliders, object names and open work areas over the scene
};

// Draws the world's scene into an SDL renderer whose logical size is the scene's screen size
// (World::screenWidth/Height): sprites (sorted by sorting order, ties in a stable documented
// order), sliced sprites, sprite animations, text and particle effects, then the debug view.
// Textures are loaded once per scene through the asset source; SVGs are rasterised at the size
// they are drawn. A missing or broken file gives one diagnostic line naming it and the object
// is drawn as a visible placeholder.
class SceneRenderer {
public:
  SceneRenderer(SDL_Renderer* renderer, AssetSource& assets);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void draw(const World& world, const DrawOptions& options);
  // Drops cached textures (call on scene load).
  void clearCache();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
