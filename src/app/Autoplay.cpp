#include "app/Autoplay.h"

#include <string>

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

// Scrapyard: let the interstitial shown at its start close by itself (5 s in, 3.5 s after the
// pad arrives), lower the hook, drive right over two pieces and left over the other three
// (the fifth piece ends the crane phase on its own), tap the loader button once its arrow
// shows, then the ending.
std::vector<InputAction> scrapyard() {
  std::vector<InputAction> plan{A::waitStep("scene1", "buttonsNormal"),
                                A::waitFor(3.6),
                                A::press("down"),
                                A::waitFor(0.4),
                                A::release("down"),
                                A::press("right"),
                                A::waitFor(3.2),
                                A::release("right"),
                                A::press("left"),
                                A::waitFor(9.6),
                                A::release("left"),
                                A::waitStep("scene1", "LoaderBtnTrue"),
                                A::waitFor(0.2),
                                A::tap("loaderBtn")};
  appendEnding(plan, "scene1");
  return plan;
}

// Drilling: tap the handle and then the lever once each hint shows, then hold the drill on the
// body until the smooth body is complete (the tool then sends the drill away), then the ending.
std::vector<InputAction> drilling() {
  std::vector<InputAction> plan{
      A::waitStep("scene3", "step"),         A::waitFor(0.2), A::tap("gol"),
      A::waitStep("scene3", "LiverBtnTrue"), A::waitFor(0.2), A::tap("liver1"),
      A::waitStep("scene3", "addDrag"),      A::waitFor(0.2), A::hold("drill", 5.5f, -0.5f, 10.0)};
  appendEnding(plan, "scene3");
  return plan;
}

// Cutting: once the hint shows over each piece, drag it onto the bowl's opening; then drag the
// lighter onto its spot in front of the bowl, then the ending.
std::vector<InputAction> cutting() {
  std::vector<InputAction> plan;
  for (const char* piece : {"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"}) {
    plan.push_back(A::waitStep("scene2", "addDrag1"));
    plan.push_back(A::waitFor(0.2));
    plan.push_back(A::drag(piece, -3.3f, 0.3f, 0.8));
  }
  plan.push_back(A::waitStep("scene2", "addDrag2"));
  plan.push_back(A::waitFor(0.2));
  plan.push_back(A::drag("lighter", -4.0f, -2.0f, 0.8));
  appendEnding(plan, "scene2");
  return plan;
}

// Where the player drags a piece: its name and the world point it is dropped at.
struct PiecePlace {
  const char* piece;
  float x;
  float y;
};

// Welding: once the hint shows over each frame piece on the rig, drag it onto its place (the
// first one is let go short once and goes back to the rig), then the front end onto its place,
// then the welder into the welding area twice, then the ending.
constexpr PiecePlace kFramePlaces[] = {
    {.piece = "w1", .x = -2.005f, .y = -2.46f},  {.piece = "w2", .x = 1.285f, .y = -2.46f},
    {.piece = "w3", .x = -3.65f, .y = -0.836f},  {.piece = "w4", .x = -0.36f, .y = -0.836f},
    {.piece = "w5", .x = 2.93f, .y = -0.836f},   {.piece = "w6", .x = -2.005f, .y = 0.788f},
    {.piece = "w7", .x = 1.285f, .y = 0.788f},   {.piece = "w8", .x = -2.005f, .y = -0.6f},
    {.piece = "w9", .x = 1.285f, .y = -0.6f},    {.piece = "w10", .x = -2.11f, .y = -1.94f},
    {.piece = "w11", .x = -2.005f, .y = 0.094f}, {.piece = "w12", .x = 1.285f, .y = 0.094f},
};

std::vector<InputAction> welding() {
  std::vector<InputAction> plan;
  bool first = true;
  for (const PiecePlace& p : kFramePlaces) {
    plan.push_back(A::waitStep("scene4", "addDrag1"));
    plan.push_back(A::waitFor(0.2));
    if (first) {
      first = false;
      plan.push_back(A::drag(p.piece, -5.0f, -1.0f, 0.6));  // short of its place
      plan.push_back(A::waitFor(0.3));
    }
    plan.push_back(A::drag(p.piece, p.x, p.y, 0.8));
  }
  plan.push_back(A::waitStep("scene4", "addDrag2"));
  plan.push_back(A::waitFor(0.2));
  plan.push_back(A::drag("w13", 3.58f, -1.55f, 0.8));
  for (const char* weld : {"welderDrag1", "welderDrag2"}) {
    plan.push_back(A::waitStep("scene4", weld));
    plan.push_back(A::waitFor(0.2));
    plan.push_back(A::drag("welder", 2.6f, -1.0f, 0.8));
  }
  appendEnding(plan, "scene4");
  return plan;
}

// Panel welding: tap the button once its hint shows; drag each panel onto its place on the
// frame at the work place, the first one let go short once (it goes back and the scene waits);
// then bring the welder into the weld area for each of the eight welds, then the ending.
std::vector<InputAction> panelWelding() {
  // The frame stands at (6.384, -0.6); these are its panel cells.
  constexpr PiecePlace kPlaces[] = {
      {.piece = "w1", .x = 4.669f, .y = -1.76f},  {.piece = "w2", .x = 6.384f, .y = -1.76f},
      {.piece = "w3", .x = 8.099f, .y = -1.76f},  {.piece = "w4", .x = 4.669f, .y = -0.225f},
      {.piece = "w5", .x = 6.384f, .y = -0.225f}, {.piece = "w6", .x = 8.099f, .y = -0.225f},
      {.piece = "w7", .x = 9.234f, .y = -1.15f},
  };
  std::vector<InputAction> plan{A::waitStep("scene5", "ButtonTrue"), A::waitFor(0.2),
                                A::tap("button1")};
  for (const PiecePlace& p : kPlaces) {
    plan.push_back(A::waitStep("scene5", "addDrag1"));
    plan.push_back(A::waitFor(0.2));
    if (p.piece == kPlaces[0].piece) {
      plan.push_back(A::drag(p.piece, 2.6f, -1.0f, 0.6));
      plan.push_back(A::waitFor(0.4));
    }
    plan.push_back(A::drag(p.piece, p.x, p.y, 0.8));
  }
  for (const char* step : {"welderDrag1", "welderDrag2", "welderDrag3", "welderDrag4",
                           "welderDrag5", "welderDrag6", "welderDrag7", "welderDrag8"}) {
    plan.push_back(A::waitStep("scene5", step));
    plan.push_back(A::waitFor(0.2));
    plan.push_back(A::drag("welder", 5.5f, -1.0f, 0.6));
  }
  appendEnding(plan, "scene5");
  return plan;
}

// Engine: drag each body part onto its place on the chassis deck (the first one is let go short
// once and goes back to the arm), then each engine part into its place in the bay, then the
// welder into the weld area for each of the six welds, then the ending once the ad has gone.
std::vector<InputAction> engine() {
  constexpr PiecePlace kBody[] = {
      {.piece = "w1", .x = -1.05f, .y = -0.63f}, {.piece = "w2", .x = 0.55f, .y = -0.63f},
      {.piece = "w3", .x = 2.15f, .y = -0.63f},  {.piece = "w4", .x = 3.75f, .y = -0.63f},
      {.piece = "w5", .x = -1.05f, .y = 0.37f},  {.piece = "w6", .x = 0.55f, .y = 0.37f},
      {.piece = "w7", .x = 2.15f, .y = 0.37f},   {.piece = "w8", .x = 3.75f, .y = 0.37f},
  };
  constexpr PiecePlace kEngine[] = {
      {.piece = "part1", .x = 1.35f, .y = -2.22f}, {.piece = "part2", .x = 1.35f, .y = -1.15f},
      {.piece = "part3", .x = 1.31f, .y = 0.1f},   {.piece = "part4", .x = -0.71f, .y = -1.15f},
      {.piece = "part5", .x = 1.31f, .y = 0.97f},
  };
  std::vector<InputAction> plan;
  for (const PiecePlace& p : kBody) {
    plan.push_back(A::waitStep("scene6", "addDrag1"));
    plan.push_back(A::waitFor(0.2));
    if (p.piece == kBody[0].piece) {
      plan.push_back(A::drag(p.piece, -1.0f, 2.5f, 0.6));  // above the bus: no snap
      plan.push_back(A::waitFor(0.4));
    }
    plan.push_back(A::drag(p.piece, p.x, p.y, 0.8));
  }
  for (const PiecePlace& p : kEngine) {
    plan.push_back(A::waitStep("scene6", "addDrag3"));
    plan.push_back(A::waitFor(0.2));
    plan.push_back(A::drag(p.piece, p.x, p.y, 0.8));
  }
  for (const char* step :
       {"welderDrag1", "welderDrag2", "welderDrag3", "welderDrag4", "welderDrag5", "welderDrag6"}) {
    plan.push_back(A::waitStep("scene6", step));
    plan.push_back(A::waitFor(0.2));
    plan.push_back(A::drag("welder", 1.3f, -1.0f, 0.6));
  }
  // The video ad (or the interstitial in its place) covers the screen for 5 s as the button
  // comes in; tap it once the ad has closed.
  plan.push_back(A::waitStep("scene6", "next1"));
  plan.push_back(A::waitFor(5.3));
  plan.push_back(A::tap("next"));
  return plan;
}

// Tyres: tap the tyre of colour `tyreColour` (1..3) on the rack once the hints show, drag each
// tyre that rolls in onto its wheel place on the bus (the first one let go short once: it goes
// back and the scene waits), then the ending, which comes after the worker has been round.
std::vector<InputAction> tyres(int tyreColour) {
  constexpr PiecePlace kWheels[] = {{.piece = "tyre1", .x = 2.2f, .y = -2.877f},
                                    {.piece = "tyre2", .x = 8.12f, .y = -2.877f}};
  std::vector<InputAction> plan{A::waitStep("scene8", "step"), A::waitFor(0.2),
                                A::tap("t" + std::to_string(tyreColour))};
  for (const PiecePlace& w : kWheels) {
    plan.push_back(A::waitStep("scene8", "addDrag1"));
    plan.push_back(A::waitFor(0.2));
    if (w.piece == kWheels[0].piece) {
      plan.push_back(A::drag(w.piece, 4.0f, -1.0f, 0.5));
      plan.push_back(A::waitFor(0.4));
    }
    plan.push_back(A::drag(w.piece, w.x, w.y, 0.8));
  }
  appendEnding(plan, "scene8");
  return plan;
}

// Paint: tap the paint button once its hint shows, then the chosen colour once the board has
// come in, then hold the spray gun over the bus (its mist blows left from the nozzle onto the
// body) until the paint is complete (the tool then lets the gun drop away), then the ending.
std::vector<InputAction> paint(int busColour) {
  std::vector<InputAction> plan{A::waitStep("scene7", "ButtonTrue1"),
                                A::waitFor(0.2),
                                A::tap("button"),
                                A::waitStep("scene7", "barButtonTrue"),
                                A::waitFor(0.3),
                                A::tap("rang" + std::to_string(busColour)),
                                A::waitStep("scene7", "addDrag"),
                                A::waitFor(0.2),
                                A::hold("spray", 0.8f, 0.3f, 10.0)};
  appendEnding(plan, "scene7");
  return plan;
}

// A 32-bit mix (the finaliser of MurmurHash3), so that near seeds start far apart.
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bU;
  h ^= h >> 13;
  h *= 0xc2b2ae35U;
  h ^= h >> 16;
  return h;
}

// Parts puzzle: once the pieces are armed, drag one bit of junk onto a place on the bus (it has
// no place of its own, so it goes back), then the nine parts onto their places in a fixed
// shuffled order; the scene moves on by itself 2 s after the ninth.
std::vector<InputAction> partsPuzzle() {
  // The bus board stands at (0, 1.9); these are its places "wNa".
  constexpr PiecePlace kShuffled[] = {
      {.piece = "w6", .x = 4.2f, .y = 2.75f},  {.piece = "w2", .x = 1.6f, .y = 1.95f},
      {.piece = "w9", .x = -4.15f, .y = 0.7f}, {.piece = "w4", .x = 3.85f, .y = 1.35f},
      {.piece = "w1", .x = -1.8f, .y = 0.6f},  {.piece = "w8", .x = 3.05f, .y = 2.4f},
      {.piece = "w3", .x = -0.65f, .y = 2.7f}, {.piece = "w7", .x = 0.55f, .y = 2.7f},
      {.piece = "w5", .x = 4.15f, .y = 0.65f},
  };
  std::vector<InputAction> plan{A::waitStep("mini2", "step"), A::waitFor(0.3),
                                A::drag("w12", -0.65f, 2.7f, 0.8), A::waitFor(0.3)};
  for (const PiecePlace& p : kShuffled) {
    plan.push_back(A::drag(p.piece, p.x, p.y, 0.8));
    plan.push_back(A::waitFor(0.3));
  }
  return plan;
}

// Road runner: tap OK once the popup has grown; the stones lie in the left lane the bus starts
// in, so steer into the right lane as soon as the lane buttons work and stay there. Once the end
// buttons work and the interstitial shown as they came in (3 s before) has closed by itself,
// go home to the menu.
std::vector<InputAction> roadRunner() {
  return {A::waitStep("race", "okTrue"),        A::waitFor(0.3), A::tap("ok"),
          A::waitStep("race", "LeftRightTrue"), A::waitFor(0.1), A::tap("right"),
          A::waitStep("bgScroll", "ssf"),       A::waitFor(2.3), A::tap("home")};
}

// Finale: watch the drive and the end buttons fly in; once they work, go home to the menu.
std::vector<InputAction> finale() {
  return {A::waitStep("scene9", "ssf"), A::waitFor(0.3), A::tap("home")};
}

}  // namespace

Autoplay::Autoplay(World& world, InputDriver& driver, std::uint32_t seed)
    : world_(world), driver_(driver), seed_(seed) {
  world_.addObserver(this);
}

Autoplay::~Autoplay() {
  world_.removeObserver(this);
}

// The seed picks where each colour's cycle starts; each round steps both cycles on by one, so
// two successive rounds never repeat a bus colour or a tyre colour.
PlayerChoices Autoplay::choicesFor(std::uint32_t seed, int round) {
  const std::uint32_t h = mix(seed);
  const auto r = static_cast<std::uint32_t>(round);
  return {.busColour = 1 + static_cast<int>((h % kBusColours + r) % kBusColours),
          .tyreColour = 1 + static_cast<int>(((h >> 8) % kTyreColours + r) % kTyreColours)};
}

std::optional<std::vector<InputAction>> Autoplay::planFor(int buildIndex, PlayerChoices choices) {
  const SceneEntry* entry = sceneEntry(buildIndex);
  if (entry == nullptr) return std::nullopt;
  switch (buildIndex) {
    case 0:
      return menu();
    case 1:
      return scrapyard();
    case 2:
      return cutting();
    case 3:
      return drilling();
    case 4:
      return welding();
    case 5:
      return panelWelding();
    case 6:
      return engine();
    case 8:
      return paint(choices.busColour);
    case 9:
      return tyres(choices.tyreColour);
    case 7:
      return partsPuzzle();
    case 10:
      return roadRunner();
    case 11:
      return finale();
    default:
      return std::nullopt;
  }
}

void Autoplay::sceneLoaded(int buildIndex) {
  if (stopped()) return;
  if (buildIndex == 1) ++round_;
  const auto plan = planFor(buildIndex, choicesFor(seed_, round_));
  if (!plan) {
    const SceneEntry* entry = sceneEntry(buildIndex);
    stop_ = "autoplay: the player does not know scene " + std::to_string(buildIndex) +
            (entry ? " (" + std::string(entry->title) + ")" : std::string()) + " yet; stopping";
    return;
  }
  for (const InputAction& a : *plan)
    driver_.append(a);
}

}  // namespace bw
