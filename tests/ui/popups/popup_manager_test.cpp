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
      <Node name="A"><PopupRef popupType="TestPopupA" popupPath="test/popup_a" order="500"/></Node>
      <Node name="B"><PopupRef popupType="TestPopupB" popupPath="test/popup_b" order="500"/></Node>
      <Node name="C"><PopupRef popupType="TestPopupC" popupPath="test/popup_c" order="500"/></Node>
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
  EXPECT_FALSE(A().Closed);
  B().Close();
  EXPECT_EQ(A().CurrentState(), Popup::State::Opened);
  A().Close();  // its close callback was set again
  EXPECT_EQ(closedA, 1);
  EXPECT_THAT(Journal(), ElementsAre("A show a", "A data a", "A suspend", "B show b", "B data b", "B close",
                                     "A data a", "A close"));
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

// Over screens that already dim the game a popup's ground draws clear, so the game is dimmed once; it
// still takes the taps outside the popup, and the popup dims again once shown over the bare game.
TEST_P(PopupManagerTest, APopupOverADimmingScreenLaysNoSecondDimmedGround) {
  auto& ground = *A().Content()->Child(0).GetComponent<platform::Graphic>();
  const float dim = ground.GetColor().a;
  ASSERT_GT(dim, 0.5F);
  bool dimmed = true;
  ui.popups->SetDimmedBeneath([&] { return dimmed; });
  Show<PopupA>("over a dimming screen");
  EXPECT_EQ(ground.GetColor().a, 0.0F);
  EXPECT_TRUE(ground.RaycastTarget());
  // Suspended and back over the same screens, it stays clear; the popup forced over it dims nothing
  // a second time either.
  Show<PopupB>("b", true);
  B().Close();
  EXPECT_EQ(ui.popups->OpenedPopup(), &A());
  EXPECT_EQ(ground.GetColor().a, 0.0F);
  A().Close();
  dimmed = false;
  Show<PopupA>("over the game");
  EXPECT_EQ(ground.GetColor().a, dim);
  A().Close();
  ui.popups->SetDimmedBeneath(nullptr);
  Show<PopupA>("with no screens asked");
  EXPECT_EQ(ground.GetColor().a, dim);
}

// A popup's own dialog over it dims the game once: only the top open veil of the popup lays its dim,
// and over screens that dim the game already the popup's ground stays clear under that dialog too.
TEST_P(PopupManagerTest, ADialogInsideAPopupDimsWhatLiesBeneathOnce) {
  platform::Node& content = *C().Content();
  auto& ground = *content.Child(0).GetComponent<platform::Graphic>();
  platform::Node& inner = content.Child(1);
  auto& veil = *inner.Child(0).GetComponent<platform::Graphic>();
  bool dimmed = false;
  ui.popups->SetDimmedBeneath([&] { return dimmed; });
  auto alphas = [&] { return std::vector<float>{ground.GetColor().a, veil.GetColor().a}; };
  const float own = 0xd0 / 255.0F, over = 0xb0 / 255.0F;
  Show<PopupC>("over the game");
  EXPECT_THAT(alphas(), ElementsAre(own, 0.0F)) << "alone, the popup dims the game";
  inner.SetActive(true);
  EXPECT_THAT(alphas(), ElementsAre(0.0F, over)) << "its dialog's veil alone dims the game and the popup";
  EXPECT_TRUE(ground.RaycastTarget());
  inner.SetActive(false);
  EXPECT_THAT(alphas(), ElementsAre(own, 0.0F)) << "closed, the popup's own veil dims again";
  C().Close();
  dimmed = true;
  Show<PopupC>("over a dimming screen");
  EXPECT_THAT(alphas(), ElementsAre(0.0F, 0.0F)) << "the screens beneath dim the game";
  inner.SetActive(true);
  EXPECT_THAT(alphas(), ElementsAre(0.0F, over)) << "the dialog dims the popup beneath it";
  inner.SetActive(false);
  C().Close();
  dimmed = false;
  Show<PopupC>("over the game again");
  EXPECT_THAT(alphas(), ElementsAre(own, 0.0F)) << "the ground dims again once shown over the game";
  C().Close();
}

INSTANTIATE_TEST_SUITE_P(Orientations, PopupManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
