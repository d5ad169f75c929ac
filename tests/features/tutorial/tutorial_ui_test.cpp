/*
 * Tests the tutorial view and the story dialogues on small trees made for the purpose instead of
 * the game's content. The view tests build global stage, stage and substage nodes by name and
 * check which are active. The dialogue tests load one sequence of three dialogs from a template in
 * a temporary folder and play it through the mediator. The interaction lock is held while a
 * sequence shows and is given back after the last confirmation, after a failure to show and after
 * a game stop.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "features/tutorial/dialogues.h"
#include "features/tutorial/install.h"
#include "features/tutorial/tutorial_ui_view.h"
#include "framework/events/notifier.h"
#include "model/events/global_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "tutorial_fakes.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::tutorial {
namespace {

using model::WorldMapPopupLocation;
using platform::Node;

using testing::Interaction;

// The host is a member, so its world exists before the constructor body registers the components
// and creates the root that tests hang their nodes on.
class TutorialScreenTest : public ::testing::Test {
 protected:
  TutorialScreenTest() {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    root = &host.GetWorld().CreateScene("UI").CreateRoot("Root");
  }
  // A global stage with one stage and the given substages, each with a child of its own.
  Node& Stage(Node& under, const char* global, const char* stage, std::vector<const char*> substages) {
    Node& g = under.AddChild(global);
    Node& s = g.AddChild(stage);
    for (const char* name : substages) s.AddChild(name).AddChild("Art");
    // The inner node is returned: callers reach the substages as Child(0), Child(1) and so on, and
    // the global stage as Parent().
    return s;
  }

  platform::HeadlessHost host{glm::ivec2(720, 1280)};
  Node* root = nullptr;
};

TEST_F(TutorialScreenTest, AStepIsFoundByItsExactNamesAndShownAlone) {
  Node& viewNode = root->AddChild("TutorialView");
  auto& view = viewNode.AddComponent<TutorialUIView>();
  Node& stage =
      Stage(viewNode, "GlobalStage6", "Stage100", {"Substage100", "Substage200", "Substage300 copy"});
  viewNode.AddChild("Templates");

  ASSERT_TRUE(view.ShowStage(6, 100, 100));
  EXPECT_TRUE(stage.Child(0).ActiveSelf());
  EXPECT_FALSE(stage.Child(1).ActiveSelf());
  ASSERT_TRUE(view.ShowStage(6, 100, 200));
  EXPECT_FALSE(stage.Child(0).ActiveSelf());
  EXPECT_TRUE(stage.Child(1).ActiveSelf());
  EXPECT_TRUE(stage.ActiveSelf());
  EXPECT_TRUE(stage.Parent()->ActiveSelf());

  EXPECT_FALSE(view.ShowStage(6, 100, 300)) << "a name with more after the number is never found";
  // This fails at the first level, as the tree has no GlobalStage7; the request before it fails at
  // the last, the substage.
  EXPECT_FALSE(view.ShowStage(7, 100, 100));
  EXPECT_FALSE(stage.Child(1).ActiveSelf()) << "a step that is not shown hides the one before";
  EXPECT_TRUE(viewNode.Find("Templates")->ActiveSelf()) << "other children are left alone";
}

TEST_F(TutorialScreenTest, TheMediatorAnnouncesWhichHudButtonsTheStepHides) {
  Node& viewNode = root->AddChild("TutorialView");
  auto& view = viewNode.AddComponent<TutorialUIView>();
  Node& stage = Stage(viewNode, "GlobalStage6", "Stage100", {"Substage100", "Substage200"});
  // The tags sit on a child of the substage, so they have to be found below the node being shown.
  // The left tag is announced as {true, false} and the tag for both as {true, true}.
  stage.Child(1).Child(0).SetTag(TutorialUIMediator::HidesBothTag);
  stage.Child(0).Child(0).SetTag(TutorialUIMediator::HidesLeftTag);

  framework::Notifier<model::IUIEvent> ui;
  std::vector<std::pair<bool, bool>> shown;
  int confirmed = 0;
  ui.Subscribe<model::UIEvents::TutorialStageShown>(
      generic::Handler<bool, bool>::Closure([&](bool left, bool right) { shown.emplace_back(left, right); }));
  ui.Subscribe<model::UIEvents::TutorialPopupClosed>(generic::Handler<>::Closure([&] { ++confirmed; }));
  TutorialUIMediator mediator;
  mediator.UINotifier = &ui;
  EXPECT_FALSE(mediator.ShowStageUI(6, 100, 100)) << "no view yet";
  // std::any gives a value back only under the exact type it was stored with, so the view is
  // passed as a pointer to the base class and not to its own.
  mediator.Initialize({static_cast<ui::BaseView*>(&view)});
  mediator.Initialize({static_cast<ui::BaseView*>(&view)});

  ASSERT_TRUE(mediator.ShowStageUI(6, 100, 100));
  ASSERT_TRUE(mediator.ShowStageUI(6, 100, 200));
  EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));
  // Raised four levels below the view node, so the confirmation has to find its way up to the
  // view.
  SendTutorialPopupClosed(stage.Child(1).Child(0));
  EXPECT_EQ(confirmed, 1) << "a repeated initialisation does not double the handlers";
  mediator.HideStageUI();
  EXPECT_FALSE(view.StageShown());
  mediator.Remove();
}

// The dialogues screen of a fixture template: event 9 enters with three dialogs.
class DialoguesTest : public TutorialScreenTest {
 protected:
  DialoguesTest() {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("gloomdelver_dialogues_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary and closes at the end of this statement, so the whole template is
    // on disk before the library reads it. Attributes refer to nodes by id: the view's start
    // sequence for event 9 is _cave9, whose sequence lists three dialogs that all begin inactive.
    std::ofstream(folder / "dialogues.xml") << R"(<Node anchor="stretch">
  <DialoguesUIView viewType="DialoguesView" _cave9StartSequence="_cave9"/>
  <Node id="_cave9" name="Cave9">
    <DialogueSequence _objects="_one; _two; _three"/>
    <Node id="_one" active="false"/>
    <Node id="_two" active="false"/>
    <Node id="_three" active="false"/>
  </Node>
</Node>)";
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), folder);
    Node& viewNode = library->Instantiate("dialogues", root);
    view = viewNode.GetComponent<DialoguesUIView>();
    // Inactive nodes are searched too, so the sequence is found even while it is not showing.
    sequence = viewNode.GetComponentInChildren<DialogueSequence>(platform::Search::IncludeInactive);
    mediator.GlobalNotifier = &global;
    mediator.GameplayController = &interaction;
    mediator.ScreenManager = &screens;
    mediator.HeroesProfile = &heroes;
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
  }
  ~DialoguesTest() override {
    // The mediator lets go while the view still exists, and the library goes before the folder it
    // was loaded from is deleted.
    mediator.Remove();
    library.reset();
    std::filesystem::remove_all(folder);
  }
  // Counts the dialogs by their own active flag, whether or not the nodes above them are active.
  int Shown() const {
    int shown = 0;
    for (std::size_t i = 0; i < sequence->OwnerNode().ChildCount(); ++i)
      shown += sequence->OwnerNode().Child(i).ActiveSelf() ? 1 : 0;
    return shown;
  }

  std::filesystem::path folder;
  std::unique_ptr<platform::TemplateLibrary> library;
  framework::Notifier<model::IGlobalEvent> global;
  Interaction interaction;
  ui::testing::RecordingScreens screens;
  model::HeroesProfile heroes;
  DialoguesUIView* view = nullptr;
  DialogueSequence* sequence = nullptr;
  DialoguesUIMediator mediator;
  int finished = 0;
};

TEST_F(DialoguesTest, AnEventWithoutASequenceThereRunsTheActionAtOnceAndLeavesPlayFree) {
  // Three ways to have nothing to show: an event this template gives no sequence, a location
  // without one for event 9, and an event number with no entry here. Each runs its action before
  // the call returns.
  mediator.TryShowDialogueSequence(16, WorldMapPopupLocation::OnEnter, 0, [&] { ++finished; });
  mediator.TryShowDialogueSequence(9, WorldMapPopupLocation::OnTimerFail, 0, [&] { ++finished; });
  mediator.TryShowDialogueSequence(77, WorldMapPopupLocation::OnEnter, 0, [&] { ++finished; });
  EXPECT_EQ(finished, 3);
  EXPECT_TRUE(interaction.Enabled());
  // The screen is opened for each request, even when there turns out to be nothing to show.
  EXPECT_EQ(screens.opened.size(), 3u);
  EXPECT_THROW(view->ShowSequence(static_cast<WorldMapPopupLocation>(3), nullptr, nullptr, nullptr),
               std::out_of_range);
}

TEST_F(DialoguesTest, EachDialogNeedsItsConfirmationAndTheLastEndsTheSequence) {
  ASSERT_NE(sequence, nullptr);
  mediator.TryShowDialogueSequence(9, WorldMapPopupLocation::OnEnter, 0, [&] { ++finished; });
  EXPECT_FALSE(interaction.Enabled());
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(sequence->OwnerNode().Child(0).ActiveSelf());
  // The first confirmation is raised at the dialog node and the next two go straight to the view;
  // both ways count as one step. Only the third runs the action.
  SendTutorialPopupClosed(sequence->OwnerNode().Child(0));
  EXPECT_TRUE(sequence->OwnerNode().Child(1).ActiveSelf());
  view->OnPopupClosed();
  EXPECT_EQ(finished, 0);
  view->OnPopupClosed();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(view->CurrentSequence(), nullptr);
  EXPECT_TRUE(interaction.Enabled());
}

TEST_F(DialoguesTest, ADialogueThatFailsToShowLeavesPlayFree) {
  const auto badLocation = static_cast<WorldMapPopupLocation>(3);
  // The exception reaches the caller, yet the lock must be free again: with no dialog on screen,
  // no confirmation could ever release it.
  EXPECT_THROW(mediator.TryShowDialogueSequence(9, badLocation, 0, [&] { ++finished; }), std::out_of_range);
  EXPECT_TRUE(interaction.Enabled());
  // A failure while another dialogue shows keeps that dialogue's lock and its action.
  mediator.TryShowDialogueSequence(9, WorldMapPopupLocation::OnEnter, 0, [&] { finished += 10; });
  EXPECT_THROW(mediator.TryShowDialogueSequence(9, badLocation, 0, [&] { ++finished; }), std::out_of_range);
  EXPECT_FALSE(interaction.Enabled());
  // Three confirmations are enough; the limit of five makes a sequence that never ends fail the
  // test instead of hanging it.
  for (int i = 0; i < 5 && view->CurrentSequence() != nullptr; ++i) view->OnPopupClosed();
  EXPECT_EQ(finished, 10);
  EXPECT_TRUE(interaction.Enabled());
}

TEST_F(DialoguesTest, AStopHidesTheSequenceGivesPlayBackAndForgetsTheAction) {
  mediator.TryShowDialogueSequence(9, WorldMapPopupLocation::OnEnter, 0, [&] { ++finished; });
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"quit", false});
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(interaction.Enabled());
  // A confirmation arriving after the stop finds no sequence and must not run the forgotten
  // action.
  view->OnPopupClosed();
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace orvik::features::tutorial
