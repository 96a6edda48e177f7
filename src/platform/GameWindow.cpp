#include "platform/GameWindow.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/AudioMixer.h"
#include "platform/FreeMemory.h"
#include "platform/QuietStderr.h"
#include "platform/WindowPlacement.h"

namespace bw {
namespace {

constexpr const char* kTitle = "Bus Workshop";
constexpr int kLandscapeW = 1280;
constexpr int kLandscapeH = 720;

// SDL falls back to drivers that show nothing when there is no display; those only count when
// asked for by name.
bool isRealDisplay(const char* driver) {
  if (driver == nullptr) return false;
  const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  if (!invisible) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && SDL_strcasecmp(asked, driver) == 0;
}

Key keyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
      return Key::escape;
    case SDLK_AC_BACK:
      return Key::androidBack;
    case SDLK_F1:
      return Key::f1;
    default:
      return Key::other;
  }
}

// The display's work area (its usable bounds, less panels and docks), if SDL can tell it.
std::optional<PixelRect> workArea(SDL_Window* window) {
  SDL_Rect usable{0, 0, 0, 0};
  const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0 || usable.w <= 0 ||
      usable.h <= 0) {
    return std::nullopt;
  }
  return PixelRect{usable.x, usable.y, usable.w, usable.h};
}

// The title bar and frame around `window`: known once a window manager has framed it, zero
// before or where SDL cannot ask.
WindowBorders bordersOf(SDL_Window* window) {
  WindowBorders b;
  if (window == nullptr ||
      SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) {
    return {};
  }
  return b;
}

// The window for an orientation (see placeWindow); without a work area, the plain sizes centred
// on the display.
WindowPlacement placementFor(SDL_Window* window, Orientation orientation, bool strip) {
  if (const std::optional<PixelRect> work = workArea(window)) {
    return placeWindow(orientation, *work, bordersOf(window), strip);
  }
  constexpr BannerStrip kAnyStrip{.shown = true};
  const bool portrait = orientation == Orientation::portrait;
  const int w = portrait ? kLandscapeH : kLandscapeW, h = portrait ? kLandscapeW : kLandscapeH;
  const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  return {.x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
          .y = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
          .size = strip ? windowAround(w, h, kAnyStrip) : WindowSize{w, h}};
}

// In a browser the page is the window: the canvas starts at the page's size and follows it
// (SDL resizes a resizable canvas with the page, in device pixels), and the page's animation
// frames pace the loop.
#ifdef __EMSCRIPTEN__
constexpr bool kInPage = true;
std::optional<WindowSize> pageSize() {
  return WindowSize{EM_ASM_INT({ return window.innerWidth; }),
                    EM_ASM_INT({ return window.innerHeight; })};
}
// The page shows a picture asking for the device to be turned when it is held the other way.
void tellPage(Orientation orientation) {
  EM_ASM(
      {
        if (Module['onSceneOrientation']) Module['onSceneOrientation']($0);
      },
      orientation == Orientation::portrait ? 1 : 0);
}
#else
constexpr bool kInPage = false;
std::optional<WindowSize> pageSize() {
  return std::nullopt;
}
void tellPage(Orientation /*orientation*/) {}
#endif

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowSettings& settings, AssetSource& assets,
                                             std::string& why) {
  returnBigBlocksWhenFreed();
  // A touch is one pointer: no mouse events made up from fingers, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key reaches the game
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
  int init = 0;
  {
    QuietStderr quiet;
    init = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (init != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  if (!isRealDisplay(SDL_GetCurrentVideoDriver())) {
    why = std::string("only SDL's '") + SDL_GetCurrentVideoDriver() + "' video driver";
    SDL_Quit();
    return nullptr;
  }

  std::unique_ptr<GameWindow> w(new GameWindow());
  w->settings_ = settings;
  w->settings_.maxFps = std::max(1, settings.maxFps);
  if (kInPage) w->settings_.size = pageSize();  // kept: the page decides, not the scene
  const WindowSize size =
      w->settings_.size
          ? *w->settings_.size
          : placementFor(nullptr, Orientation::landscapeLeft, settings.expectBanner).size;
  w->stripRoom_ = settings.expectBanner;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                size.h, flags);
  if (w->window_ == nullptr) {
    why = SDL_GetError();
    w.reset();
    return nullptr;
  }
  w->fullScreen_ = settings.fullScreen;
  w->away_ = AwayState(SDL_GetNumTouchDevices() > 0);
  {
    QuietStderr quiet;  // a GPU driver that is not there says so on stderr; the fallback copes
    w->renderer_ =
        SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (w->renderer_ == nullptr) {
      w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (w->renderer_ == nullptr) {
    why = SDL_GetError();
    w.reset();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  if (kInPage) w->vsync_ = true;  // waiting out a frame would block the page
  w->scene_ = std::make_unique<SceneRenderer>(w->renderer_, assets);
  w->scene_->setDiagnostics(settings.diagnostics);
  // The bar goes up before the sound device is looked for, which can take a tenth of a second.
  w->showLoading(0.05f);
  w->mixer_ = std::make_unique<AudioMixer>(assets, settings.diagnostics);
  return w;
}

GameWindow::~GameWindow() {
  detach();
  mixer_.reset();
  scene_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void GameWindow::showLoading(float fraction) {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  SDL_SetRenderDrawColor(renderer_, 140, 204, 242, 255);  // the scenes' sky blue
  SDL_RenderClear(renderer_);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const auto w = static_cast<float>(outW), h = static_cast<float>(outH);
  const float u = std::min(w, h) / 720.0f;  // the bar keeps its look in any window
  const SDL_FRect frame{w * 0.2f, h * 0.5f - 18.0f * u, w * 0.6f, 36.0f * u};
  const SDL_FRect track{frame.x + 6.0f * u, frame.y + 6.0f * u, frame.w - 12.0f * u,
                        frame.h - 12.0f * u};
  const SDL_FRect fill{track.x, track.y, track.w * f, track.h};
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderFillRectF(renderer_, &frame);
  SDL_SetRenderDrawColor(renderer_, 250, 190, 40, 255);  // school-bus yellow
  SDL_RenderFillRectF(renderer_, &fill);
  SDL_RenderPresent(renderer_);
}

WindowSize GameWindow::windowSize() const {
  WindowSize s;
  SDL_GetWindowSize(window_, &s.w, &s.h);
  return s;
}

void GameWindow::attach(World& world) {
  detach();
  input_.clear();  // another world's input is not this one's
  world_ = &world;
  world.addObserver(this);
  world.setFullScreen(fullScreen_);
  orientation_ = world.orientation();
  tellPage(orientation_);
  SDL_ShowCursor(world.cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
  cursorVisible_ = world.cursorVisible();
}

void GameWindow::detach() {
  if (world_ == nullptr) return;
  world_->removeObserver(this);
  world_ = nullptr;
}

void GameWindow::sceneLoaded(int /*buildIndex*/) {
  loaded_ = true;
}

void GameWindow::keep(const std::optional<PointerAction>& action, std::uint32_t timestamp) {
  if (action) keep(InputEvent{InputEvent::Kind::pointer, *action}, timestamp);
}

// SDL stamps each event in milliseconds of its own tick count as it takes it in; seen from this
// poll, that is how long ago on the performance counter the event arrived. Never before the
// previous poll (the frame that took those events is over) nor after this one.
void GameWindow::keep(const InputEvent& event, std::uint32_t timestamp) {
  if (world_ == nullptr) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const std::uint64_t now = workStart_;
  const std::uint32_t ageMs = static_cast<std::uint32_t>(SDL_GetTicks()) - timestamp;
  const double age = std::min(static_cast<double>(ageMs) / 1000.0,
                              static_cast<double>(now - std::min(now, lastPoll_)) / frequency);
  input_.keep(static_cast<double>(now) / frequency - age, event,
              [this](const InputEvent& oldest) { apply(oldest); });
}

void GameWindow::feedEvents(double until) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  input_.takeUntil(static_cast<double>(frameStart_) / frequency + until,
                   [this](const InputEvent& e) { apply(e); });
}

void GameWindow::apply(const InputEvent& event) {
  if (world_ == nullptr) return;
  PointerInput& in = world_->input();
  if (event.kind == InputEvent::Kind::back) {
    in.back();
    return;
  }
  const PointerAction& action = event.pointer;
  if (action.touch) {
    const Vec2 at = action.at;
    switch (action.kind) {
      case PointerAction::Kind::press:
        in.touchDown(action.finger, at.x, at.y);
        break;
      case PointerAction::Kind::move:
        in.touchMove(action.finger, at.x, at.y);
        break;
      case PointerAction::Kind::release:
        in.touchUp(action.finger, at.x, at.y);
        break;
    }
    return;
  }
  switch (action.kind) {
    case PointerAction::Kind::press:
      in.press(action.at.x, action.at.y);
      break;
    case PointerAction::Kind::move:
      in.moveTo(action.at.x, action.at.y);
      break;
    case PointerAction::Kind::release:
      in.release(action.at.x, action.at.y);
      break;
  }
}

void GameWindow::flushMove() {
  if (!pendingMove_) return;
  keep(pointer_.mouseMove(*pendingMove_), pendingMoveAt_);
  pendingMove_.reset();
}

void GameWindow::updateLayout() {
  if (world_ == nullptr) return;
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  output_ = {outW, outH};
  pointScale_ = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
  layout_ = layoutScreen(outW, outH, world_->screenWidth(), world_->screenHeight(),
                         world_->bannerStrip());
}

ScreenPoint GameWindow::mousePoint(float x, float y) const {
  return windowToScene(layout_, {x * pointScale_, y * pointScale_});
}

ScreenPoint GameWindow::fingerPoint(float nx, float ny) const {
  return windowToScene(layout_,
                       {nx * static_cast<float>(output_.w), ny * static_cast<float>(output_.h)});
}

bool GameWindow::pollEvents() {
  lastPoll_ = workStart_;
  workStart_ = SDL_GetPerformanceCounter();
  updateLayout();
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releasePointers(e.common.timestamp);
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            noteAway(AwayCause::minimised, true, e.common.timestamp);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            noteAway(AwayCause::minimised, false, e.common.timestamp);
            break;
          case SDL_WINDOWEVENT_HIDDEN:
            noteAway(AwayCause::hidden, true, e.common.timestamp);
            break;
          case SDL_WINDOWEVENT_SHOWN:
            noteAway(AwayCause::hidden, false, e.common.timestamp);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            noteAway(AwayCause::focus, true, e.common.timestamp);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window with focus is on the screen, whatever restore event a window manager
            // forgot to send.
            noteAway(AwayCause::minimised, false, e.common.timestamp);
            noteAway(AwayCause::hidden, false, e.common.timestamp);
            noteAway(AwayCause::focus, false, e.common.timestamp);
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        noteAway(AwayCause::background, true, e.common.timestamp);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        noteAway(AwayCause::background, false, e.common.timestamp);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          pendingMove_ =
              mousePoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)).logical;
          pendingMoveAt_ = e.common.timestamp;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        flushMove();
        const ScreenPoint p =
            mousePoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // A press off the picture (the strip is the banner's): the game never hears of it, nor
        // of its release.
        if (e.type == SDL_MOUSEBUTTONDOWN && !pressReachesScene(p)) break;
        const Vec2 at = p.logical;
        keep(e.type == SDL_MOUSEBUTTONDOWN ? pointer_.mouseDown(at) : pointer_.mouseUp(at),
             e.common.timestamp);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        flushMove();
        const ScreenPoint p = fingerPoint(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERDOWN && !pressReachesScene(p)) break;  // off the picture
        const Vec2 at = p.logical;
        const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
        keep(e.type == SDL_FINGERDOWN     ? pointer_.fingerDown(id, at)
             : e.type == SDL_FINGERMOTION ? pointer_.fingerMove(id, at)
                                          : pointer_.fingerUp(id, at),
             e.common.timestamp);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const KeyAction action =
            keyAction(keyOf(e.key.keysym.sym), e.type == SDL_KEYUP, e.key.repeat != 0);
        if (action == KeyAction::back) keep(InputEvent{InputEvent::Kind::back}, e.common.timestamp);
        if (action == KeyAction::toggleDebugView) drawOptions_.debugView = !drawOptions_.debugView;
        break;
      }
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        if (scene_) scene_->clearCache();  // the textures went with the device
        break;
      default:
        break;
    }
  }
  flushMove();
  return !closed_;
}

void GameWindow::releasePointers(std::uint32_t timestamp) {
  flushMove();
  while (const auto released = pointer_.cancel())
    keep(released, timestamp);
}

void GameWindow::noteAway(AwayCause cause, bool on, std::uint32_t timestamp) {
  away_.set(cause, on);
  if (world_ == nullptr || away_.away() == world_->away()) return;
  // Nothing stays held while nobody sees the game (the first step back takes the releases).
  if (away_.away()) releasePointers(timestamp);
  world_->setAway(away_.away(), awayCauseName(away_.latest()));
}

void GameWindow::awayChanged(bool away) {
  if (mixer_) mixer_->setPaused(away);
  if (!away && lastTick_ != 0) lastTick_ = SDL_GetPerformanceCounter();
}

void GameWindow::waitWhileAway() {
#ifndef __EMSCRIPTEN__
  // A page must never block: a hidden page gets no animation frames, which is its pause.
  SDL_WaitEventTimeout(nullptr, 250);
#endif
}

double GameWindow::frameDelta() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  std::uint64_t now = SDL_GetPerformanceCounter();
  frameStart_ = lastTick_;
  if (lastTick_ == 0) {
    lastTick_ = frameStart_ = now;
    return 0.0;
  }
  if (!vsync_) {
    const double least = 1.0 / static_cast<double>(settings_.maxFps);
    const double spent = static_cast<double>(now - lastTick_) / frequency;
    if (spent < least) {
      SDL_Delay(static_cast<Uint32>((least - spent) * 1000.0));
      now = SDL_GetPerformanceCounter();
    }
  }
  const double real = static_cast<double>(now - lastTick_) / frequency;
  lastTick_ = now;
  lastInterval_ = real;
  return real;
}

void GameWindow::fitWindow(Orientation orientation) {
  // The desktop, or a size asked for, keeps its shape; the letterbox does the rest.
  if (fullScreen_ || settings_.size) return;
  const WindowPlacement place = placementFor(window_, orientation, stripRoom_);
  SDL_SetWindowSize(window_, place.size.w, place.size.h);
  SDL_SetWindowPosition(window_, place.x, place.y);
}

void GameWindow::followWorld() {
  World& world = *world_;
  if (world.fullScreen() != fullScreen_) {
    fullScreen_ = world.fullScreen();
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen_) fitWindow(orientation_);  // the orientation may have changed meanwhile
  }
  bool refit = false;
  if (world.orientation() != orientation_) {
    orientation_ = world.orientation();
    // Phones and tablets turn the picture themselves when told which way is wanted.
    SDL_SetHint(SDL_HINT_ORIENTATIONS,
                orientation_ == Orientation::portrait ? "Portrait" : "LandscapeLeft");
    tellPage(orientation_);
    refit = true;
  }
  if (world.bannerStrip().shown != stripRoom_) {
    stripRoom_ = world.bannerStrip().shown;
    refit = true;
  }
  if (refit) fitWindow(orientation_);
  if (world.cursorVisible() != cursorVisible_) {
    cursorVisible_ = world.cursorVisible();
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  }
}

void GameWindow::present(int steps) {
  if (world_ == nullptr) return;
  followWorld();
  const bool load = loaded_;
  if (load) {
    loaded_ = false;
    meter_.restartLongest();  // the new scene's own stalls, its first frame's included
    scene_->sceneChanged();
    mixer_->sceneLoaded(*world_);
  }
  mixer_->sync(*world_);
  scene_->draw(*world_, drawOptions_);
  // The work ends before presenting: with vsync, presenting waits for the display.
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  meter_.add(static_cast<double>(SDL_GetPerformanceCounter() - workStart_) / frequency,
             lastInterval_, steps);
  SDL_RenderPresent(renderer_);
  // The old scene's pictures went with the new one's first frame: their memory goes back.
  if (load) releaseFreeMemory();
  drawOptions_.frameWorkMs = meter_.workMs();
  drawOptions_.frameIntervalMs = meter_.intervalMs();
  drawOptions_.frameLongestMs = meter_.longestMs();
  drawOptions_.stepsPerFrame = meter_.stepsPerFrame();
#ifdef __EMSCRIPTEN__
  // The page takes its loading bar away once the game has drawn (and notes when).
  if (!shownFrame_)
    EM_ASM({
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    });
#endif
  shownFrame_ = true;
}

}  // namespace bw
