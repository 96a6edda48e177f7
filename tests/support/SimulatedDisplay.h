#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "core/TraceUrlOpener.h"
#include "engine/World.h"
#include "platform/Backend.h"
#include "platform/TimedInput.h"

namespace bw::test {

// A display without a screen, on a clock of its own: each displayed frame comes `interval()`
// simulated seconds after the one before, so the windowed frame loop runs as on a display of
// any rate, as fast as the machine goes. Input events can be put on its clock; they are kept
// and handed to the steps as the real window does (platform/TimedInput). It writes down the
// steps of every displayed frame.
struct SimulatedDisplay {
  struct TimedEvent {
    double at;
    InputEvent event;
  };
  // Seconds from displayed frame n - 1 to frame n (n from 1; frame 0 comes at time 0).
  std::function<double(std::uint64_t n)> interval = [](std::uint64_t) { return 1.0 / 60; };
  std::vector<TimedEvent> events;  // in time order, on this clock

  // What happened: each displayed frame's steps, and the clock at each.
  std::vector<int> steps;
  std::vector<double> times;
  double now = 0.0;
};

class SimulatedWindow : public BackendWindow {
public:
  explicit SimulatedWindow(SimulatedDisplay& display) : display_(display) {}
  void showLoading(float /*fraction*/) override {}
  void attach(World& world) override { world_ = &world; }
  void detach() override { world_ = nullptr; }
  bool pollEvents() override {
    SimulatedDisplay& d = display_;
    if (polls_ > 0) d.now += d.interval(polls_);
    ++polls_;
    while (next_ < d.events.size() && d.events[next_].at <= d.now) {
      input_.keep(d.events[next_].at, d.events[next_].event,
                  [this](const InputEvent& e) { apply(e); });
      ++next_;
    }
    return true;
  }
  double frameDelta() override {
    frameStart_ = reading_;
    reading_ = display_.now;
    return reading_ - frameStart_;
  }
  void feedEvents(double until) override {
    input_.takeUntil(frameStart_ + until, [this](const InputEvent& e) { apply(e); });
  }
  void present(int steps) override {
    display_.steps.push_back(steps);
    display_.times.push_back(display_.now);
  }
  void waitWhileAway() override {}

private:
  void apply(const InputEvent& e) {
    if (world_ == nullptr) return;
    PointerInput& in = world_->input();
    if (e.kind == InputEvent::Kind::back) {
      in.back();
      return;
    }
    const Vec2 at = e.pointer.at;
    switch (e.pointer.kind) {
      case PointerAction::Kind::press:
        in.press(at.x, at.y);
        break;
      case PointerAction::Kind::move:
        in.moveTo(at.x, at.y);
        break;
      case PointerAction::Kind::release:
        in.release(at.x, at.y);
        break;
    }
  }

  SimulatedDisplay& display_;
  World* world_ = nullptr;
  TimedInput input_;
  std::size_t next_ = 0;
  std::uint64_t polls_ = 0;
  double reading_ = 0.0, frameStart_ = 0.0;
};

// The back end of a run whose window is a simulated display: assets from the folder, links only
// traced, no pictures.
class SimulatedBackend : public Backend {
public:
  explicit SimulatedBackend(SimulatedDisplay& display) : display_(display) {}
  std::unique_ptr<AssetSource> assets(std::string root) override {
    return std::make_unique<DirectoryAssets>(std::move(root));
  }
  std::unique_ptr<BackendWindow> openWindow(const WindowSettings& /*settings*/,
                                            AssetSource& /*assets*/,
                                            std::string& /*why*/) override {
    return std::make_unique<SimulatedWindow>(display_);
  }
  std::unique_ptr<UrlOpener> desktopUrls(Trace& trace) override {
    return std::make_unique<TraceUrlOpener>(trace);
  }
  std::unique_ptr<BackendCamera> camera(AssetSource& /*assets*/,
                                        std::optional<WindowSize> /*window*/) override {
    return nullptr;
  }

private:
  SimulatedDisplay& display_;
};

}  // namespace bw::test
