/*
 * Feeds pointer, wheel and key input to a host and checks which nodes hear of it and in what
 * order. Recorder components write into one shared log, so a single comparison covers both the
 * calls and their order across nodes. Input is given first and the frame run after it, unless a
 * helper such as Tap is used alone. The pointer hits the topmost graphic that accepts it, and the
 * call then climbs from that node to the nearest ancestor with a matching handler. The last test
 * needs no host and covers the process-wide clipboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/clipboard.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/graphic.h"

namespace orvik::platform::testing {
namespace {

// Writes down every pointer and key call it gets, by name.
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IScrollHandler {
 public:
  // Borrowed from the test. It must be set before the first event, as Note writes through it
  // unchecked.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void Note(const std::string& what) { log->push_back(name + "." + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  // The count is part of the entry, so a double click reads "click1" and then "click2".
  void OnPointerClick(PointerEventData& d) override { Note("click" + std::to_string(d.clickCount)); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnScroll(PointerEventData& d) override {
    // The delta is cut to a whole number: -3 is logged as "scroll-3".
    Note("scroll" + std::to_string(static_cast<int>(d.scrollDelta.y)));
  }
};

// Takes the keyboard focus and writes down what it hears.
class FocusRecorder final : public Component,
                            public ISelectHandler,
                            public IDeselectHandler,
                            public IKeyHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnSelect() override { log->push_back("select"); }
  void OnDeselect() override { log->push_back("deselect"); }
  bool OnKey(const KeyEvent& key) override {
    // Typed text is logged with its content; key presses and releases both become plain "key".
    log->push_back(key.action == KeyAction::Text ? "text:" + key.text : "key");
    // Reports the key as handled.
    return true;
  }
};

class EventsTest : public CanvasTest {
 protected:
  // A 200 by 100 panel at the screen's centre with a graphic that takes pointers, and a child button.
  void SetUp() override {
    // Around (640, 360) the panel covers x 540 to 740 and the button 615 to 665; the offsets used
    // in the tests are chosen against these edges.
    panel = &Box(canvas->OwnerNode(), "panel", {200, 100});
    panel->AddComponent<Graphic>();
    Recorder& p = panel->AddComponent<Recorder>();
    p.log = &log;
    p.name = "panel";
    // The button gets neither graphic nor handler here. Pointers hit the label inside it, and
    // without a recorder on the button their calls go on to the panel.
    button = &Box(*panel, "button", {50, 50});
    label = &Box(*button, "label", {50, 50});
    label->AddComponent<Graphic>();
    // Lays the nodes out, so that they can be hit from the first input on.
    host.RunFrames(1);
  }
  // Gives a node a recorder on the shared log. On the button, it stops presses from climbing on to
  // the panel.
  Recorder& Handle(Node& node, std::string name) {
    Recorder& r = node.AddComponent<Recorder>();
    r.log = &log;
    r.name = std::move(name);
    return r;
  }

  Node* panel = nullptr;
  Node* button = nullptr;
  Node* label = nullptr;
  std::vector<std::string> log;
  glm::vec2 center{640, 360};
};

TEST_F(EventsTest, PressesBubbleToTheNearestHandlerAndAClickNeedsTheSameTarget) {
  Handle(*button, "button");
  host.Tap(center);  // the label is hit; it has no handler, so its parent takes it
  EXPECT_EQ(log, (std::vector<std::string>{"button.down", "button.up", "button.click1"}));
  log.clear();
  // Too far to reach: with the usual threshold the 80 units moved below could begin a drag, and
  // the log would hold more than the press and release.
  host.Canvases().Events().SetDragThreshold(1000);
  host.PointerDown(center);
  // x is 720, past the button's edge at 665 but within the panel's at 740. The release still goes
  // to the button that took the press, and neither node gets a click.
  host.PointerUp(center + glm::vec2(80, 0));  // released over the panel, not the button
  host.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"button.down", "button.up"}));
}

// The press watcher hears the node hit, or none, before the press's handler does, and the release once
// its handlers have run; a move it does not hear.
TEST_F(EventsTest, ThePressWatcherHearsAPressBeforeItsHandlerAndItsReleaseAfterItsClick) {
  Handle(*button, "button");
  // The watcher is given the node that was hit, the label, not the button that handles the press.
  // The node is null when nothing is hit, which the entry shows as "none".
  host.Canvases().Events().SetPressWatcher([this](Node* hit, bool pressed) {
    log.push_back((pressed ? "press:" : "release:") + (hit != nullptr ? hit->Name() : std::string("none")));
  });
  host.Tap(center);
  host.Tap({10, 10});  // beside the panel, over nothing
  host.PointerMove(center + glm::vec2(1, 1));
  host.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"press:label", "button.down", "button.up", "button.click1",
                                           "release:label", "press:none", "release:none"}));
}

TEST_F(EventsTest, ClicksInQuickSuccessionAreCounted) {
  Handle(*button, "button");
  host.Tap(center);
  host.Tap(center);
  // Lets enough time pass to end the run of clicks, so the third one counts from 1 again.
  host.Advance(1);
  host.Tap(center);
  std::vector<std::string> clicks;
  // Presses and releases are left out; only the click entries carry the count.
  for (const auto& entry : log)
    if (entry.find("click") != std::string::npos) clicks.push_back(entry);
  EXPECT_EQ(clicks, (std::vector<std::string>{"button.click1", "button.click2", "button.click1"}));
}

TEST_F(EventsTest, ADragStartsPastTheThresholdAndCancelsTheClick) {
  host.PointerDown(center);
  host.PointerMove(center + glm::vec2(5, 0));  // within the threshold
  host.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"panel.down"}));
  host.PointerMove(center + glm::vec2(30, 0));
  // Released where the drag has got to. The log then shows up before end, and no click, since the
  // drag has taken its place.
  host.PointerUp(center + glm::vec2(30, 0));
  host.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"panel.down", "panel.begin", "panel.drag", "panel.drag",
                                           "panel.up", "panel.end"}));
}

TEST_F(EventsTest, MasksAndGroupsDecideWhatPointersReach) {
  Node& outside = Box(*panel, "outside", {40, 40});
  // Its centre moves to x 790, so it spans 770 to 810 while the panel ends at 740.
  RectTransform::Of(outside).SetAnchoredPosition({150, 0});  // beyond the panel's right edge
  outside.AddComponent<Graphic>();
  host.RunFrames(1);
  glm::vec2 beyond = center + glm::vec2(150, 0);
  // Without a mask a child can be hit outside its parent's rectangle.
  EXPECT_EQ(host.Canvases().Raycast(beyond), &outside);
  panel->AddComponent<RectMask>();
  host.RunFrames(1);
  EXPECT_EQ(host.Canvases().Raycast(beyond), nullptr);
  // The mask cuts off what lies outside and leaves hits inside the panel as they were.
  EXPECT_EQ(host.Canvases().Raycast(center), label);
  auto& group = button->AddComponent<CanvasGroup>();
  // The group covers the button's whole subtree, so the label is passed over and the panel behind
  // it is hit.
  group.SetBlocksRaycasts(false);
  host.RunFrames(1);
  EXPECT_EQ(host.Canvases().Raycast(center), panel);
  // Swaps the reason: the group lets pointers in again, and now the label's own graphic declines
  // them. Either switch alone is enough to reach the panel.
  label->GetComponent<Graphic>()->SetRaycastTarget(false);
  group.SetBlocksRaycasts(true);
  host.RunFrames(1);
  EXPECT_EQ(host.Canvases().Raycast(center), panel);
}

// Writes down the pointer entering and leaving its node.
class HoverRecorder final : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnPointerEnter(PointerEventData&) override { log->push_back(name + ".enter"); }
  void OnPointerExit(PointerEventData&) override { log->push_back(name + ".exit"); }
};

// Moving between nodes tells just those whose state changes. Going from panel to label enters the
// button alone, as the panel is still in the chain.
TEST_F(EventsTest, EnterAndExitReachEveryNodeOfTheHoveredChainOnce) {
  for (auto [node, name] : {std::pair{panel, "panel"}, std::pair{button, "button"}}) {
    auto& hover = node->AddComponent<HoverRecorder>();
    hover.log = &log;
    hover.name = name;
  }
  host.PointerMove(center + glm::vec2(80, 0));  // the panel only
  host.PointerMove(center);                     // the button's label, inside the panel
  host.PointerMove(center + glm::vec2(5, 0));   // still the label
  host.PointerMove({5, 5});                     // nothing
  // The four moves are worked through one by one in this frame. Were they merged into the last,
  // which hits nothing, the log would be empty.
  host.RunFrames(1);
  // Leaving runs from the inside out: the button exits before the panel.
  EXPECT_EQ(log, (std::vector<std::string>{"panel.enter", "button.enter", "button.exit", "panel.exit"}));
  EXPECT_FALSE(host.Canvases().Events().IsPointerOverCanvas());
}

// Writes down each move it hears, with where the pointer was.
class MoveRecorder final : public Component, public IPointerMoveHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnPointerMove(PointerEventData& d) override {
    // The x position is part of the entry, which tells the moves apart in the log.
    log->push_back(name + ".move" + std::to_string(static_cast<int>(d.position.x)));
  }
};

TEST_F(EventsTest, MovesReachEveryHoveredNodeWhetherPressedOrNotAndNothingElse) {
  for (auto [node, name] : {std::pair{panel, "panel"}, std::pair{button, "button"}}) {
    auto& move = node->AddComponent<MoveRecorder>();
    // A move recorder takes no presses, so the press below climbs past the button to the panel's
    // own recorder.
    move.log = &log;
    move.name = name;
  }
  host.PointerMove({700, 360});  // the panel only
  host.PointerMove({640, 360});  // the button's label, inside the panel
  host.PointerDown({640, 360});
  host.PointerMove({642, 360});  // pressed, within the drag threshold
  host.PointerUp({642, 360});
  host.PointerMove({5, 5});  // nothing
  host.RunFrames(1);
  // A move reaches the whole hovered chain, innermost first, while the press stops at one handler.
  // The 2 units moved while pressed are too few for a drag, so the click still comes.
  EXPECT_EQ(log, (std::vector<std::string>{"panel.move700", "button.move640", "panel.move640", "panel.down",
                                           "button.move642", "panel.move642", "panel.up", "panel.click1"}));
}

TEST_F(EventsTest, TheWheelGoesToTheNodeUnderThePointer) {
  // The label is under the pointer and has no scroll handler, so the call climbs to the panel.
  host.Wheel(center, {0, -3});
  host.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"panel.scroll-3"}));
}

TEST_F(EventsTest, ASelectedNodeHearsKeysUntilAPressElsewhereTakesTheFocus) {
  // The button takes the focus without handling presses: the same tap selects it and then goes to
  // the panel as down, up and click.
  button->AddComponent<FocusRecorder>().log = &log;
  host.Tap(center);
  host.Type("ok");
  host.RunFrames(1);
  host.Tap({10, 10});  // nothing there
  // The tap on empty space has already taken the focus away, so this text must not appear in the
  // log.
  host.Type("lost");
  host.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"select", "panel.down", "panel.up", "panel.click1", "text:ok",
                                           "deselect"}));
}

TEST_F(EventsTest, TheInputStateKnowsWhatWentDownThisFrameAndWhatIsHeld) {
  // Reads the state during the frame, as components do.
  struct Reader final : Component {
    const InputState* state = nullptr;
    std::vector<std::string>* log = nullptr;
    // Runs once a frame, so an entry shows in how many frames a state was true.
    void Update(const FrameTime&) override {
      if (state->WasKeyPressed(keys::kEscape)) log->push_back("pressed");
      if (state->IsKeyHeld(keys::kEscape)) log->push_back("held");
      if (state->WasKeyReleased(keys::kEscape)) log->push_back("released");
      if (state->ScrollDelta().y != 0) log->push_back("wheel");
    }
  };
  auto& reader = panel->AddComponent<Reader>();
  reader.state = &host.Canvases().Events().State();
  reader.log = &log;
  host.Inject(KeyEvent{KeyAction::Down, keys::kEscape, 0, {}});
  // The first frame logs "pressed" and "held", the second just "held": a press lasts one frame,
  // holding lasts until the release.
  host.RunFrames(2);
  host.Inject(KeyEvent{KeyAction::Up, keys::kEscape, 0, {}});
  // Sent to (1, 1), away from the panel, so no recorder logs a scroll. It also moves the pointer
  // there, which the last check reads.
  host.Wheel({1, 1}, {0, 1});
  // The second of these frames logs nothing, which shows that the release and the wheel delta are
  // cleared after one frame.
  host.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"pressed", "held", "held", "released", "wheel"}));
  EXPECT_EQ(reader.state->PointerPosition(), glm::vec2(1, 1));
}

TEST(Clipboard, KeepsTextInTheProcessUntilABackendIsInstalled) {
  Clipboard::SetText("gold");
  EXPECT_EQ(Clipboard::Text(), "gold");
  std::string system = "system";
  // Reading and writing both go to the local string, which the lambdas hold by reference, so the
  // backend has to be removed before the test returns.
  Clipboard::SetBackend({[&] { return system; }, [&](const std::string& t) { system = t; }});
  Clipboard::SetText("souls");
  EXPECT_EQ(system, "souls");
  Clipboard::SetBackend({});
  // Text set through the backend did not overwrite the process's own copy, which is still "gold".
  EXPECT_EQ(Clipboard::Text(), "gold");
}

}  // namespace
}  // namespace orvik::platform::testing
