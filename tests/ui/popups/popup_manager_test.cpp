#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "platform/canvas/graphic.h"
#include "ui/popups/popup_ref.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

using ::testing::ElementsAre;

struct TestArgs : PopupArgs {
  std::string text;
};

// A popup that writes what reaches it into a shared journal, as "A show x", "A data x", "A suspend", "A
// close".
class JournalPopup : public PopupOf<TestArgs> {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  std::string shown;

 protected:
  virtual const char* Tag() const = 0;
  void OnShow(std::shared_ptr<TestArgs> args) override {
    shown = args ? args->text : "";
    Journal().push_back(std::string(Tag()) + " show " + shown);
  }
  void SetData(std::shared_ptr<TestArgs> args) override {
    Journal().push_back(std::string(Tag()) + " data " + (args ? args->text : ""));
  }
  void OnSuspend(Popup*) override { Journal().push_back(std::string(Tag()) + " suspend"); }
  void OnClose() override { Journal().push_back(std::string(Tag()) + " close"); }
};
class PopupA final : public JournalPopup {
  const char* Tag() const override { return "A"; }
};
class PopupB final : public JournalPopup {
  const char* Tag() const override { return "B"; }
};
class PopupC final : public JournalPopup {
  const char* Tag() const override { return "C"; }
};

class PopupManagerTest : public ::testing::TestWithParam<bool> {
 protected:
  PopupManagerTest() : ui(GetParam()) {
    // A popup view on a veil of its own, that takes the taps outside it.
    ui.AddView(ViewType::TestPanelView,
               R"(<Graphic anchor="stretch" color="#05030ac0"><Button transition="None"/></Graphic>)");
    auto& registry = platform::ComponentRegistry::Global();
    InstallTestComponents();
    if (!registry.Find(typeid(PopupA))) {
      registry.Register<PopupA, Popup>("TestPopupA");
      registry.Register<PopupB, Popup>("TestPopupB");
      registry.Register<PopupC, Popup>("TestPopupC");
    }
    ui.library->AddSource("test/popup_a",
                          R"(<Node anchor="stretch"><TestPopupA/><Node id="_content" anchor="stretch">
                            <Graphic anchor="stretch" color="#05030ad0"><Button transition="None"/></Graphic>
                          </Node></Node>)");
    ui.library->AddSource("test/popup_b",
                          R"(<Node anchor="stretch"><TestPopupB/><Node id="_content"/></Node>)");
    // A popup with a dialog of its own over it, each layer on its veil.
    ui.library->AddSource("test/popup_c",
                          R"(<Node anchor="stretch"><TestPopupC/><Node id="_content" anchor="stretch">
                            <Graphic anchor="stretch" color="#05030ad0"><LayerVeil/></Graphic>
                            <Node id="_inner" anchor="stretch" active="false">
                              <Graphic anchor="stretch" color="#05030ab0"><LayerVeil/></Graphic>
                            </Node>
                          </Node></Node>)");
    ui.library->AddSource("test/popups", R"(<Node anchor="stretch">
      <Node name="A" anchor="stretch"><PopupRef popupType="TestPopupA" popupPath="test/popup_a" order="500"/></Node>
      <Node name="B" anchor="stretch"><PopupRef popupType="TestPopupB" popupPath="test/popup_b" order="500"/></Node>
      <Node name="C" anchor="stretch"><PopupRef popupType="TestPopupC" popupPath="test/popup_c" order="500"/></Node>
    </Node>)");
    ui.library->Instantiate("test/popups", nullptr);
  }
  void SetUp() override {
    ui.Start();
    A();  // made on first use, closed as they wake
    B();
    JournalPopup::Journal().clear();
    ui.ui->Subscribe<model::UIEvents::PopupClosed>(&counter, &Counter::On);
  }
  template <class P>
  void Show(std::string text, bool force = false, std::function<void()> onClose = {},
            std::function<void()> onEmpty = {}) {
    auto args = std::make_shared<TestArgs>();
    args->text = std::move(text);
    args->OnCloseCallback = std::move(onClose);
    ui.popups->ShowPopup<P>(args, std::move(onEmpty), force);
  }
  PopupA& A() { return *ui.container.Resolve<IPopupStorage>()->GetPopup<PopupA>(); }
  PopupB& B() { return *ui.container.Resolve<IPopupStorage>()->GetPopup<PopupB>(); }
  PopupC& C() { return *ui.container.Resolve<IPopupStorage>()->GetPopup<PopupC>(); }
  std::vector<std::string> Journal() { return std::exchange(JournalPopup::Journal(), {}); }
  platform::Graphic* ViewVeil() {
    BaseView* view = ui.screens->GetView(ViewType::TestPanelView);
    return view != nullptr ? view->OwnerNode().Child(0).GetComponent<platform::Graphic>() : nullptr;
  }

  struct Counter : generic::Tracked {
    int closed = 0;
    void On() { ++closed; }
  } counter;
  UiFixture ui;
};

TEST_P(PopupManagerTest, QueuedPopupsShowOneAtATime) {
  std::vector<std::string> closes;
  Show<PopupA>("a", false, [&] { closes.push_back("a"); });
  Show<PopupB>("b", false, [&] { closes.push_back("b"); });
  EXPECT_TRUE(ui.popups->AnyPopupVisible());
  EXPECT_EQ(ui.popups->OpenedPopup(), &A());
  EXPECT_EQ(B().CurrentState(), Popup::State::Closed);
  A().Close();
  EXPECT_EQ(ui.popups->OpenedPopup(), &B());
  EXPECT_TRUE(B().Content()->ActiveSelf());
  B().Close();
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
  EXPECT_THAT(closes, ElementsAre("a", "b"));
  EXPECT_EQ(counter.closed, 2);
}

TEST_P(PopupManagerTest, AForcedPopupSuspendsTheOneOnScreenWhichComesBackRefreshed) {
  int closedA = 0;
  Show<PopupA>("a", false, [&] { ++closedA; });
  Show<PopupB>("b", true);
  EXPECT_EQ(A().CurrentState(), Popup::State::Suspended);
  EXPECT_FALSE(A().Content()->ActiveSelf());
  EXPECT_EQ(closedA, 0);
  B().Close();
  EXPECT_EQ(A().CurrentState(), Popup::State::Opened);
  A().Close();  // its close callback was set again
  EXPECT_EQ(closedA, 1);
  EXPECT_THAT(Journal(), ElementsAre("A show a", "A data a", "A suspend", "B show b", "B data b", "B close",
                                     "A data a", "A close"));
}

// A dialog whose button runs its action, which opens another dialog over it, and then closes itself is
// answered once and for all: it does not come back when the dialog it opened closes, its close callback
// runs once, and what waited behind it shows next.
TEST_P(PopupManagerTest, APopupThatClosesUnderTheOneItOpenedStaysClosed) {
  struct Case {
    const char* what;
    bool waiting;  // a third popup queued behind the first
  };
  for (const Case& c : {Case{"alone", false}, Case{"with one waiting behind", true}}) {
    SCOPED_TRACE(c.what);
    int closedA = 0;
    Show<PopupA>("a", false, [&] { ++closedA; });
    if (c.waiting) Show<PopupC>("c");
    Show<PopupB>("b", true);  // the first one's action
    A().Close();              // and then its own close
    EXPECT_EQ(A().CurrentState(), Popup::State::Closed);
    EXPECT_EQ(closedA, 1);
    EXPECT_EQ(ui.popups->OpenedPopup(), &B());
    B().Close();
    EXPECT_EQ(A().CurrentState(), Popup::State::Closed) << "the answered dialog comes back";
    EXPECT_EQ(closedA, 1);
    if (c.waiting) {
      EXPECT_EQ(ui.popups->OpenedPopup(), &C());
      C().Close();
    }
    EXPECT_FALSE(ui.popups->AnyPopupVisible());
    EXPECT_EQ(ui.popups->QueuedCount(), 0u);
  }
}

TEST_P(PopupManagerTest, APopupForcedOverItselfShowsTheNewContent) {
  Show<PopupA>("first");
  Show<PopupA>("second", true);
  EXPECT_EQ(A().shown, "second");
  A().Close();
  EXPECT_EQ(A().shown, "first");  // the earlier request comes back with its own content
  A().Close();
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
}

TEST_P(PopupManagerTest, ClosingWithoutDispatchSkipsTheCallbackButAdvances) {
  bool called = false;
  Show<PopupA>("a", false, [&] { called = true; });
  Show<PopupB>("b");
  ui.popups->ClosePopup<PopupA>(false, true);
  EXPECT_FALSE(called);
  EXPECT_EQ(counter.closed, 1);
  EXPECT_EQ(ui.popups->OpenedPopup(), &B());
}

TEST_P(PopupManagerTest, ClosingAQueuedPopupTouchesOnlyItsOwnEntry) {
  Show<PopupA>("a");
  Show<PopupB>("b");
  ui.popups->ClosePopup<PopupB>(true, true);  // dispatching, never shown: it stays queued
  EXPECT_EQ(ui.popups->QueuedCount(), 2u);
  ui.popups->ClosePopup<PopupB>(false, true);  // its own entry leaves; the one on screen stays
  EXPECT_EQ(ui.popups->QueuedCount(), 1u);
  EXPECT_EQ(ui.popups->OpenedPopup(), &A());
  EXPECT_EQ(A().CurrentState(), Popup::State::Opened);
  ui.popups->ClosePopup<PopupB>(false, true);  // no longer queued: nothing
  EXPECT_EQ(ui.popups->QueuedCount(), 1u);
}

TEST_P(PopupManagerTest, EmptyQueueActionsRunOnceInOrderAndKeepThoseAddedMeanwhile) {
  std::vector<std::string> runs;
  Show<PopupA>("a", false, {}, [&] {
    runs.push_back("first");
    Show<PopupB>("late", false, {}, [&] { runs.push_back("late"); });  // queued while the actions run
  });
  Show<PopupB>("b", false, {}, [&] { runs.push_back("second"); });
  A().Close();
  EXPECT_TRUE(runs.empty());
  B().Close();
  EXPECT_THAT(runs, ElementsAre("first", "second"));
  EXPECT_EQ(ui.popups->OpenedPopup(), &B());
  B().Close();
  EXPECT_THAT(runs, ElementsAre("first", "second", "late"));
}

TEST_P(PopupManagerTest, ClosingEverythingDropsTheEmptyQueueAction) {
  int runs = 0;
  Show<PopupA>("a", false, {}, [&] { ++runs; });
  Show<PopupB>("b");
  ui.popups->CloseAllPopups();
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(counter.closed, 0);
  Show<PopupA>("again", false, {}, [&] { runs += 10; });
  A().Close();
  EXPECT_EQ(runs, 10);
}

TEST_P(PopupManagerTest, UpdatingShowsNewArgumentsOnScreenOrOnReturn) {
  Show<PopupA>("a");
  auto update = std::make_shared<TestArgs>();
  update->text = "a2";
  ui.popups->UpdatePopup<PopupA>(update);
  EXPECT_EQ(A().shown, "a2");
  Show<PopupB>("b", true);
  update = std::make_shared<TestArgs>();
  update->text = "a3";
  ui.popups->UpdatePopup<PopupA>(update);  // suspended: comes back with these
  Journal();
  B().Close();
  EXPECT_THAT(Journal(), ElementsAre("B close", "A data a3"));
}

TEST_P(PopupManagerTest, TheBackKeyClosesThePopupOnScreenFirst) {
  ui.Open(ViewType::GameHUDView);
  Show<PopupA>("a");
  ui.Escape();
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
  EXPECT_EQ(A().CurrentState(), Popup::State::Closed);
}

// A screen's waiting panel blocks the queue while it shows; once the panel goes, whether it was queued
// twice or a popup stood over it, nothing of it stays in the queue to hold the back key unseen.
TEST_P(PopupManagerTest, AWaitingPanelLeavesTheQueueWhenItGoes) {
  ui.library->AddSource("test/wait",
                        R"(<Node anchor="stretch"><PopupBlocker _content="_content" tryCloseBlocked="true"/>)"
                        R"(<Node id="_content"/></Node>)");
  platform::Node& panel = ui.library->Instantiate("test/wait", nullptr);
  auto* blocker = panel.GetComponent<PopupBlocker>();
  ASSERT_NE(blocker, nullptr);
  ui.Open(ViewType::GameHUDView);
  struct Case {
    const char* what;
    bool queuedTwice;
    bool popupOver;
  };
  for (const Case& c : {Case{"queued twice", true, false}, Case{"under a forced popup", false, true},
                        Case{"both", true, true}}) {
    SCOPED_TRACE(c.what);
    panel.SetActive(true);
    ui.popups->EnqueueBlocker(*blocker);
    if (c.queuedTwice) ui.popups->EnqueueBlocker(*blocker);
    EXPECT_EQ(ui.popups->OpenedPopup(), blocker);
    if (c.popupOver) {
      Show<PopupA>("a", true);
      EXPECT_EQ(blocker->CurrentState(), Popup::State::Suspended);
    }
    if (!c.popupOver) {
      ui.Escape();  // blocked: the panel stays
      EXPECT_EQ(ui.popups->OpenedPopup(), blocker);
    }
    panel.SetActive(false);
    if (c.popupOver) {
      EXPECT_EQ(ui.popups->OpenedPopup(), &A());
      A().Close();
    }
    EXPECT_FALSE(ui.popups->AnyPopupVisible());
    EXPECT_EQ(blocker->CurrentState(), Popup::State::Closed);
  }
}

// However many layers stand open over the game, it is dimmed once: a popup over a popup view on its own
// veil lays its dim over the game and the view together, and the view's veil draws clear under it,
// still taking the taps outside the popup; the popup forced over it suspends it, and its veil with it.
TEST_P(PopupManagerTest, APopupOverAScreenOnItsVeilDimsTheGameOnce) {
  ui.screens->ShowPopup(ViewType::TestPanelView);
  ui.Frames(1);
  auto& screen = *ViewVeil();
  auto& ground = *A().Content()->Child(0).GetComponent<platform::Graphic>();
  const float screenDim = 0xc0 / 255.0F, popupDim = 0xd0 / 255.0F;
  auto alphas = [&] { return std::vector<float>{screen.GetColor().a, ground.GetColor().a}; };
  EXPECT_EQ(screen.GetColor().a, screenDim) << "alone, the screen dims the game";
  Show<PopupA>("over the screen");
  ui.Frames(1);
  EXPECT_THAT(alphas(), ElementsAre(0.0F, popupDim)) << "the popup's ground dims the game and the screen";
  EXPECT_TRUE(screen.RaycastTarget());
  Show<PopupB>("b, with no ground", true);
  ui.Frames(1);
  EXPECT_EQ(screen.GetColor().a, screenDim) << "with the popup suspended, the screen dims again";
  B().Close();
  ui.Frames(1);
  ASSERT_EQ(ui.popups->OpenedPopup(), &A());
  EXPECT_THAT(alphas(), ElementsAre(0.0F, popupDim)) << "back, the popup dims again over the screen";
  A().Close();
  ui.Frames(1);
  EXPECT_EQ(screen.GetColor().a, screenDim) << "the popup gone, the screen dims the game";
  Show<PopupA>("over it again");
  ui.Frames(1);
  ui.screens->HideView(ViewType::TestPanelView);
  ui.Frames(1);
  EXPECT_EQ(ground.GetColor().a, popupDim) << "over the bare game, the popup dims it";
  EXPECT_EQ(screen.GetColor().a, screenDim) << "the closed screen keeps its own dim for the next opening";
  A().Close();
}

// A popup's own dialog over it dims the game once, over the game and over a screen on its veil: only
// the top open veil lays its dim.
TEST_P(PopupManagerTest, ADialogInsideAPopupDimsWhatLiesBeneathOnce) {
  platform::Node& content = *C().Content();
  auto& ground = *content.Child(0).GetComponent<platform::Graphic>();
  platform::Node& inner = content.Child(1);
  auto& veil = *inner.Child(0).GetComponent<platform::Graphic>();
  const float own = 0xd0 / 255.0F, over = 0xb0 / 255.0F, screenDim = 0xc0 / 255.0F;
  struct Case {
    const char* name;
    bool overScreen;
  };
  for (const Case& c : {Case{"over the game", false}, Case{"over a screen on its veil", true}}) {
    SCOPED_TRACE(c.name);
    if (c.overScreen) ui.screens->ShowPopup(ViewType::TestPanelView);
    ui.Frames(1);
    auto alphas = [&] {
      std::vector<float> out{ground.GetColor().a, veil.GetColor().a};
      if (c.overScreen) out.insert(out.begin(), ViewVeil()->GetColor().a);
      return out;
    };
    auto expect = [&](std::vector<float> popup) {
      if (c.overScreen) popup.insert(popup.begin(), 0.0F);
      return popup;
    };
    Show<PopupC>(c.name);
    ui.Frames(1);
    // The closed dialog's veil keeps its own dim for its opening.
    EXPECT_EQ(alphas(), expect({own, over})) << "the popup alone dims what lies beneath";
    inner.SetActive(true);
    ui.Frames(1);
    EXPECT_EQ(alphas(), expect({0.0F, over})) << "its dialog's veil alone dims the game and the popup";
    EXPECT_TRUE(ground.RaycastTarget());
    inner.SetActive(false);
    ui.Frames(1);
    EXPECT_EQ(alphas(), expect({own, over})) << "closed, the popup's own veil dims again";
    C().Close();
    ui.Frames(1);
    if (c.overScreen) {
      EXPECT_EQ(ViewVeil()->GetColor().a, screenDim) << "the screen dims once the popup is gone";
      ui.screens->HideView(ViewType::TestPanelView);
      ui.Frames(1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Orientations, PopupManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
