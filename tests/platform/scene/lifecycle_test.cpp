/*
 * Pins down the order in which components get their hooks, and what happens when a hook changes
 * the tree in the middle of it. Probe components write each hook into the fixture's journal; a
 * test changes the tree or ticks the loop, then takes the journal and compares it with the exact
 * sequence expected. Awake and enable run inside the call that activates a node, while start,
 * update and late update wait for a tick, and Destroy takes effect at the end of one. The later
 * tests use the same fixture for the loop's clocks, quit requests, posted work, routines and
 * logging of exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generic/routines/wait.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/world.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

// Writes every hook it gets into a shared journal, and runs an optional action inside one hook.
class Probe : public Component {
 public:
  // The journal is held by reference and must outlive the probe, whose last entries are written
  // while its world is torn down.
  Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

  std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

  void Awake() override { Note("awake", onAwake); }
  void OnEnable() override { Note("enable", onEnable); }
  void Start() override { Note("start", onStart); }
  void Update(const FrameTime&) override { Note("update", onUpdate); }
  void LateUpdate(const FrameTime&) override { Note("late", nullptr); }
  void OnDisable() override { Note("disable", onDisable); }
  void OnDestroy() override { Note("destroy", onDestroy); }
  void OnParentChanged() override { Note("parent", nullptr); }
  void OnChildrenChanged() override { Note("children", nullptr); }

 private:
  // The entry is written before the action runs, so hooks set off by the action come after it in
  // the journal, and a hook that throws or destroys its own node is still recorded.
  void Note(const char* hook, const std::function<void(Probe&)>& action) {
    _journal.push_back(_name + ":" + hook);
    if (action) action(*this);
  }
  std::vector<std::string>& _journal;
  std::string _name;
};

class Lifecycle : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // first, so that the world's teardown can still write to it
  World world;
  // Declared after the world it drives, so it is destroyed first.
  FrameLoop loop{world};
  Scene& scene = world.CreateScene("Main");

  // Empties the journal as it reads, so each check sees just what happened since the last one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  void Frame() { loop.Tick(1.0 / 60.0); }
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
  Node& node = scene.CreateRoot("a");
  node.AddComponent<Probe>(journal, "a");
  EXPECT_EQ(Take(), (Journal{"a:awake", "a:enable"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:start", "a:update", "a:late"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:update", "a:late"}));
  node.Destroy();
  EXPECT_TRUE(Take().empty()) << "destruction waits for the frame's end";
  Frame();
  // The destroyed node still gets this frame's update and late update; disable and destroy follow
  // once both walks are over.
  EXPECT_EQ(Take(), (Journal{"a:update", "a:late", "a:disable", "a:destroy"}));
}

// A component enabled by a frame's update starts before that frame's late update and takes it, so that
// what lays itself out late stands in the frame it is shown in; its own update comes with the next frame.
TEST_F(Lifecycle, AComponentEnabledByAnUpdateTakesThatFramesLateUpdate) {
  Node& a = scene.CreateRoot("a");
  Node& b = scene.CreateRoot("b");
  // Switched off before the probe is added, so that b's awake falls inside a's update and not in
  // the set-up.
  b.SetActive(false);
  b.AddComponent<Probe>(journal, "b");
  auto& pa = a.AddComponent<Probe>(journal, "a");
  Frame();
  Take();
  pa.onUpdate = [&](Probe&) { b.SetActive(true); };
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:update", "b:awake", "b:enable", "b:start", "a:late", "b:late"}));
  pa.onUpdate = nullptr;
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(Lifecycle, InactiveNodesWakeWhenFirstActivated) {
  Node& parent = scene.CreateRoot("p");
  parent.SetActive(false);
  Node& child = parent.AddChild("c");
  auto& probe = child.AddComponent<Probe>(journal, "c");
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(probe.HasWoken());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c:awake", "c:enable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // The component has not started yet, and switching it off and on adds neither a second awake nor
  // a start. The start comes with the next frame.
  EXPECT_EQ(Take(), (Journal{"c:disable", "c:enable"})) << "awake only once";
  Frame();
  EXPECT_EQ(Take(), (Journal{"c:start", "c:update", "c:late"}));
}

TEST_F(Lifecycle, DisabledComponentWakesButNeitherEnablesNorUpdates) {
  Node& node = scene.CreateRoot("a");
  node.SetActive(false);
  auto& probe = node.AddComponent<Probe>(journal, "a");
  // Disabled while its node is still inactive, before the component has woken. Activating the node
  // then runs awake alone, and enable and start are held back until SetEnabled(true).
  probe.SetEnabled(false);
  node.SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:awake"}));
  probe.SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(Lifecycle, RefTestsFalseOnlyOnceDestroyed) {
  Node& node = scene.CreateRoot("a");
  auto& probe = node.AddComponent<Probe>(journal, "a");
  generic::Ref<Node> nodeRef(&node);
  generic::Ref<Probe> probeRef(&probe);
  node.Destroy();
  // Destroy only marks the node, so references hold until the frame ends. Code that must know
  // earlier asks IsDestroying.
  EXPECT_TRUE(nodeRef);
  EXPECT_TRUE(node.IsDestroying());
  Frame();
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(scene.RootCount(), 0U);
}

TEST_F(Lifecycle, HookThatDestroysASiblingStopsItsUpdateAtTheFrameEnd) {
  Node& a = scene.CreateRoot("a");
  Node& b = scene.CreateRoot("b");
  auto& pa = a.AddComponent<Probe>(journal, "a");
  b.AddComponent<Probe>(journal, "b");
  Frame();
  Take();
  pa.onUpdate = [&](Probe&) { b.Destroy(); };
  Frame();
  // Destroy is deferred, so b goes through the whole frame although it was marked before its turn.
  EXPECT_EQ(Take(), (Journal{"a:update", "b:update", "a:late", "b:late", "b:disable", "b:destroy"}));
}

TEST_F(Lifecycle, DestroyNowInsideUpdateSkipsTheVictimAndFreesSafely) {
  Node& a = scene.CreateRoot("a");
  Node& b = scene.CreateRoot("b");
  auto& pa = a.AddComponent<Probe>(journal, "a");
  b.AddComponent<Probe>(journal, "b");
  generic::Ref<Node> bRef(&b);
  Frame();
  Take();
  pa.onUpdate = [&](Probe&) { b.DestroyNow(); };
  Frame();
  // DestroyNow runs b's last hooks inside a's update. The walk under way must then pass over b, in
  // the late updates too.
  EXPECT_EQ(Take(), (Journal{"a:update", "b:disable", "b:destroy", "a:late"}));
  EXPECT_FALSE(bRef);
}

TEST_F(Lifecycle, ComponentDestroyingItsOwnNodeInAwake) {
  Node& node = scene.CreateRoot("a");
  node.SetActive(false);
  auto& probe = node.AddComponent<Probe>(journal, "a");
  probe.onAwake = [](Probe& p) { p.OwnerNode().DestroyNow(); };
  node.SetActive(true);
  // No enable and no disable: the node goes during awake, before the component was ever enabled,
  // and disable is paired with enable.
  EXPECT_EQ(Take(), (Journal{"a:awake", "a:destroy"}));
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(scene.RootCount(), 0U);
}

TEST_F(Lifecycle, HookThatReparentsUnderAnInactiveNodeDisablesOnce) {
  Node& off = scene.CreateRoot("off");
  off.SetActive(false);
  Node& node = scene.CreateRoot("a");
  node.SetActive(false);
  auto& probe = node.AddComponent<Probe>(journal, "a");
  // Moves the node under an inactive parent while its own activation is still running.
  probe.onEnable = [&](Probe& p) { p.OwnerNode().SetParent(&off); };
  node.SetActive(true);
  // The disable comes once, from the move, and before the parent hook. The outer activation must
  // notice the change on its return and not enable or disable again.
  EXPECT_EQ(Take(), (Journal{"a:awake", "a:enable", "a:disable", "a:parent"}));
  EXPECT_FALSE(node.ActiveInHierarchy());
  // The node's own switch stays on; only the parent holds it inactive.
  EXPECT_TRUE(node.ActiveSelf());
}

TEST_F(Lifecycle, DisableHookThatReactivatesWins) {
  Node& node = scene.CreateRoot("a");
  auto& first = node.AddComponent<Probe>(journal, "1");
  node.AddComponent<Probe>(journal, "2");
  Take();
  bool once = true;
  // The guard lets the hook switch the node back on just once.
  first.onDisable = [&](Probe& p) {
    if (std::exchange(once, false)) p.OwnerNode().SetActive(true);
  };
  node.SetActive(false);
  EXPECT_TRUE(node.ActiveInHierarchy());
  // Probe 2 gets no hook at all: the node is active again before the switch-off reaches it, and
  // the rest of that pass is given up.
  EXPECT_EQ(Take(), (Journal{"1:disable", "1:enable"}));
  // The action refers to a local of this test, and the fixture's teardown disables the component
  // after that local is gone.
  first.onDisable = nullptr;
}

TEST_F(Lifecycle, ComponentDestroyLeavesTheNode) {
  Node& node = scene.CreateRoot("a");
  auto& probe = node.AddComponent<Probe>(journal, "a");
  generic::Ref<Probe> ref(&probe);
  Take();
  probe.Destroy();
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(node.ComponentCount(), 0U);
  // Destroying a component is deferred like destroying a node, so a probe that had not started yet
  // still starts and updates in that last frame.
  EXPECT_EQ(Take(), (Journal{"a:start", "a:update", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, ChildrenChangedAndParentChangedHooks) {
  Node& a = scene.CreateRoot("a");
  Node& b = scene.CreateRoot("b");
  a.AddComponent<Probe>(journal, "a");
  b.AddComponent<Probe>(journal, "b");
  Node& c = a.AddChild("c");
  c.AddComponent<Probe>(journal, "c");
  Take();
  c.SetParent(&b);
  // The moved node hears first, then the old parent, then the new one.
  EXPECT_EQ(Take(), (Journal{"c:parent", "a:children", "b:children"}));
}

// The frame keeps its list of what to update between frames: every change to the tree between two
// frames, and one made by a hook during the updates, shows in the next walk, in the tree's order.
TEST_F(Lifecycle, TheUpdatesFollowEveryChangeOfTheTree) {
  Node& a = scene.CreateRoot("a");
  Node& b = scene.CreateRoot("b");
  Node& c = scene.CreateRoot("c");
  a.AddComponent<Probe>(journal, "a");
  auto& pb = b.AddComponent<Probe>(journal, "b");
  c.AddComponent<Probe>(journal, "c");
  Node* d = nullptr;
  // Runs one frame and keeps the names of the probes that updated, in order. The suffix cut off is
  // seven characters long, so "c2:update" gives "c2".
  auto updates = [&] {
    Frame();
    Journal out;
    for (const auto& entry : Take()) {
      if (entry.ends_with(":update")) out.push_back(entry.substr(0, entry.size() - 7));
    }
    return out;
  };
  EXPECT_EQ(updates(), (Journal{"a", "b", "c"}));
  EXPECT_EQ(updates(), (Journal{"a", "b", "c"})) << "a frame with nothing changed";
  b.SetAsFirstSibling();
  EXPECT_EQ(updates(), (Journal{"b", "a", "c"}));
  c.SetActive(false);
  EXPECT_EQ(updates(), (Journal{"b", "a"}));
  c.SetActive(true);
  a.SetParent(&c);
  // A parent updates before its children: a now hangs under c and follows it.
  EXPECT_EQ(updates(), (Journal{"b", "c", "a"}));
  pb.SetEnabled(false);
  EXPECT_EQ(updates(), (Journal{"c", "a"}));
  pb.SetEnabled(true);
  c.AddComponent<Probe>(journal, "c2");
  EXPECT_EQ(updates(), (Journal{"b", "c", "c2", "a"})) << "a new component updates once started";
  // Adds a root and switches off a node that is still to come, both while the walk is running.
  pb.onUpdate = [&](Probe&) {
    if (d == nullptr) {
      d = &scene.CreateRoot("d");
      d->AddComponent<Probe>(journal, "d");
    }
    a.SetActive(false);
  };
  // The new root d is missing as well: it was created during this frame's updates and gets its
  // first one in the next.
  EXPECT_EQ(updates(), (Journal{"b", "c", "c2"})) << "switched off by a hook before its turn";
  EXPECT_EQ(updates(), (Journal{"b", "c", "c2", "d"}));
  // Must be cleared before c goes: a is now a child of c and is destroyed with it, and the action
  // would still call it.
  pb.onUpdate = nullptr;
  c.DestroyNow();
  EXPECT_EQ(updates(), (Journal{"b", "d"}));
  world.RegisterScene("Other",
                      [&](Scene& loaded) { loaded.CreateRoot("e").AddComponent<Probe>(journal, "e"); });
  // Loaded beside Main, whose roots go on updating ahead of the new one.
  world.LoadScene("Other");
  EXPECT_EQ(updates(), (Journal{"b", "d", "e"}));
  world.UnloadScene("Main");
  EXPECT_EQ(updates(), (Journal{"e"}));
}

TEST_F(Lifecycle, WorldTeardownRunsDisableAndDestroy) {
  // Declared outside the block, because the probe writes to it while the inner world is being
  // destroyed. No frame is run, so there is no start to expect.
  std::vector<std::string> outer;
  {
    World w;
    Scene& s = w.CreateScene("x");
    s.CreateRoot("a").AddComponent<Probe>(outer, "a");
  }
  EXPECT_EQ(outer, (Journal{"a:awake", "a:enable", "a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, FrameClocksScalePauseAndClamp) {
  loop.SetTimeScale(0.5);
  loop.Tick(0.1);
  // The scale applies to delta alone: 0.1 * 0.5 = 0.05, while the unscaled delta stays 0.1.
  EXPECT_DOUBLE_EQ(loop.Time().delta, 0.05);
  EXPECT_DOUBLE_EQ(loop.Time().unscaledDelta, 0.1);
  loop.SetPaused(true);
  loop.Tick(1.0);
  EXPECT_EQ(loop.Time().frame, 1U) << "no frames while paused";
  // Real time runs on through the pause: 0.1 + 1.0 = 1.1, though no frame was counted.
  EXPECT_DOUBLE_EQ(loop.Time().realTime, 1.1);
  loop.SetPaused(false);
  loop.Tick(10.0);
  EXPECT_DOUBLE_EQ(loop.Time().unscaledDelta, loop.MaximumDelta());
  // The ten seconds are cut to the maximum first and scaled afterwards, so game time grows by half
  // the maximum on top of the earlier 0.05.
  EXPECT_DOUBLE_EQ(loop.Time().time, 0.05 + loop.MaximumDelta() * 0.5);
}

TEST_F(Lifecycle, QuitRequestCanBeRefused) {
  bool allow = false;
  int quitting = 0;
  auto ask = generic::Callback<bool()>::Closure([&] { return allow; });
  loop.AddQuitRequestHandler(ask);
  loop.Quitting.Subscribe(generic::Handler<>::Closure([&] { ++quitting; }));
  // One handler answering false is enough to refuse, and Quitting is raised only once a request
  // goes through.
  EXPECT_FALSE(loop.RequestQuit());
  EXPECT_EQ(quitting, 0);
  allow = true;
  EXPECT_TRUE(loop.RequestQuit());
  EXPECT_EQ(quitting, 1);
}

TEST_F(Lifecycle, PostedWorkRunsAtTheNextFrameOnTheMainThread) {
  std::vector<int> order;
  loop.MainThread().Post([&] { order.push_back(1); });
  loop.MainThread().Post([&] {
    order.push_back(2);
    loop.MainThread().Post([&] { order.push_back(3); });
  });
  Frame();
  // Work posted by posted work waits for the following frame, so a piece that keeps posting itself
  // cannot hold one frame forever.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  // Counts before it yields, so the number of ticks equals the number of steps taken, the first of
  // them included.
  generic::Steps Count() {
    while (true) {
      ++ticks;
      co_yield generic::Wait::Counts(1);
    }
  }
};

TEST_F(Lifecycle, RoutinesStopWhenTheirNodeLeavesTheActiveHierarchyOrDies) {
  Node& parent = scene.CreateRoot("p");
  Node& node = parent.AddChild("n");
  auto& ticker = node.AddComponent<Ticker>();
  ASSERT_NE(ticker.StartRoutine(ticker.Count()), nullptr);
  EXPECT_EQ(ticker.ticks, 1) << "the first step runs at once";
  Frame();
  EXPECT_EQ(ticker.ticks, 2);
  ticker.SetEnabled(false);
  Frame();
  // What stops a routine is its node leaving the active hierarchy, not the component's own enabled
  // flag.
  EXPECT_EQ(ticker.ticks, 3) << "disabling the component alone lets its routines run";
  ticker.SetEnabled(true);
  parent.SetActive(false);
  Frame();
  EXPECT_EQ(ticker.ticks, 3);
  EXPECT_EQ(ticker.StartRoutine(ticker.Count()), nullptr) << "no routines on an inactive component";
  parent.SetActive(true);
  // A fresh routine, as switching the parent off ended the first. This one is to be ended by the
  // destruction of its node.
  auto routine = ticker.StartRoutine(ticker.Count());
  node.Destroy();
  Frame();
  EXPECT_TRUE(routine->IsFinished());
  Frame();
  // Finished routines must also leave the world's list, or it would grow with each one started.
  EXPECT_EQ(world.Routines().Routines().Count(), 0U);
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST_F(Lifecycle, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> logged;
  auto id = EngineLog::Subscribe([&](const LogMessage& m) {
    if (m.type == LogType::Exception) logged.push_back(m.text);
  });
  Node& bad = scene.CreateRoot("bad");
  auto& thrower = bad.AddComponent<Probe>(journal, "bad");
  scene.CreateRoot("good").AddComponent<Probe>(journal, "good");
  thrower.onUpdate = [](Probe&) { throw std::runtime_error("broken"); };
  Frame();
  Take();
  Frame();
  // Done before the checks, since a failing ASSERT returns early and would leave a subscriber
  // pointing at a dead local.
  EngineLog::Unsubscribe(id);
  // The throw costs bad nothing but the rest of that one update: it keeps its late update, and the
  // nodes after it run as usual.
  EXPECT_EQ(Take(), (Journal{"bad:update", "good:update", "bad:late", "good:late"}));
  ASSERT_FALSE(logged.empty());
  // The text is made of the node's path, the hook and the exception's message. The last entry is
  // read because the first frame threw as well.
  EXPECT_EQ(logged.back(), "/bad: Update threw: broken");
  thrower.onUpdate = nullptr;
}

}  // namespace
}  // namespace orvik::platform
