// The yardstick for the window's memory (scripts/bench-window-memory.sh): an SDL window opened
// as the game opens its own (the same hints, window flags and renderer choice) that only clears
// and presents itself, so whatever the game's window holds above it is the game's.
//
//   bw_empty_window WIDTH HEIGHT SECONDS [textured]
//
// With `textured` it also draws one small tinted, blended texture a frame, as every sprite of
// the game is drawn: the share of the graphics stack that drawing any picture at all brings
// (on llvmpipe, the shader compiler's code).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "textured") == 0)) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT SECONDS [textured]\n", argv[0]);
    return 2;
  }
  const bool textured = argc == 5;
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  const double seconds = std::atof(argv[3]);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (w <= 0 || h <= 0 || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return 1;
  SDL_Texture* picture = nullptr;
  if (textured) {
    picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    static Uint32 pixels[64 * 64];
    for (Uint32& p : pixels)
      p = 0xc0ffd040u;
    if (picture != nullptr) {
      SDL_UpdateTexture(picture, nullptr, pixels, 64 * 4);
      SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
  }
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
  bool open = true;
  while (open && SDL_GetTicks64() < end) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
      open = open && e.type != SDL_QUIT;
    SDL_SetRenderDrawColor(renderer, 140, 204, 242, 255);
    SDL_RenderClear(renderer);
    if (picture != nullptr) {
      const SDL_Color tint{255, 255, 255, 255};
      const SDL_Vertex v[4] = {{{100, 100}, tint, {0, 0}},
                               {{300, 100}, tint, {1, 0}},
                               {{300, 300}, tint, {1, 1}},
                               {{100, 300}, tint, {0, 1}}};
      const int index[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(renderer, picture, v, 4, index, 6);
    }
    SDL_RenderPresent(renderer);
    SDL_Delay(16);  // about the game's 60 frames a second where there is no vsync
  }
  if (picture != nullptr) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
