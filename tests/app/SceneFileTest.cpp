/*
 * Feeds scene files to a SceneLibrary as YAML text and checks what comes out: a message for a file
 * it refuses, or objects in a World for one it accepts. A text is loaded under a scene number
 * first; the World then gets the library as its scene provider and boots that number, which builds
 * the objects the tests look up by name. Names that code looks up but a file lacks are no load
 * error and are asked for separately. The last two tests do the same with the shipped scenes,
 * checking their names and then playing them for layout.
 */
#include <gtest/gtest.h>

#include "app/check/LayoutCheck.h"
#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "core/GameManager.h"
#include "effects/CollisionScript.h"
#include "effects/MotionEffects.h"
#include "effects/RotateAxix.h"
#include "effects/TimeHandler.h"
#include "engine/World.h"
#include "support/CodeScene.h"
#include "support/SceneIndexes.h"

namespace bw {
namespace {

// Member order matters: the library is constructed from the registry and the assets, so both are
// declared before it and are destroyed after it.
class SceneFileTest : public ::testing::Test {
protected:
  // The behaviour classes are registered in the constructor body, after the library exists but
  // before a test body can load anything, so class names in the first text already resolve.
  SceneFileTest() : assets(BW_SOURCE_ASSETS), library(registry, assets) {
    registerGameBehaviours(registry);
  }
  // Gives nullopt when the text is accepted, otherwise the error line. The fixed name is the one
  // the expected messages begin with, and the index is what a 'scene' key in the text is compared
  // with.
  std::optional<std::string> load(int index, const std::string& text) {
    return library.loadText(index, "fixture.yaml", text);
  }
  BehaviourRegistry registry;
  DirectoryAssets assets;
  SceneLibrary library;
};

// The text has to end inside the objects list, at two spaces of indent and with a newline, because
// another test appends more objects to it. The button leaves out ownSound and the tween mixes the
// case of its keys on purpose; both are checked after the build.
constexpr const char* kGood = R"(controller: scene1
objects:
  - name: Main Camera
    position: [0, 0, -10]
    camera: {halfHeight: 5}
  - name: scene1
    behaviours:
      - class: scene1
  - name: next
    position: [14, 0]
    sprite: {image: ui/next.svg, size: [2, 2]}
    collider: {size: [2, 2]}
    button: {tap: play}
    tweens:
      - {kind: scale, x: 1.1, y: 1.1, time: 0.5, easeType: easeInOutSine, LoopType: pingPong}
  - name: clapsound
    audio: {clip: clapsound.ogg}
  - name: Line1
    particles: {count: 10}
)";

TEST_F(SceneFileTest, AGoodFileLoadsAndBuilds) {
  ASSERT_EQ(load(1, kGood), std::nullopt);
  World world;
  // The provider must be set before boot, since boot(1) builds the scene that was loaded under
  // number 1.
  world.setSceneProvider(&library);
  ASSERT_TRUE(world.boot(1));
  GameObject* next = world.find("next");
  ASSERT_NE(next, nullptr);
  EXPECT_FLOAT_EQ(next->localPosition().x, 14.0f);
  EXPECT_EQ(next->button->tap.step, "play");
  EXPECT_FALSE(next->button->ownSound);  // unless the file says so, a button answers a press
  EXPECT_EQ(world.tweens().size(), 1u);  // the content tween, keys matched without case
  ASSERT_NE(world.controllerObject(), nullptr);
  EXPECT_EQ(world.controllerObject()->name(), "scene1");
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithOneLineNamingFileAndLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"syntax", "controller: scene1\nobjects: [\n  - name: x\n",
       "fixture.yaml:3: illegal block entry"},
      {"unknown top key", "controller: scene1\nobject: []\n",
       "fixture.yaml:2: unknown key 'object' in the scene"},
      {"unknown object key", "controller: c\nobjects:\n  - name: c\n    colour: [1, 1, 1]\n",
       "fixture.yaml:4: unknown key 'colour' in object 'c'"},
      {"wrong type", "controller: c\nobjects:\n  - name: c\n    position: [1, up]\n",
       "fixture.yaml:4: 'position' must be a number"},
      {"wrong shape", "controller: c\nobjects:\n  - name: c\n    position: [1]\n",
       "fixture.yaml:4: 'position' must be a list of 2 to 3 numbers"},
      {"unknown behaviour",
       "controller: c\nobjects:\n  - name: c\n    behaviours:\n      - class: Nope\n",
       "fixture.yaml:5: unknown behaviour class 'Nope'"},
      {"unknown field",
       "controller: c\nobjects:\n  - name: c\n    behaviours:\n      - {class: scene1, speed: 2}\n",
       "fixture.yaml:5: 'scene1' has no field 'speed'"},
      {"unknown step",
       "controller: c\nobjects:\n  - name: c\n    behaviours:\n      - class: scene1\n"
       "  - name: b\n    button: {tap: plya}\n",
       "fixture.yaml:7: button of 'b' runs step 'plya', which no behaviour of 'c' has"},
      {"ownSound that is no yes or no",
       "controller: c\nobjects:\n  - name: c\n    behaviours:\n      - class: scene1\n"
       "  - name: b\n    button: {tap: play, ownSound: loud}\n",
       "fixture.yaml:7: 'ownSound' must be true or false"},
      {"argument where the step takes none",
       "controller: c\nobjects:\n  - name: c\n    behaviours:\n      - class: scene1\n"
       "  - name: b\n    button: {tap: {step: play, arg: 2}}\n",
       "fixture.yaml:7: step 'play' of 'scene1' takes no argument"},
      {"duplicate name a step needs",
       "controller: c\nobjects:\n  - name: c\n    behaviours:\n      - class: scene1\n"
       "  - name: next\n  - name: next\n",
       "fixture.yaml:7: duplicate object name 'next', which the scene's steps look up by name"},
      {"controller missing", "controller: nobody\nobjects:\n  - name: c\n",
       "fixture.yaml:1: 'controller' names 'nobody', which is not an object"},
      {"unknown ease",
       "controller: c\nobjects:\n  - name: c\n    tweens:\n      - {kind: move, easetype: "
       "wobbly}\n",
       "fixture.yaml:5: unknown ease 'wobbly'"},
      {"wrong scene number", "scene: 3\ncontroller: c\nobjects: []\n",
       "fixture.yaml:1: 'scene' says 3 but this file is scene 1"},
      {"not a map", "- just\n- a list\n", "fixture.yaml:1: a scene file must be a map of keys"},
      {"mesh without vertices",
       "controller: c\nobjects:\n  - name: c\n    mesh: {subMeshes: [[0, 1, 2]]}\n",
       "fixture.yaml:4: object 'c' mesh needs 'vertices'"},
      {"a normal short",
       "controller: c\nobjects:\n  - name: c\n    mesh:\n      vertices: [[0, 0, 0], [1, 0, 0]]\n"
       "      normals: [[0, 0, 1]]\n      subMeshes: [[0, 1, 1]]\n",
       "fixture.yaml:6: 'normals' must hold one normal per vertex (2), not 1"},
      {"a broken triangle",
       "controller: c\nobjects:\n  - name: c\n    mesh:\n      vertices: [[0, 0, 0], [1, 0, 0]]\n"
       "      subMeshes: [[0, 1, 1], [0, 1]]\n",
       "fixture.yaml:6: a sub-mesh must be a list of whole triangles (three indices each)"},
      {"an index past the vertices",
       "controller: c\nobjects:\n  - name: c\n    mesh:\n      vertices: [[0, 0, 0], [1, 0, 0]]\n"
       "      subMeshes: [[0, 1, 2]]\n",
       "fixture.yaml:6: triangle index 2 is not a vertex (there are 2)"},
      {"a vertex of two numbers",
       "controller: c\nobjects:\n  - name: c\n    mesh:\n      vertices: [[0, 0]]\n"
       "      subMeshes: [[0, 0, 0]]\n",
       "fixture.yaml:5: a point of 'vertices' must be a list of 3 numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A text that is wrongly accepted shows up as "(accepted)" against the expected message, and
    // the loop goes on to the remaining cases.
    EXPECT_EQ(load(1, c.text).value_or("(accepted)"), c.expected);
  }
}

// Every motion behaviour placed by a scene file, with its settable fields, and a mesh.
constexpr const char* kMotion = R"(controller: c
objects:
  - name: Main Camera
    position: [0, 0, -10]
    camera: {halfHeight: 5}
  - name: c
  - name: fan
    behaviours: [{class: LoopRotate}]
  - name: gear
    behaviours: [{class: Rotation}]
  - name: cloud
    behaviours:
      - {class: ScrollScript, speed: [0.5, 2], direction: [1, -1]}
  - name: wheel
    collider: {size: [2, 2]}
    behaviours: [{class: RotateAxix, baseAngle: 12}]
  - name: wall
    position: [6, 0]
    collider: {size: [2, 2], trigger: true}
    behaviours: [{class: CollisionScript}]
  - name: clock
    behaviours: [{class: TimeHandler, f_Munites: 2, f_Miliseconds: 250}]
  - name: dome
    mesh:
      vertices: [[0, 0, 0], [1, 0, 0], [0, 1, 0]]
      normals: [[0, 0, -1], [0, 0, -1], [0, 0, -1]]
      subMeshes: [[0, 1, 2]]
      collider: true
    behaviours: [{class: ReverseNormals}]
)";

TEST_F(SceneFileTest, MotionBehavioursAndAMeshArePlacedBySceneFiles) {
  ASSERT_EQ(load(1, kMotion), std::nullopt);
  World world;
  world.setSceneProvider(&library);
  ASSERT_TRUE(world.boot(1));
  // The behaviours need frames to act: the checks below on the cloud's position, the fan's tween,
  // the gear's angle and the dome's mesh look at what they did, while the field checks look at
  // what the file set.
  test::runFrames(world, 2);
  for (const char* n : {"cloud", "clock", "wheel", "wall", "fan", "gear", "dome"})
    ASSERT_NE(world.find(n), nullptr) << n;
  const auto* drift = world.find("cloud")->get<ScrollScript>();
  ASSERT_NE(drift, nullptr);
  EXPECT_EQ(drift->speed, (Vec2{0.5f, 2}));
  EXPECT_EQ(drift->direction, (Vec2{1, -1}));
  // The cloud has no position in the file and a direction of 1 along x, so a positive x shows that
  // it has drifted. The distance is left open.
  EXPECT_GT(world.find("cloud")->worldPosition().x, 0.0f);
  const auto* clock = world.find("clock")->get<TimeHandler>();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->f_Seconds, 50.0f);  // the default stands where the file says nothing
  EXPECT_EQ(clock->f_Munites, 2.0f);
  EXPECT_EQ(clock->f_Miliseconds, 250.0f);
  EXPECT_EQ(world.find("wheel")->get<RotateAxix>()->baseAngle, 12.0f);
  EXPECT_NE(world.find("wall")->get<CollisionScript>(), nullptr);
  // The fan's turning is a tween owned by the world, so it is looked for there and not in the
  // object's angle.
  EXPECT_TRUE(world.tweens().hasRunning(*world.find("fan"), TweenKind::Rotate));
  // Two frames have run but just one turning step shows: 20 / 60 of a degree taken from 5, which
  // leaves about 4.667.
  EXPECT_FLOAT_EQ(world.find("gear")->localEuler().z, 5.0f - 20.0f / 60.0f);
  const GameObject& dome = *world.find("dome");
  ASSERT_TRUE(dome.mesh && dome.meshCollider);
  // Turning a mesh inside out takes two changes that must agree: each normal is negated, (0, 0,
  // -1) to (0, 0, 1), and the first two indices of the triangle are swapped, {0, 1, 2} to {1, 0,
  // 2}, which reverses its winding. The vertices stay as they were.
  const Mesh turned{.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                    .normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                    .subMeshes = {{1, 0, 2}}};
  EXPECT_EQ(*dome.mesh, turned);
  // The collider keeps a mesh of its own, which must be turned along with the drawn one or touches
  // would meet the old faces.
  EXPECT_EQ(dome.meshCollider->mesh, turned);
}

// Two objects called 'rock' pass because no step looks that name up. The same doubling of 'next'
// is refused in the bad file cases, since a lookup by name could not tell the two apart.
TEST_F(SceneFileTest, DuplicateNamesTheCodeDoesNotUseAreAllowed) {
  EXPECT_EQ(load(1, std::string(kGood) + "  - name: rock\n  - name: rock\n"), std::nullopt);
}

TEST_F(SceneFileTest, ContentCheckListsNamesTheCodeUsesThatTheFileLacks) {
  // A file with every name the welding scene's code (and the tools it attaches) looks up but two.
  std::string text =
      "controller: scene4\nobjects:\n  - name: scene4\n    behaviours:\n      - class: scene4\n";
  // The names come from the registry, so the text keeps up when the code starts to use another
  // one. 'scene4' is skipped because the text already holds it, and 'welder' and 'Line1' are the
  // two left out.
  for (std::string_view name : registry.namesUsedFrom("scene4")) {
    if (name != "scene4" && name != "welder" && name != "Line1")
      text += "  - name: " + std::string(name) + "\n";
  }
  // The load succeeds although two names are absent: only missingNames reports them, so a caller
  // that wants complete scenes has to ask for it after loading.
  ASSERT_EQ(load(4, text), std::nullopt);
  // The comparison includes the order, so 'welder' has to be reported before 'Line1'.
  EXPECT_EQ(library.missingNames(4), (std::vector<std::string>{"welder", "Line1"}));
}

TEST(SceneFiles, EveryShippedSceneLoadsAndHoldsEveryNameItsCodeUses) {
  BehaviourRegistry registry;
  registerGameBehaviours(registry);
  DirectoryAssets assets(BW_SOURCE_ASSETS);
  SceneLibrary library(registry, assets);
  // The names can be checked only once the files have loaded, so one bad file ends the test here
  // with its error line.
  ASSERT_EQ(library.loadAll(), std::nullopt);
  for (const int i : test::sceneIndexes()) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(library.missingNames(i).empty());
  }
}

// What the child must touch is big enough and what the child works in is in view, in every
// shipped scene as the built-in player plays it through.
TEST(SceneFiles, EveryShippedScenePassesTheLayoutCheck) {
  BehaviourRegistry registry;
  registerGameBehaviours(registry);
  DirectoryAssets assets(BW_SOURCE_ASSETS);
  SceneLibrary library(registry, assets);
  ASSERT_EQ(library.loadAll(), std::nullopt);
  for (const int i : test::sceneIndexes()) {
    SCOPED_TRACE(i);
    // The reset is a static call, so this state belongs to no single World. Without it, what one
    // scene's play leaves behind could carry over into the next and make the result depend on the
    // order of scenes.
    GameManager::resetForTests();
    const LayoutResult r = LayoutCheck::play(library, i);
    // Comparing with an empty list, not asking for empty(), makes a failure print the findings
    // themselves.
    EXPECT_EQ(r.findings, std::vector<std::string>{});
    EXPECT_EQ(r.note, "") << "the player must take the scene to its next load to check it all";
  }
}

}  // namespace
}  // namespace bw
