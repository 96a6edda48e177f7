/*
 * Builds the parents' gate out of scene objects and decides whether a link needs it, with the
 * run's mode overriding the content's setting. Asking puts up a panel with a freshly drawn code
 * and a keypad. Opening directly starts a StoreVisit first, and builds a panel without keys only
 * if the visit has not ended in the app or web page; that panel then takes the visit over. An open
 * gate is recognised by looking up its root object's name in the world, not by a flag kept here.
 */
#include "core/ParentalGate.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/ParentalGatePanel.h"
#include "core/Services.h"
#include "core/StoreVisit.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, 9> kWords = {"one", "two",   "three", "four", "five",
                                                    "six", "seven", "eight", "nine"};
constexpr Color kInk{0.169f, 0.176f, 0.259f, 1.0f};  // #2B2D42
// White at this alpha washes the scene out behind the panel, so the gate reads as on top.
constexpr float kVeilAlpha = 0.6f;

}  // namespace

// Draws without repeats: the picked slot is refilled with the last digit still in the pool, and
// the pool then shrinks by one. With 9 left and a random value of 0.5, pick is 4, so the digit is
// 5 and slot 4 holds 9 for the next draw.
std::array<int, 3> ParentalGate::drawCode(World& world) {
  std::array<int, 9> pool = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<int, 3> code{};
  int left = static_cast<int>(pool.size());
  for (int& digit : code) {
    // The cap keeps the index inside the pool if the random value is 1 or the product rounds up to
    // left.
    const int pick =
        std::min(static_cast<int>(world.random01() * static_cast<float>(left)), left - 1);
    digit = pool[static_cast<std::size_t>(pick)];
    pool[static_cast<std::size_t>(pick)] = pool[static_cast<std::size_t>(left - 1)];
    --left;
  }
  return code;
}

namespace {

Sprite spriteOf(std::string_view name, std::string_view file, int order) {
  Sprite s;
  s.set.push_back({std::string(name), std::string(file)});
  s.order = order;
  return s;
}

// The tap names its target object and step as strings, so step must be an entry of
// ParentalGatePanel::stepTable().
GameObject& button(World& world, GameObject& panel, std::string name, std::string_view image,
                   std::string_view spriteName, std::string_view step, int arg, bool hasArg) {
  GameObject& o = world.createObject(std::move(name), &panel);
  o.sprite = spriteOf(spriteName, image, ParentalGatePanel::kButtonOrder);
  o.collider.emplace();
  o.button.emplace();
  o.button->tap = ButtonBinding{std::string(step), std::string(kGatePanelName), hasArg, arg};
  return o;
}

}  // namespace

ParentalGate::ParentalGate(World& world, GateMode mode) : world_(world), mode_(mode) {}

bool ParentalGate::applies(bool contentSetting) const {
  switch (mode_) {
    case GateMode::on:
      return true;
    case GateMode::off:
      return false;
    case GateMode::content:
      break;
  }
  return contentSetting;
}

bool ParentalGate::isOpen() const {
  return world_.find(kGatePanelName) != nullptr;
}

void ParentalGate::ask(std::string_view link) {
  if (isOpen()) return;
  build(link, true);
  world_.trace().event("gate", "shown");
}

void ParentalGate::open(std::string_view link) {
  UrlOpener* urls = Services::urls();
  if (urls == nullptr) return;
  StoreVisit visit(*urls, &world_.trace(), std::string(link));
  const StoreOutcome outcome = visit.begin();
  // The link has already been handed over here, even if another gate is up; in that case no second
  // panel is built.
  if (outcome == StoreOutcome::app || outcome == StoreOutcome::web || isOpen()) return;
  // The new panel starts in its asking mode with an empty prompt; follow moves it on to opening or
  // unreachable, which sets the words and lays it out again.
  build(link, false).follow(std::move(visit));
}

ParentalGatePanel& ParentalGate::build(std::string_view link, bool withKeys) {
  GameObject& root = world_.createObject(std::string(kGatePanelName));
  root.sprite = spriteOf("panel", "ui/panel.svg", ParentalGatePanel::kPanelOrder);
  root.sprite->sliced = true;

  // No picture of its own: the faded panel under everything else, taking every press.
  GameObject& veil = world_.createObject(std::string(kGateVeilName), &root);
  veil.sprite = spriteOf("panel", "ui/panel.svg", ParentalGatePanel::kVeilOrder);
  veil.sprite->sliced = true;
  veil.sprite->color.a = kVeilAlpha;
  veil.collider.emplace();

  GameObject& prompt = world_.createObject(std::string(kGatePromptName), &root);
  prompt.text.emplace();
  prompt.text->color = kInk;
  prompt.text->order = ParentalGatePanel::kLabelOrder;

  auto& panel = world_.attach<ParentalGatePanel>(root);
  panel.link = link;
  panel.veil = &veil;
  panel.prompt = &prompt;
  if (withKeys) {
    // Drawn only for a gate that asks, so a run without one draws nothing from the source.
    const std::array<int, 3> code = drawCode(world_);
    panel.code = code;
    // Digits run from 1 to 9, so digit - 1 indexes kWords: a code of 7, 2, 5 reads "seven, two,
    // five".
    prompt.text->text = std::string("Grown-ups, please tap\n") + std::string(kWords[code[0] - 1]) +
                        ", " + std::string(kWords[code[1] - 1]) + ", " +
                        std::string(kWords[code[2] - 1]);
    for (int d = 1; d <= 9; ++d) {
      GameObject& k = button(world_, root, std::string(kGateKeyPrefix) + std::to_string(d),
                             "ui/key.svg", "key", "key", d, true);
      k.text.emplace();
      k.text->text = std::to_string(d);
      k.text->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
      k.text->order = ParentalGatePanel::kLabelOrder;
      panel.keys[static_cast<std::size_t>(d - 1)] = &k;
    }
  }
  panel.closeButton = &button(world_, root, std::string(kGateCloseName), "ui/close.svg", "close",
                              "close", 0, false);
  // Has to come after the part pointers are set, since layout passes over null ones, as it does
  // for all nine keys when there is no keypad.
  panel.layout();
  // The panel gives this claim back when it leaves, or in onDisable if it is taken away
  // unanswered.
  world_.input().claimBack(true);
  return panel;
}

}  // namespace bw
