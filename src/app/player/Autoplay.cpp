#include "app/player/Autoplay.h"

#include <map>
#include <memory>
#include <string>

#include "app/player/CloseCovers.h"
#include "app/player/CraneSweep.h"
#include "app/player/RoadSteering.h"
#include "core/ParentalGatePanel.h"
#include "core/SceneTable.h"

namespace bw {
namespace {

using A = InputAction;

// Builds a scene's plan. Waits for steps count the times a step has run since the scene loaded,
// so a plan taken up in a scene already part-played passes what has happened, and skips the
// actions before a step wait that is met already; every touch waits until its control is ready;
// a part already in its place is not dragged again.
class Plan {
public:
  explicit Plan(std::string_view controller) : controller_(controller) {}

  // Until the controller's step has run once more than this plan has waited for it so far.
  Plan& step(std::string_view name) { return stepOf(controller_, name); }
  Plan& stepOf(std::string_view cls, std::string_view name) {
    int& n = seen_[std::string(cls) + "." + std::string(name)];
    actions_.push_back(A::waitRan(std::string(cls), std::string(name), ++n));
    return *this;
  }
  Plan& tap(std::string object) {
    actions_.push_back(A::waitReady(object));
    actions_.push_back(A::tap(std::move(object)));
    return *this;
  }
  // Press and keep the pointer down for that much game time.
  Plan& press(const std::string& object, double seconds) {
    actions_.push_back(A::waitReady(object));
    actions_.push_back(A::press(object));
    actions_.push_back(A::waitTime(seconds));
    actions_.push_back(A::release(object));
    return *this;
  }
  // Drag `piece` so it stands at (x, y), unless it already stands at (placeX, placeY) for good.
  Plan& drag(const std::string& piece, float x, float y, double seconds, float placeX,
             float placeY) {
    actions_.push_back(A::waitReadyUnlessPlaced(piece, placeX, placeY));
    actions_.push_back(byClock(A::drag(piece, x, y, seconds)));
    return *this;
  }
  Plan& place(const std::string& piece, float x, float y, double seconds = 0.8) {
    return drag(piece, x, y, seconds, x, y);
  }
  // A tool that is not placed: brought to (x, y) whenever it is ready.
  Plan& bring(const std::string& tool, float x, float y, double seconds) {
    actions_.push_back(A::waitReady(tool));
    actions_.push_back(byClock(A::drag(tool, x, y, seconds)));
    return *this;
  }
  // Hold `tool` at (x, y) until the controller's step `until` runs.
  Plan& holdUntil(const std::string& tool, float x, float y, std::string_view until) {
    actions_.push_back(A::waitReady(tool));
    actions_.push_back(A::holdUntil(tool, x, y, std::string(controller_), std::string(until)));
    return *this;
  }
  // A part decided as it goes, from what the scene shows.
  Plan& live(std::shared_ptr<LivePlan> plan) {
    actions_.push_back(A::livePlan(std::move(plan)));
    return *this;
  }
  // The shared ending of a repair scene: once the "next" button has bounced in, tap it.
  Plan& ending() { return step("next1").tap("next"); }

  // Each step wait and readiness wait learns where the next step wait is, so that a group of
  // actions the scene has passed already can be skipped.
  std::vector<InputAction> done() {
    int gate = 0;  // the next step wait after i, 0 when there is none
    for (int i = static_cast<int>(actions_.size()) - 1; i >= 0; --i) {
      InputAction& act = actions_[static_cast<std::size_t>(i)];
      if (act.kind == InputAction::Kind::waitRan || act.kind == InputAction::Kind::waitReady) {
        act.nextGate = gate > 0 ? gate - i : 0;
      }
      if (act.kind == InputAction::Kind::waitRan) gate = i;
    }
    return std::move(actions_);
  }

private:
  static InputAction byClock(InputAction a) {
    a.byClock = true;
    return a;
  }
  std::string controller_;
  std::map<std::string, int> seen_;
  std::vector<InputAction> actions_;
};

std::vector<InputAction> menu() {
  return Plan("mainmenu").step("step4").tap("play").done();
}

// Scrapyard: once the pad works (and, with --ads on, the interstitial's card has closed), lower
// the hook onto the piece under it, drive right over three pieces and left to the last one (the
// fifth piece ends the crane phase on its own); in a scene already part-played those drives may
// miss pieces, which the crane then fetches one by one from where they lie. Then tap the loader
// button once its arrow shows, then the ending.
std::vector<InputAction> scrapyard() {
  return Plan("scene1")
      .step("buttonsNormal")
      .press("down", 0.4)
      .press("right", 6.4)
      .press("left", 8.0)
      .live(std::make_shared<CraneSweep>())
      .step("LoaderBtnTrue")
      .tap("loaderBtn")
      .ending()
      .done();
}

// Drilling: tap the handle and then the lever once each hint shows, then hold the drill on the
// body until the smooth body is complete (the tool then sends the drill away), then the ending.
std::vector<InputAction> drilling() {
  return Plan("scene3")
      .step("step")
      .tap("gol")
      .step("LiverBtnTrue")
      .tap("liver1")
      .step("addDrag")
      .holdUntil("drill", 5.5f, -0.5f, "drillOut")
      .ending()
      .done();
}

// Cutting: once the hint shows over each piece, drag it onto the bowl's opening; then drag the
// lighter onto its spot in front of the bowl, then the ending.
std::vector<InputAction> cutting() {
  Plan plan("scene2");
  for (const char* piece : {"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"})
    plan.step("addDrag1").place(piece, -3.3f, 0.3f);
  return plan.step("addDrag2").place("lighter", -4.0f, -2.0f).ending().done();
}

// Where the player drags a piece: its name and the world point it is dropped at.
struct PiecePlace {
  const char* piece;
  float x;
  float y;
};

// The first piece of a placing scene is let go short once (it goes back), then placed.
void placeFirstShort(Plan& plan, const PiecePlace& p, float shortX, float shortY) {
  plan.drag(p.piece, shortX, shortY, 0.6, p.x, p.y).place(p.piece, p.x, p.y);
}

// Welding: once the hint shows over each frame piece on the rig, drag it onto its place in the
// frame (the first one is let go short once and goes back to the rig), then the front end onto
// its place, then the welder into the welding area twice, then the ending.
constexpr PiecePlace kFramePlaces[] = {
    {.piece = "w1", .x = 1.3614f, .y = -1.1182f},  {.piece = "w2", .x = -1.9836f, .y = -0.6982f},
    {.piece = "w3", .x = -3.2986f, .y = 0.3668f},  {.piece = "w4", .x = -0.7186f, .y = 0.6018f},
    {.piece = "w5", .x = 1.9054f, .y = 0.6018f},   {.piece = "w6", .x = 3.1518f, .y = 0.6018f},
    {.piece = "w7", .x = -2.0086f, .y = 2.0868f},  {.piece = "w8", .x = 1.2164f, .y = 2.3218f},
    {.piece = "w9", .x = -2.0084f, .y = 0.6818f},  {.piece = "w10", .x = 0.5664f, .y = 0.6818f},
    {.piece = "w11", .x = -1.9986f, .y = 1.5018f}, {.piece = "w12", .x = 0.5598f, .y = 1.5018f},
};

std::vector<InputAction> welding() {
  Plan plan("scene4");
  for (const PiecePlace& p : kFramePlaces) {
    plan.step("addDrag1");
    if (&p == &kFramePlaces[0]) {
      placeFirstShort(plan, p, -5.0f, -1.0f);
    } else {
      plan.place(p.piece, p.x, p.y);
    }
  }
  plan.step("addDrag2").place("w13", 4.3414f, 0.6018f);
  for (const char* weld : {"welderDrag1", "welderDrag2"})
    plan.step(weld).bring("welder", 2.6f, -1.0f, 0.8);
  return plan.ending().done();
}

// Panel welding: tap the button once its hint shows; drag each panel onto its place on the
// frame at the work place, the first one let go short once (it goes back and the scene waits);
// then bring the welder into the weld area for each of the eight welds, then the ending.
std::vector<InputAction> panelWelding() {
  // The frame stands at (6.384, -0.6); these are the panels' places on it, rear to front.
  constexpr PiecePlace kPlaces[] = {
      {.piece = "w1", .x = 1.92f, .y = -0.644f},  {.piece = "w2", .x = 3.312f, .y = -0.644f},
      {.piece = "w3", .x = 4.544f, .y = -0.644f}, {.piece = "w4", .x = 5.872f, .y = -0.644f},
      {.piece = "w5", .x = 7.216f, .y = -0.644f}, {.piece = "w6", .x = 8.256f, .y = -0.108f},
      {.piece = "w7", .x = 9.44f, .y = -0.908f},
  };
  Plan plan("scene5");
  plan.step("ButtonTrue").tap("button1");
  for (const PiecePlace& p : kPlaces) {
    plan.step("addDrag1");
    if (&p == &kPlaces[0]) {
      placeFirstShort(plan, p, 1.2f, -0.9f);
    } else {
      plan.place(p.piece, p.x, p.y);
    }
  }
  for (const char* step : {"welderDrag1", "welderDrag2", "welderDrag3", "welderDrag4",
                           "welderDrag5", "welderDrag6", "welderDrag7", "welderDrag8"}) {
    plan.step(step).bring("welder", 5.5f, -1.0f, 0.6);
  }
  return plan.ending().done();
}

// Engine: drag each body section onto its place on the bus (the first one is let go short once
// and goes back to the arm), then each engine part into its place in the bay, then the welder
// into the weld area for each of the six welds, then the ending once "next" can be touched
// (with --ads on, once the card of the video ad shown as it comes in has closed).
std::vector<InputAction> engine() {
  constexpr PiecePlace kBody[] = {
      {.piece = "w1", .x = -0.5458f, .y = -0.6545f}, {.piece = "w2", .x = 1.243f, .y = -0.6545f},
      {.piece = "w3", .x = 3.3558f, .y = -0.6545f},  {.piece = "w4", .x = 5.536f, .y = -0.506f},
      {.piece = "w5", .x = -0.5525f, .y = 0.979f},   {.piece = "w6", .x = 1.108f, .y = 0.9115f},
      {.piece = "w7", .x = 2.701f, .y = 0.9115f},    {.piece = "w8", .x = 4.375f, .y = 0.979f},
  };
  // Their places in the bay, which stands grown to its full size while they are fitted.
  constexpr PiecePlace kEngine[] = {
      {.piece = "part1", .x = 1.55f, .y = -1.42f}, {.piece = "part2", .x = 1.55f, .y = -0.35f},
      {.piece = "part3", .x = 1.51f, .y = 0.9f},   {.piece = "part4", .x = -0.51f, .y = -0.35f},
      {.piece = "part5", .x = 1.51f, .y = 1.77f},
  };
  Plan plan("scene6");
  for (const PiecePlace& p : kBody) {
    plan.step("addDrag1");
    if (&p == &kBody[0]) {
      placeFirstShort(plan, p, -1.0f, 2.5f);  // above the bus's rear: no snap
    } else {
      plan.place(p.piece, p.x, p.y);
    }
  }
  for (const PiecePlace& p : kEngine)
    plan.step("addDrag3").place(p.piece, p.x, p.y);
  for (const char* step :
       {"welderDrag1", "welderDrag2", "welderDrag3", "welderDrag4", "welderDrag5", "welderDrag6"}) {
    plan.step(step).bring("welder", 1.3f, -1.0f, 0.6);
  }
  return plan.ending().done();
}

// Tyres: tap the tyre of colour `tyreColour` (1..3) on the rack once the hints show, drag each
// tyre that rolls in onto its wheel place on the bus (the first one let go short once: it goes
// back and the scene waits), then the ending, which comes after the worker has been round.
std::vector<InputAction> tyres(int tyreColour) {
  constexpr PiecePlace kWheels[] = {{.piece = "tyre1", .x = 6.1f, .y = -2.877f},
                                    {.piece = "tyre2", .x = 0.18f, .y = -2.877f}};
  Plan plan("scene8");
  plan.step("step").tap("t" + std::to_string(tyreColour));
  for (const PiecePlace& w : kWheels) {
    plan.step("addDrag1");
    if (&w == &kWheels[0]) {
      placeFirstShort(plan, w, 4.0f, -1.0f);
    } else {
      plan.place(w.piece, w.x, w.y);
    }
  }
  return plan.ending().done();
}

// Paint: tap the paint button once its hint shows, then the chosen colour once the board has
// come in, then hold the spray gun over the bus (its mist blows left from the nozzle onto the
// body) until the paint is complete (the tool then lets the gun drop away), then the ending.
std::vector<InputAction> paint(int busColour) {
  return Plan("scene7")
      .step("ButtonTrue1")
      .tap("button")
      .step("barButtonTrue")
      .tap("rang" + std::to_string(busColour))
      .step("addDrag")
      .holdUntil("spray", 0.8f, 0.3f, "sprayOut")
      .ending()
      .done();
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
  // The bus stands on the board at (0, 1.6) at 1.7 times its size; these are its places "wNa".
  constexpr PiecePlace kShuffled[] = {
      {.piece = "w7", .x = 3.4f, .y = 3.096f},    {.piece = "w1", .x = 1.496f, .y = 1.719f},
      {.piece = "w9", .x = -4.692f, .y = 0.087f}, {.piece = "w6", .x = 4.624f, .y = 1.158f},
      {.piece = "w2", .x = -3.893f, .y = 2.756f}, {.piece = "w5", .x = 2.686f, .y = 2.756f},
      {.piece = "w3", .x = -2.567f, .y = 2.756f}, {.piece = "w4", .x = -1.241f, .y = 2.756f},
      {.piece = "w8", .x = 4.624f, .y = 0.087f},
  };
  Plan plan("mini2");
  plan.step("step").bring("w12", -2.567f, 2.756f, 0.8);
  for (const PiecePlace& p : kShuffled)
    plan.place(p.piece, p.x, p.y);
  return plan.done();
}

// What someone else may have left open over a scene's screen, by its close button: the grown-ups'
// gate (any store or rate button opens it) and, on the menu, the privacy panel and the exit
// dialog (left by "stay in the game").
std::vector<std::string> coversOf(int buildIndex) {
  std::vector<std::string> close{std::string(kGateCloseName)};
  if (buildIndex == 0) close.insert(close.end(), {"CloseBtns", "popNo"});
  return close;
}

// Road runner: decided frame by frame from what the scene shows (RoadSteering).
std::vector<InputAction> roadRunner() {
  return {A::livePlan(std::make_shared<RoadSteering>())};
}

// Finale: watch the drive and the end buttons fly in; once they work, go home to the menu.
std::vector<InputAction> finale() {
  return Plan("scene9").step("ssf").tap("home").done();
}

}  // namespace

Autoplay::Autoplay(World& world, InputDriver& driver, std::uint32_t seed)
    : world_(world), driver_(driver), seed_(seed) {
  world_.addObserver(this);
  driver_.setSource(this);
  // Whatever the driver holds already (an input script) plays first.
  owns_ = driver_.done();
}

Autoplay::~Autoplay() {
  driver_.setSource(nullptr);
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
  // The rest of the last scene's plan is of no use now; a script still running goes on.
  if (owns_) driver_.dropPending();
  pending_ = true;
}

// Once the driver has nothing left to do: the plan of the scene that is loaded, from where that
// scene is (a script may have played part of it).
void Autoplay::refill(InputDriver& driver) {
  if (stopped()) return;
  if (!owns_) {
    owns_ = true;
    pending_ = true;
    driver.setSourceName("autoplay");
  }
  if (!pending_) return;
  pending_ = false;
  // A script that ended with the pointer down, or a load in the middle of a drag, leaves it
  // down: let it go where it is first.
  if (driver.pointerDown()) {
    const Vec2 at = world_.input().position();
    driver.append(InputAction::upAt(at.x, at.y));
  }
  const int scene = world_.loadedScene();
  const auto plan = planFor(scene, choicesFor(seed_, round_));
  if (!plan) {
    const SceneEntry* entry = sceneEntry(scene);
    stop_ = "autoplay: the player does not know scene " + std::to_string(scene) +
            (entry ? " (" + std::string(entry->title) + ")" : std::string()) + " yet; stopping";
    return;
  }
  // What covers the screen is closed first; in a scene played from its start nothing does.
  driver.append(InputAction::livePlan(std::make_shared<CloseCovers>(coversOf(scene))));
  for (const InputAction& a : *plan)
    driver.append(a);
}

}  // namespace bw
