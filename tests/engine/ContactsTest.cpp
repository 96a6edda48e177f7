/*
 * Checks when colliders tell scripts that another object has entered them, by booting small scenes
 * built in code and reading what onTriggerEnter recorded. ContactsTest keeps one record per
 * object, while the layout tests write to a shared log so that the order across objects can be
 * compared too. The last test works out the expected log by trying every pair of boxes before each
 * frame. Objects exist only once boot has run the scene builder, and a move takes effect on
 * contacts when the next frame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::runFrames;

class Sensor : public Script<Sensor> {
public:
  static constexpr std::string_view kClassName = "Sensor";
  void onTriggerEnter(GameObject& other) override { entered.push_back(other.name()); }
  std::vector<std::string> entered;
};

class ContactsTest : public ::testing::Test {
protected:
  GameObject& box(World& w, const char* name, Vec3 pos, bool trigger, ColliderDim dim) {
    GameObject& o = w.createObject(name);
    o.setLocalPosition(pos);
    o.collider.emplace();
    o.collider->trigger = trigger;
    o.collider->dim = dim;
    return o;
  }
  // The boxes start five units apart, so the first frame brings no enter and each test moves b in
  // by itself. The builder runs inside boot, and a, b and both sensors are null until then. It
  // copies the four parameters because it is kept in `scenes`, which outlives this call.
  void build(bool aTrigger, bool bTrigger, ColliderDim aDim, ColliderDim bDim) {
    scenes.add(0, [=, this](World& w) {
      addCamera(w);
      a = &box(w, "a", {0, 0, 0}, aTrigger, aDim);
      b = &box(w, "b", {5, 0, 0}, bTrigger, bDim);
      sensorA = &w.attach<Sensor>(*a);
      sensorB = &w.attach<Sensor>(*b);
    });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    runFrames(world, 1);
  }
  CodeScenes scenes;
  World world;
  GameObject *a = nullptr, *b = nullptr;
  Sensor *sensorA = nullptr, *sensorB = nullptr;
};

TEST_F(ContactsTest, EnterOnceWhenOverlapStartsAndAgainAfterParting) {
  build(true, false, ColliderDim::D3, ColliderDim::D3);
  b->setLocalPosition({0.5f, 0, 0});
  // Three frames of steady overlap must give a single enter. Only a is a trigger, yet both objects
  // hear of the contact.
  runFrames(world, 3);
  EXPECT_EQ(sensorA->entered, std::vector<std::string>{"b"});
  EXPECT_EQ(sensorB->entered, std::vector<std::string>{"a"});
  b->setLocalPosition({5, 0, 0});
  // This frame sees the boxes apart. Without it the pair would still count as touching and no
  // second enter would come.
  runFrames(world, 1);
  b->setLocalPosition({-0.5f, 0.5f, 0});
  runFrames(world, 1);
  EXPECT_EQ(sensorA->entered.size(), 2u);
}

TEST_F(ContactsTest, NoEventWithoutATriggerOrAcrossKindsOrWhenDisabled) {
  struct Case {
    const char* what;
    bool aTrigger, bTrigger;
    ColliderDim aDim, bDim;
    bool disableB;
  } cases[] = {
      {"neither is a trigger", false, false, ColliderDim::D2, ColliderDim::D2, false},
      {"2D does not meet 3D", true, true, ColliderDim::D2, ColliderDim::D3, false},
      {"disabled collider", true, true, ColliderDim::D2, ColliderDim::D2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    CodeScenes s;
    Sensor* sa = nullptr;
    s.add(0, [&](World& x) {
      addCamera(x);
      GameObject& oa = box(x, "a", {0, 0, 0}, c.aTrigger, c.aDim);
      // At 0.2 apart the boxes overlap in each case, so only the flags, kinds or the disabled
      // collider can keep the event away.
      GameObject& ob = box(x, "b", {0.2f, 0, 0}, c.bTrigger, c.bDim);
      ob.collider->enabled = !c.disableB;
      sa = &x.attach<Sensor>(oa);
    });
    w.setSceneProvider(&s);
    ASSERT_TRUE(w.boot(0));
    runFrames(w, 3);
    EXPECT_TRUE(sa->entered.empty());
  }
}

TEST_F(ContactsTest, TouchingEdgesDoNotOverlapButTurnedBoxesDo) {
  build(true, true, ColliderDim::D2, ColliderDim::D2);
  b->setLocalPosition({1.0f, 0, 0});  // edges meet exactly
  runFrames(world, 1);
  EXPECT_TRUE(sensorA->entered.empty());
  // Half the diagonal of a unit box is about 0.707, so the corner reaches x = 1 - 0.707 = 0.293,
  // past the edge of a at 0.5.
  b->setLocalEuler({0, 0, 45});  // a corner now reaches into a
  runFrames(world, 1);
  EXPECT_EQ(sensorA->entered.size(), 1u);
}

// ---------------------------------------------------------------- many colliders

// Logs every enter as "self>other" into one shared list, so the order across objects shows.
class EnterLog : public Script<EnterLog> {
public:
  static constexpr std::string_view kClassName = "EnterLog";
  void onTriggerEnter(GameObject& other) override {
    log->push_back(object().name() + ">" + other.name());
  }
  std::vector<std::string>* log = nullptr;
};

struct Placed {
  const char* name;
  Vec3 pos;
  float turn = 0.0f;
  Vec2 size{1.0f, 1.0f};
  bool trigger = true;
  ColliderDim dim = ColliderDim::D2;
  const char* parent = nullptr;  // an earlier object of the layout
};

// Builds the layout in its order (the scene order), runs one frame, returns the enter log.
std::vector<std::string> entersOf(const std::vector<Placed>& layout) {
  std::vector<std::string> log;
  CodeScenes scenes;
  scenes.add(0, [&](World& w) {
    addCamera(w);
    for (const Placed& p : layout) {
      GameObject& o = w.createObject(p.name, p.parent ? w.find(p.parent) : nullptr);
      o.setLocalPosition(p.pos);
      o.setLocalEuler({0, 0, p.turn});
      o.collider.emplace();
      o.collider->size = {p.size.x, p.size.y, 1.0f};
      o.collider->trigger = p.trigger;
      o.collider->dim = p.dim;
      w.attach<EnterLog>(o).log = &log;
    }
  });
  World world;
  world.setSceneProvider(&scenes);
  // EXPECT is used because ASSERT returns without a value, which a function with a result does not
  // allow.
  EXPECT_TRUE(world.boot(0));
  // Nothing moves between the two frames, so an enter sent again would show up as a duplicate in
  // the log.
  runFrames(world, 2);
  return log;
}

TEST(ContactsLayouts, EntersComeInSceneOrderWhateverWhereTheBoxesLie) {
  struct Case {
    const char* what;
    std::vector<Placed> layout;
    std::vector<std::string> enters;
  };
  // Pairs follow the scene order, and within a pair the earlier object hears first. The turned
  // corner reaches x = 1.2 - 0.707 = 0.493, just inside 0.5. In the bounds case the turned box
  // ends at x + y = 0.707, while the nearest corner of b is at 0.55 + 0.55 = 1.1. The arm lies at
  // (2, 0) in a holder turned by 90 degrees at (5, 5), which puts it on the target at (5, 7).
  const Case cases[] = {
      {"a row: neighbours overlap, edges that only meet do not",
       {{"a", {0, 0, 0}}, {"b", {0.5f, 0, 0}}, {"c", {1.0f, 0, 0}}, {"d", {1.5f, 0, 0}}},
       {"a>b", "b>a", "b>c", "c>b", "c>d", "d>c"}},
      {"scene order runs against x",
       {{"d", {3.0f, 0, 0}}, {"c", {2.5f, 0.2f, 0}}, {"b", {-1.0f, 0, 0}}, {"a", {-1.5f, 0, 0}}},
       {"d>c", "c>d", "b>a", "a>b"}},
      {"a turned corner reaches across",
       {{"a", {0, 0, 0}}, {"b", {1.2f, 0, 0}, 45.0f}},
       {"a>b", "b>a"}},
      {"bounds overlap but the turned box does not",
       {{"a", {0, 0, 0}, 45.0f}, {"b", {0.75f, 0.75f, 0}, 0.0f, {0.4f, 0.4f}}},
       {}},
      {"one long trigger over a row of plain boxes, which do not meet each other",
       {{"p1", {-4, 0, 0}, 0, {1, 1}, false},
        {"long", {0, 0, 0}, 0, {10, 0.5f}},
        {"p2", {-3.5f, 0, 0}, 0, {1, 1}, false},
        {"p3", {4, 0.5f, 0}, 0, {1, 1}, false},
        {"far", {0, 3, 0}, 0, {1, 1}, false}},
       {"p1>long", "long>p1", "long>p2", "p2>long", "long>p3", "p3>long"}},
      {"depth keeps 3D boxes apart; 2D never meets 3D",
       {{"a", {0, 0, 0}, 0, {1, 1}, true, ColliderDim::D3},
        {"b", {0.2f, 0, 5}, 0, {1, 1}, true, ColliderDim::D3},
        {"c", {0.1f, 0, 0}, 0, {1, 1}, true, ColliderDim::D2},
        {"d", {0.3f, 0, 0.5f}, 0, {1, 1}, true, ColliderDim::D3}},
       {"a>d", "d>a"}},
      {"a child placed by its turned parent",
       {{"holder", {5, 5, 0}, 90.0f, {0.1f, 0.1f}, false},
        {"target", {5, 7, 0}, 0, {1, 1}, false},
        {"arm", {2, 0, 0}, 0, {1, 1}, true, ColliderDim::D2, "holder"}},
       {"target>arm", "arm>target"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(entersOf(c.layout), c.enters);
  }
}

// Many boxes of every size and turn moving about for a while: the enters must be exactly those
// a test of every pair finds, in the order it finds them. Boxes that jump anywhere each frame,
// and boxes that drift a little (the order kept from the last frame needs a few swaps) while
// some switch off and on, some are tall or far enough to be tested against every other, and
// two coincide.
TEST(ContactsLayouts, TheSweepFindsWhatTestingEveryPairFinds) {
  constexpr int kBoxes = 160;
  struct Case {
    const char* what;
    bool drift;
  } cases[] = {{"jumping", false}, {"drifting", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixed seed makes a failing frame come back on the next run with the same standard
    // library.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-12.0f, 12.0f);
    std::uniform_real_distribution<float> side(0.05f, 3.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> nudge(-0.2f, 0.2f);
    std::vector<std::string> log;
    CodeScenes scenes;
    scenes.add(0, [&](World& w) {
      addCamera(w);
      for (int i = 0; i < kBoxes; ++i) {
        GameObject& o = w.createObject("box" + std::to_string(i));
        o.collider.emplace();
        // Boxes 5, 45, 85 and 125 are 80 units tall. Every third box is no trigger and every
        // seventh is 3D, so pairs that must stay silent occur as well.
        o.collider->size = {side(rng), i % 40 == 5 ? 80.0f : side(rng), 1.0f};
        o.collider->trigger = i % 3 != 0;
        o.collider->dim = i % 7 == 0 ? ColliderDim::D3 : ColliderDim::D2;
        o.setLocalPosition({coord(rng) * 0.5f, coord(rng) * 0.5f, coord(rng) * 0.1f});
        // Boxes 9 and 10 share one spot. Both are 2D and 10 is a trigger, so the pair counts.
        // Their random positions are still drawn above, which keeps the values of later boxes
        // independent of this choice.
        if (i == 9) o.setLocalPosition({1.0f, 1.0f, 0});
        if (i == 10) o.setLocalPosition({1.0f, 1.0f, 0});
        w.attach<EnterLog>(o).log = &log;
      }
    });
    World world;
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    // The expected order below comes from the order of this list, so it must stay that of the
    // world's objects. The camera has no collider and is left out.
    std::vector<GameObject*> boxes;
    for (const auto& o : world.objects()) {
      if (o->collider) boxes.push_back(o.get());
    }
    // Holds the pairs that overlapped in the frame before. It starts empty because no frame has
    // run since boot, so overlaps in the first frame all count as enters.
    std::vector<std::pair<GameObject*, GameObject*>> touching;
    for (int frame = 0; frame < 25; ++frame) {
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        GameObject* o = boxes[i];
        if (!c.drift) {
          o->setLocalPosition({coord(rng) * 0.5f, coord(rng) * 0.5f, coord(rng) * 0.1f});
          o->setLocalEuler({0, 0, angle(rng)});
          continue;
        }
        if (i == 9 || i == 10) continue;
        // One box without finite bounds, one far beyond any strip: each is tested against every
        // other.
        if (i == 20 || i == 21) {
          o->setLocalPosition(i == 20 ? Vec3{INFINITY, 0, 0} : Vec3{0, 1e12f, 0});
          continue;
        }
        const Vec3 p = o->localPosition();
        o->setLocalPosition({p.x + nudge(rng), p.y + nudge(rng), p.z});
        // The turn changes by at most four degrees a frame.
        o->setLocalEuler({0, 0, o->localEuler().z + nudge(rng) * 20.0f});
        // Off and on in spans of frames: the same count of boxes but other objects at 10 and
        // at 15, the same boxes as the frame before in between.
        const struct {
          std::size_t box;
          int from, to;
        } offs[] = {{4, 5, 10}, {15, 10, 15}, {26, 15, 25}, {37, 15, 25}};
        for (const auto& off : offs) {
          // The spans leave out their end: box 4 is off in frames 5 to 9 and back on at 10, the
          // frame in which box 15 goes off.
          if (off.box == i) o->collider->enabled = frame < off.from || frame >= off.to;
        }
      }
      std::vector<std::string> want;
      std::vector<std::pair<GameObject*, GameObject*>> now;
      // Each pair is tried once, the earlier box first, which gives the order of the expected log.
      // Differing kinds are not checked here, so turning down a 2D box against a 3D one is left to
      // Contacts::overlap.
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          GameObject* a = boxes[i];
          GameObject* b = boxes[j];
          if (!a->collider->enabled || !b->collider->enabled) continue;
          if (!a->collider->trigger && !b->collider->trigger) continue;
          if (!Contacts::overlap(*a, *b)) continue;
          // The pair is noted before the check for an old contact, so a lasting overlap stays
          // known. A pair with a collider switched off is not noted, so an enter is expected again
          // if the boxes still overlap once it is back on.
          now.emplace_back(a, b);
          if (std::find(touching.begin(), touching.end(), now.back()) != touching.end()) continue;
          want.push_back(a->name() + ">" + b->name());
          want.push_back(b->name() + ">" + a->name());
        }
      }
      touching = now;
      // The expected log is worked out after the moves but before the frame, and clearing here
      // leaves only the enters of this frame to compare.
      log.clear();
      runFrames(world, 1);
      ASSERT_EQ(log, want) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace bw
