#include "core/ParentalGatePanel.h"

#include <algorithm>

#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

// The layout, in gate units: a tenth of the view's shorter side, but never so small that a key
// is under the 1.5 world units every touch target gets, unless the panel would then not fit the
// view (a very narrow portrait one): whole in view comes first. A wide view has the words beside
// the close button above the keypad; a tall one (the road run) stacks them, so that the panel still
// fits a portrait view's width with keys of that size.
struct GateLayout {
  float panelW, panelH;
  float closeX, closeY;
  float promptX, promptY, promptSize;
  float topRowY;  // centre of the keypad's top row
};
constexpr GateLayout kWide{.panelW = 9.0f,
                           .panelH = 9.4f,
                           .closeX = 3.3f,
                           .closeY = 3.55f,
                           .promptX = -0.85f,
                           .promptY = 3.6f,
                           .promptSize = 0.52f,
                           .topRowY = 1.4f};
constexpr GateLayout kTall{.panelW = 7.1f,
                           .panelH = 11.0f,
                           .closeX = 2.2f,
                           .closeY = 4.2f,
                           .promptX = 0.0f,
                           .promptY = 2.45f,
                           .promptSize = 0.48f,
                           .topRowY = 0.5f};
constexpr float kKeySize = 1.9f;
constexpr float kKeyPitch = 2.1f;
constexpr float kMinKey = 1.5f;  // world units
constexpr float kDigitSize = 1.1f;
// The veil and its catcher reach past the view: the camera may move after the layout in a frame,
// and a press at the very edge must still not reach the game.
constexpr float kVeilOverscan = 1.25f;
constexpr float kUsedAlpha = 0.4f;  // a key already entered

void place(GameObject& o, float x, float y, float w, float h) {
  o.setLocalPosition({x, y, 0.0f});
  if (o.sprite) o.sprite->size = {w, h};
  if (o.collider) o.collider->size = {w, h, 1.0f};
}

}  // namespace

const StepTable<ParentalGatePanel>& ParentalGatePanel::stepTable() {
  static const StepTable<ParentalGatePanel> t{
      {"key", &ParentalGatePanel::key},
      {"close", &ParentalGatePanel::close},
  };
  return t;
}

void ParentalGatePanel::layout() {
  const World& w = world();
  const GameObject* cam = w.camera();
  const float halfH = cam != nullptr ? cam->camera->halfHeight : 5.0f;
  const Vec3 c = cam != nullptr ? cam->worldPosition() : Vec3{0.0f, 0.0f, -10.0f};
  const float halfW = halfH * static_cast<float>(std::max(w.screenWidth(), 1)) /
                      static_cast<float>(std::max(w.screenHeight(), 1));
  const GateLayout& l = halfW < halfH ? kTall : kWide;
  const float fits = std::min(2.0f * halfW / l.panelW, 2.0f * halfH / l.panelH);
  const float g =
      std::min(std::max(std::min(halfW, halfH) * 2.0f / 10.0f, kMinKey / kKeySize), fits);

  object().setLocalPosition({c.x, c.y, c.z + 1.0f});  // in front of everything the camera shows
  if (object().sprite) object().sprite->size = {l.panelW * g, l.panelH * g};
  if (veil != nullptr) {
    place(*veil, 0.0f, 0.0f, 2.0f * halfW * kVeilOverscan, 2.0f * halfH * kVeilOverscan);
  }
  if (prompt != nullptr) {
    // Without the keypad the words have the panel to themselves.
    const bool asking = mode_ == Mode::asking;
    place(*prompt, asking ? l.promptX * g : 0.0f, asking ? l.promptY * g : 0.0f, 0.0f, 0.0f);
    prompt->text->size = l.promptSize * g;
  }
  if (closeButton != nullptr) {
    place(*closeButton, l.closeX * g, l.closeY * g, kKeySize * g, kKeySize * g);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == nullptr) continue;
    const float col = static_cast<float>(i % 3) - 1.0f;
    const float row = static_cast<float>(i / 3);
    place(*keys[i], col * kKeyPitch * g, (l.topRowY - row * kKeyPitch) * g, kKeySize * g,
          kKeySize * g);
    keys[i]->text->size = kDigitSize * g;
  }
}

void ParentalGatePanel::update() {
  if (done_) return;
  if (mode_ == Mode::opening && visit_) {
    show(visit_->poll());
    if (done_) return;
  }
  if (world().input().claimedBackReleased() && mode_ != Mode::opening) {
    close();
    return;
  }
  layout();
}

void ParentalGatePanel::onDisable() {
  // Taken away unanswered (a scene load). An answered gate gave the key back already, and a new
  // gate may hold it by the time this one's object goes.
  if (!done_) world().input().claimBack(false);
}

void ParentalGatePanel::key(int digit) {
  if (done_ || mode_ != Mode::asking) return;
  if (entered_ >= static_cast<int>(code.size()) ||
      digit != code[static_cast<std::size_t>(entered_)]) {
    finish("dismissed");
    return;
  }
  // Shown as used, so the grown-up sees the press count.
  if (digit >= 1 && digit <= 9) {
    if (GameObject* k = keys[static_cast<std::size_t>(digit - 1)]) {
      if (k->sprite) k->sprite->color.a = kUsedAlpha;
      if (k->text) k->text->color.a = kUsedAlpha;
    }
  }
  if (++entered_ < static_cast<int>(code.size())) return;
  world().trace().event("gate", "passed");
  UrlOpener* urls = Services::urls();
  if (urls == nullptr) {
    leave();
    return;
  }
  visit_.emplace(*urls, &world().trace(), link);
  show(visit_->begin());
}

void ParentalGatePanel::follow(StoreVisit visit) {
  visit_.emplace(std::move(visit));
  show(visit_->outcome());
}

void ParentalGatePanel::show(StoreOutcome outcome) {
  if (outcome == StoreOutcome::opening && mode_ == Mode::opening) return;  // shown already
  switch (outcome) {
    case StoreOutcome::app:
    case StoreOutcome::web:
      leave();
      return;
    case StoreOutcome::opening:
      mode_ = Mode::opening;
      break;
    case StoreOutcome::none:
      mode_ = Mode::unreachable;
      break;
  }
  for (GameObject* k : keys) {
    if (k != nullptr) k->setActive(false);
  }
  // No way out while the device is still answering, so that its answer is always shown.
  if (closeButton != nullptr) closeButton->setActive(mode_ == Mode::unreachable);
  if (prompt != nullptr && prompt->text) {
    prompt->text->text = mode_ == Mode::opening ? kOpeningText : kUnreachableText;
  }
  layout();
}

void ParentalGatePanel::close() {
  if (done_ || mode_ == Mode::opening) return;
  if (mode_ == Mode::asking) {
    finish("dismissed");
  } else {
    leave();  // the grown-up has read that nothing could open
  }
}

void ParentalGatePanel::finish(std::string_view outcome) {
  world().trace().event("gate", outcome);
  leave();
}

void ParentalGatePanel::leave() {
  done_ = true;
  world().input().claimBack(false);
  world().destroy(object());
}

}  // namespace bw
