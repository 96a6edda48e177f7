#include <gtest/gtest.h>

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
  runFrames(world, 3);
  EXPECT_EQ(sensorA->entered, std::vector<std::string>{"b"});
  EXPECT_EQ(sensorB->entered, std::vector<std::string>{"a"});
  b->setLocalPosition({5, 0, 0});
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
  b->setLocalEuler({0, 0, 45});  // a corner now reaches into a
  runFrames(world, 1);
  EXPECT_EQ(sensorA->entered.size(), 1u);
}

}  // namespace
}  // namespace bw
