// Scene files written to bring the game down: aliases, nesting, numbers, bytes and keys that
// the loader must refuse with one line rather than crash, hang or fill the memory.
#include <gtest/gtest.h>

#include <string>

#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "app/scenefile/SceneLimits.h"
#include "app/scenefile/SceneTextCheck.h"
#include "engine/QuotedText.h"

namespace bw {
namespace {

// Loads scene text through a real library, with the game's own behaviour classes registered and
// the shipped assets behind it. Members are built in the order declared, so registry and assets
// must stay above library, whose constructor takes both.
class HostileSceneFileTest : public ::testing::Test {
protected:
  HostileSceneFileTest() : assets(BW_SOURCE_ASSETS), library(registry, assets) {
    registerGameBehaviours(registry);
  }
  // loadText returns an error line, or nothing when the text loads; "(accepted)" then shows in a
  // failed comparison that the file was taken. The file name given here is what the expected lines
  // begin with.
  std::string load(const std::string& text) {
    return library.loadText(1, "fixture.yaml", text).value_or("(accepted)");
  }
  BehaviourRegistry registry;
  DirectoryAssets assets;
  SceneLibrary library;
};

// A file of one object "c" (the controller) with `extra` as more of its keys.
std::string withObject(const std::string& extra) {
  return "controller: c\nobjects:\n  - name: c\n" + extra;
}

TEST_F(HostileSceneFileTest, BadValuesAreRefusedWithOneLineNamingTheLine) {
  struct Case {
    const char* what;
    // Bad bytes come in two ways. A doubled backslash in the C++ literal leaves a YAML escape in
    // the text, which becomes the byte only when parsed; other cases hold the raw byte itself. A
    // raw NUL needs the explicit length, 16 in the first such case, or the string would end before
    // it.
    std::string text;
    // The message shows a control character escaped again, which keeps the error on one line: a
    // newline in a name comes back as a backslash and an n.
    std::string expected;
  } cases[] = {
      // Numbers that are no number or absurdly big.
      {"NaN position", withObject("    position: [.nan, 0]\n"),
       "fixture.yaml:4: 'position' must be a number from -10000 to 10000, not '.nan'"},
      {"infinite position", withObject("    position: [0, -.inf]\n"),
       "fixture.yaml:4: 'position' must be a number from -10000 to 10000, not '-.inf'"},
      {"absurd position", withObject("    position: [1e30, 0]\n"),
       "fixture.yaml:4: 'position' must be a number from -10000 to 10000, not '1e30'"},
      {"NaN camera", withObject("    camera: {halfHeight: .NaN}\n"),
       "fixture.yaml:4: 'halfHeight' must be a number from 0 to 1000, not '.NaN'"},
      {"absurd scale", withObject("    scale: 1e20\n"),
       "fixture.yaml:4: 'scale' must be a number from -100 to 100, not '1e20'"},
      {"infinite sprite size", withObject("    sprite: {image: ui/next.svg, size: [.inf, 1]}\n"),
       "fixture.yaml:4: 'size' must be a number from -1000 to 1000, not '.inf'"},
      {"NaN collider size", withObject("    collider: {size: [1, .nan]}\n"),
       "fixture.yaml:4: 'size' must be a number from -1000 to 1000, not '.nan'"},
      {"NaN rotation", withObject("    rotation: .nan\n"),
       "fixture.yaml:4: 'rotation' must be a number from -3600 to 3600, not '.nan'"},
      {"endless tween time", withObject("    tweens: [{kind: move, x: 1, time: .inf}]\n"),
       "fixture.yaml:4: 'time' must be a number from 0 to 3600, not '.inf'"},
      {"negative tween delay", withObject("    tweens: [{kind: move, x: 1, delay: -1}]\n"),
       "fixture.yaml:4: 'delay' must be a number from 0 to 3600, not '-1'"},
      {"NaN tween speed", withObject("    tweens: [{kind: move, x: 1, speed: .nan}]\n"),
       "fixture.yaml:4: 'speed' must be a number from -1000 to 1000, not '.nan'"},
      {"huge tween scale", withObject("    tweens: [{kind: scale, x: 1e9}]\n"),
       "fixture.yaml:4: 'x' must be a number from -100 to 100, not '1e9'"},
      {"NaN behaviour field",
       withObject("  - name: s\n    behaviours: [{class: ScrollScript, speed: [.nan, 0]}]\n"),
       "fixture.yaml:5: field 'speed' of 'ScrollScript' must be a number from -1e+06 to 1e+06, "
       "not '.nan'"},
      // Particle settings that would hang or stall the frame loop.
      {"looping burst too short", withObject("    particles: {loop: true, duration: 1e-30}\n"),
       "fixture.yaml:4: 'duration' must be a number from 0.01 to 3600, not '1e-30'"},
      {"rate too high", withObject("    particles: {burst: false, rate: 1e30}\n"),
       "fixture.yaml:4: 'rate' must be a number from 0 to 1000, not '1e30'"},
      {"count too high", withObject("    particles: {count: 2000000000}\n"),
       "fixture.yaml:4: 'count' must be a whole number from 0 to 4096, not 2000000000"},
      {"lifetime endless", withObject("    particles: {lifetime: .inf}\n"),
       "fixture.yaml:4: 'lifetime' must be a number from 0 to 60, not '.inf'"},
      // Bytes that would forge lines in the trace, the dump or the error line itself.
      {"newline in a name", withObject("  - name: \"next\\nSTEP forged\"\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'next\\nSTEP forged'"},
      {"control byte in a name", withObject("  - name: \"a\\x01b\"\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'a\\x01b'"},
      {"NUL in a name", withObject("  - name: \"a\\0b\"\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'a\\x00b'"},
      {"newline in a step", withObject("  - name: b\n    button: {tap: \"play\\nx\"}\n"),
       "fixture.yaml:5: a step may not hold a control character: 'play\\nx'"},
      {"control byte in a step target",
       withObject("  - name: b\n    button: {tap: {step: play, target: \"c\\x7f\"}}\n"),
       "fixture.yaml:5: 'target' may not hold a control character: 'c\\x7f'"},
      {"NEL in a name", withObject("  - name: \"a\u0085b\"\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'a\\u0085b'"},
      {"line separator in a name", withObject("  - name: \"a\u2028b\"\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'a\\u2028b'"},
      {"paragraph separator in a name", withObject("  - name: \"a\u2029b\"\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'a\\u2029b'"},
      {"bidirectional override in a name", withObject("  - name: \"a\u202eb\"\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'a\\u202eb'"},
      {"bidirectional isolate in a name, raw",
       withObject("  - name: a\xe2\x81\xa6"
                  "b\n"),
       "fixture.yaml:4: 'name' may not hold a control character: 'a\\u2066b'"},
      {"raw NUL in a name", withObject(std::string("  - name: ab\0cd\n", 16)),
       "fixture.yaml:4: the file holds a NUL byte (\\x00)"},
      {"raw NUL on a line of its own at the end", withObject(std::string("\n\0\n", 3)),
       "fixture.yaml:5: the file holds a NUL byte (\\x00)"},
      {"control byte in the controller", "controller: \"c\\r\"\nobjects: []\n",
       "fixture.yaml:1: 'controller' may not hold a control character: 'c\\r'"},
      {"unknown key quoted escaped", withObject("    \"po\\x01s\": [0, 0]\n"),
       "fixture.yaml:4: unknown key 'po\\x01s' in object 'c'"},
      {"unknown class quoted escaped", withObject("    behaviours: [{class: \"No\\tpe\\\\\"}]\n"),
       "fixture.yaml:4: unknown behaviour class 'No\\tpe\\\\'"},
      // Keys given twice: refused, never first-wins.
      {"duplicate top key", "controller: c\ncontroller: d\nobjects: []\n",
       "fixture.yaml:2: key 'controller' is given twice"},
      {"duplicate object key", withObject("    position: [1, 0]\n    position: [2, 0]\n"),
       "fixture.yaml:5: key 'position' is given twice"},
      {"duplicate part key", withObject("    collider: {size: [1, 1], size: [2, 2]}\n"),
       "fixture.yaml:4: key 'size' is given twice"},
      {"duplicate tween key without case",
       withObject("    tweens: [{kind: move, easeType: linear, easetype: easeInSine}]\n"),
       "fixture.yaml:4: key 'easetype' is given twice"},
      {"duplicate behaviour field",
       withObject("  - name: s\n    behaviours:\n      - {class: RotateAxix, baseAngle: 1, "
                  "baseAngle: 2}\n"),
       "fixture.yaml:6: key 'baseAngle' is given twice"},
      {"duplicate sprite of a set",
       withObject("    sprite: {set: {a: ui/next.svg, a: ui/home.svg}}\n"),
       "fixture.yaml:4: key 'a' is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.text), c.expected);
  }
}

// An alias repeats a whole subtree for a few bytes of text, and one that points back to an object
// around it would never end. The loops are reported at the line of the anchor, where the object
// starts.
TEST_F(HostileSceneFileTest, AliasLoopsAndAliasBombsAreRefused) {
  // `children` holding the object itself through its anchor.
  EXPECT_EQ(load("controller: c\nobjects:\n  - &loop\n    name: c\n    children: [*loop]\n"),
            "fixture.yaml:3: an object holds itself through its children (an alias loop)");
  // The same one level down.
  EXPECT_EQ(load("controller: c\nobjects:\n  - name: c\n    children:\n      - &up\n"
                 "        name: d\n        children: [{name: e, children: [*up]}]\n"),
            "fixture.yaml:5: an object holds itself through its children (an alias loop)");
  // Each object holds ten of the one before: a billion objects from a short file.
  std::string bomb = "controller: c\nobjects:\n  - &l0 {name: c}\n";
  // Each round lists ten aliases of the entry before. Counting the object itself, l1 stands for 11
  // objects, l2 for 111, l3 for 1111 and l4 for 11111, so the limit of 4096 is passed inside l4.
  // The whole chain is only ten objects deep, under the limit of 16 levels, so depth cannot be
  // what refuses it.
  for (int i = 1; i <= 9; ++i) {
    std::string list;
    for (int k = 0; k < 10; ++k)
      list += (k > 0 ? ", *l" : "*l") + std::to_string(i - 1);
    bomb += "  - &l" + std::to_string(i) + " {name: d, children: [" + list + "]}\n";
  }
  // Shows that the text is tiny, so its size cannot be the reason for the refusal.
  ASSERT_LT(bomb.size(), 900u);
  const std::string refused = load(bomb);
  // rfind from position 0 matches only at the start, which makes it a prefix test. The line number
  // is left open.
  EXPECT_EQ(refused.rfind("fixture.yaml:", 0), 0u) << refused;
  EXPECT_NE(refused.find("the file makes more than 4096 objects (an alias counts each time it "
                         "is used)"),
            std::string::npos)
      << refused;
}

TEST_F(HostileSceneFileTest, OneAliasedMeshInAThousandObjectsRunsOutOfTheValueBudget) {
  std::string points, triangles;
  // A hundred points and a hundred triangles, three numbers each: 600 numbers in one mesh.
  for (int i = 0; i < 100; ++i) {
    points += std::string(i > 0 ? ", " : "") + "[0, 0, 0]";
    triangles += std::string(i > 0 ? ", " : "") + "0, 0, 0";
  }
  std::string text = "controller: c\nobjects:\n  - name: c\n    mesh: &m {vertices: [" + points +
                     "], subMeshes: [[" + triangles + "]]}\n  - &o {name: o, mesh: *m}\n";
  std::string prev = "o";
  const char* names[] = {"a", "b", "top"};
  // Each entry has the mesh and ten of the entry before: a stands for 11 objects, b for 111 and
  // top for 1111. With c and o that is 1235 objects, well under the 4096 allowed, but at 600
  // numbers a mesh they come to 741000 values, past the 200000. So the value limit is the one met
  // here.
  for (const char* name : names) {
    std::string list;
    for (int k = 0; k < 10; ++k)
      list += std::string(k > 0 ? ", *" : "*") + prev;
    text +=
        "  - &" + std::string(name) + " {name: " + name + ", mesh: *m, children: [" + list + "]}\n";
    prev = name;
  }
  const std::string refused = load(text);
  EXPECT_NE(refused.find("the file holds more than 200000 values (an alias counts each time it "
                         "is used)"),
            std::string::npos)
      << refused;
}

// Deep nesting is stopped in several places, and the texts here are built to reach different ones:
// the object depth, the nesting check on the raw text, and the YAML parser's own bound.
TEST_F(HostileSceneFileTest, DeepNestingIsRefusedBeforeItCanExhaustTheStack) {
  // Children nested deeper than objects may nest.
  std::string deep = "controller: c\nobjects:\n  - name: c\n";
  std::string indent = "  ";
  for (int i = 0; i < scene_limits::kMaxObjectDepth; ++i) {
    deep += indent + "  children:\n" + indent + "    - name: n" + std::to_string(i) + "\n";
    indent += "    ";
  }
  EXPECT_EQ(load(deep), "fixture.yaml:" + std::to_string(3 + 2 * scene_limits::kMaxObjectDepth) +
                            ": children nest deeper than 16 levels");
  // Nesting by indentation alone, too deep for the YAML parser's own recursion bound: the limit
  // is named, not "bad file".
  std::string indented = "controller: c\nobjects:\n";
  indent = "";
  // Every object opens a map and a list, so 250 of them make some 500 levels, far past 64.
  for (int i = 0; i < 250; ++i) {
    indented += indent + "  - name: n" + std::to_string(i) + "\n" + indent + "    children:\n";
    indent += "    ";
  }
  const std::string tooDeep = load(indented + indent + "  - name: leaf\n");
  EXPECT_EQ(tooDeep.rfind("fixture.yaml:", 0), 0u) << tooDeep;
  EXPECT_TRUE(tooDeep.ends_with(": lists and maps nest deeper than 64 levels")) << tooDeep;
  // A flow sequence a hundred thousand deep, which the YAML parser would recurse into.
  const std::string flow =
      "controller: c\nobjects: " + std::string(100000, '[') + std::string(100000, ']') + "\n";
  EXPECT_EQ(load(flow), "fixture.yaml:2: lists and maps nest deeper than 64 levels");
  // Block sequences opened on one line.
  std::string dashes = "controller: c\nobjects:\n";
  // Each dash opens a list inside the last one with no bracket and no line break, so counting
  // brackets or the indent of each line would miss it.
  for (int i = 0; i < 5000; ++i)
    dashes += "- ";
  EXPECT_EQ(load(dashes + "x\n"), "fixture.yaml:3: lists and maps nest deeper than 64 levels");
  // A quote that only looks like one to the pre-check (it continues a plain scalar) hides the
  // brackets after it from the check; the YAML parser's own bound still refuses them.
  const std::string hidden = "controller: c\nk: w\n \"\nx: " + std::string(100000, '[') +
                             std::string(100000, ']') + "\ny: \"\nobjects: []\n";
  const std::string refused = load(hidden);
  EXPECT_EQ(refused.rfind("fixture.yaml:4: ", 0), 0u) << refused;
  EXPECT_EQ(refused.find('\n'), std::string::npos);
}

// Tries the nesting check by itself, without a library, at a limit of 4 so that the texts stay
// short enough to count by eye.
TEST(SceneTextNesting, CountsBracketsAndIndicatorsButNotQuotedTextOrComments) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<int> line;
  } cases[] = {
      {"shallow", "a: [[1, 2], {b: [3]}]\n", std::nullopt},
      {"at the limit", std::string(4, '[') + std::string(4, ']'), std::nullopt},
      {"past the limit", "a: 1\n" + std::string(5, '['), 2},
      {"brackets in double quotes", "a: \"[[[[[[\"\n", std::nullopt},
      {"brackets in single quotes", "a: '[[[[[['\n", std::nullopt},
      {"a closing bracket in quotes does not hide real depth", "a: [\"]]]]\", [[[[[]]]]]]\n", 1},
      {"an apostrophe inside a plain word is no quote", "a: don't\nb: [[[[[\n", 2},
      {"brackets in a comment", "a: 1 # [[[[[[\n", std::nullopt},
      {"dash indicators", "- - - - - x\n", 1},
      {"a dash in a word is no indicator", "a: -1\nb: x-y-z-w-v\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lineNestedDeeperThan(c.text, 4), c.line);
  }
}

// A sound that cannot be read is no error in the scene, so both loads succeed and only a line on
// stderr tells of it.
TEST_F(HostileSceneFileTest, AnUnreadableSoundIsNamedOncePerRunNotOncePerSceneFile) {
  const std::string text = withObject("  - name: s\n    audio: {clip: nosuch.ogg}\n");
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(load(text), "(accepted)");
  // The same library loads the same clip under another file name and scene number. This has to
  // come before the capture ends and after the first load, as the expected output is one line
  // naming fixture.yaml.
  ASSERT_EQ(library.loadText(2, "other.yaml", text), std::nullopt);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "fixture.yaml: sound assets/sounds/nosuch.ogg cannot be read; \"s\" stays silent\n");
}

}  // namespace
}  // namespace bw
