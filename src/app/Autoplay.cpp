#include "app/Autoplay.h"

#include "core/SceneTable.h"

namespace bw {
namespace {

using A = InputAction;

// The shared ending of a repair scene: wait for the "next" button to bounce in, tap it.
void appendEnding(std::vector<InputAction>& plan, std::string_view controller) {
  plan.push_back(A::waitStep(std::string(controller), "next1"));
  plan.push_back(A::waitFor(1.2));
  plan.push_back(A::tap("next"));
}

std::vector<InputAction> menu() {
  // Play only reacts once both buttons have arrived.
  return {A::waitStep("mainmenu", "step4"), A::waitFor(0.3), A::tap("play")};
}

std::vector<InputAction> repairScene(std::string_view controller) {
  std::vector<InputAction> plan;
  appendEnding(plan, controller);
  return plan;
}

std::vector<InputAction> endScreen() { return {A::waitFor(1.0), A::tap("home")}; }

}  // namespace

Autoplay::Autoplay(World& world, InputDriver& driver) : world_(world), driver_(driver) {
  world_.addObserver(this);
}

Autoplay::~Autoplay() { world_.removeObserver(this); }

std::optional<std::vector<InputAction>> Autoplay::planFor(int buildIndex) {
  const SceneEntry* entry = sceneEntry(buildIndex);
  if (entry == nullptr) return std::nullopt;
  switch (buildIndex) {
    case 0: return menu();
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9: return repairScene(entry->controller);
    case 7: return std::vector<InputAction>{};  // moves on by itself
    case 10:
    case 11: return endScreen();
    default: return std::nullopt;
  }
}

void Autoplay::sceneLoaded(int buildIndex) {
  if (stopped()) return;
  const auto plan = planFor(buildIndex);
  if (!plan) {
    const SceneEntry* entry = sceneEntry(buildIndex);
    stop_ = "autoplay: the player does not know scene " + std::to_string(buildIndex) +
            (entry ? " (" + std::string(entry->title) + ")" : std::string()) + " yet; stopping";
    return;
  }
  for (const InputAction& a : *plan) driver_.append(a);
}

}  // namespace bw
