/*
 * Drives the battle rewinder through its buttons, slider, taps and timed fades, in both
 * orientations, and checks what it shows and what it reports. The fixture builds the overlay from
 * its template, then collects the rewinder's callbacks as strings in one list and its fade notices
 * as flags in another. Each test calls Activate first, acts on the widget, lets frames pass with
 * Seconds where a rest or a fade must run, and compares the lists, whose order is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/battler/install.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_file.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "ui/hud/game_hud_view.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

// The game's overlay with its rewinder, on a canvas of either orientation; the fades run on the
// fixture's executor.
class BattleRewinderTest : public ::testing::TestWithParam<bool> {
 protected:
  // Component types, clips, theme and art go in before the overlay is instantiated, since its
  // template is built out of them. A clip that fails to register is reported without stopping the
  // others.
  BattleRewinderTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    for (const std::string& error :
         platform::RegisterAnimationClips(ui::testing::ContentRoot() / "animations"))
      ADD_FAILURE() << error;
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    platform::Node& holder = ui.host.GetWorld().FindScene("UI")->CreateRoot("Holder");
    overlay = ui.library->Instantiate("battle/overlay", &holder).GetComponent<BattlerUI>();
    ui.Frames(1);
    overlay->SetExecutor(&ui.routines);
    overlay->Toggle(true);
    rewinder = overlay->Rewinder();
    // Each callback writes its own word into the one list, so a test can check the order across
    // different callbacks as well as their values.
    rewinder->OnSelectStarted = [this](std::int64_t s) { events.push_back("start " + std::to_string(s)); };
    rewinder->OnSelectEnded = [this](std::int64_t s) { events.push_back("end " + std::to_string(s)); };
    rewinder->OnStepChanged = [this](std::int64_t s) { events.push_back("changed " + std::to_string(s)); };
    rewinder->OnPauseChanged = [this](bool p) { events.push_back(p ? "paused" : "playing"); };
    // True means a hide has begun and false a show. The subscription comes after Toggle, so a fade
    // begun by switching the overlay on is not in the list.
    rewinder->FadeStarted.Subscribe(
        generic::Handler<bool>::Closure([this](bool hiding) { fades.push_back(hiding); }));
  }
  // Time is counted in frames, 60 to the second, and the added half rounds to the nearest frame:
  // 0.4 s becomes 24 frames.
  void Seconds(double seconds) { ui.Frames(static_cast<int>(seconds * 60 + 0.5)); }
  float Alpha() const { return rewinder->_cGroup->Alpha(); }
  // The count goes in before the step, so that the step is set against the range it belongs to.
  void Activate(std::int64_t count, std::int64_t step) {
    rewinder->Activate(&ui.routines);
    rewinder->SetStepsCount(count);
    rewinder->SetCurrentStep(step);
  }

  // Declared before ui, so the texts are built first and destroyed last, and outlive the labels
  // made from them.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  // Both pointers are borrowed from nodes that live in ui's world; nothing here deletes them.
  BattlerUI* overlay = nullptr;
  BattleRewinderWidget* rewinder = nullptr;
  std::vector<std::string> events;
  std::vector<bool> fades;
};

TEST_P(BattleRewinderTest, StepButtonsStayWithinTheStepsAndRestAMoment) {
  ASSERT_NE(rewinder, nullptr);
  Activate(20, 3);
  // Ten back from 3 would be -7, so the step stops at 1; the label and the slider must follow the
  // clamped value.
  rewinder->_stepBackward10->Press();
  EXPECT_EQ(rewinder->CurrentStep(), 1);
  EXPECT_EQ(rewinder->_stepTxt->Text(), "1");
  EXPECT_EQ(rewinder->_stepSelector->Value(), 1);
  // A pressed button rests 0.35 s of real time.
  EXPECT_FALSE(rewinder->_stepBackward10->Interactable());
  Seconds(0.4);
  EXPECT_TRUE(rewinder->_stepBackward10->Interactable());
  rewinder->_stepForward10->Press();
  EXPECT_EQ(rewinder->CurrentStep(), 11);
  rewinder->SetCurrentStep(15);
  // The same button is pressed again, so its rest has to run out first. The press then asks for 25
  // and gets 20, the last step.
  Seconds(0.4);
  rewinder->_stepForward10->Press();
  EXPECT_EQ(rewinder->CurrentStep(), 20);
  // The single-step buttons have not been pressed yet, and each button rests on its own, so no
  // wait is needed here. At the last step the press leaves 20 in place but is still reported.
  rewinder->_stepForward->Press();
  EXPECT_EQ(rewinder->CurrentStep(), 20);
  rewinder->_stepBackward->Press();
  EXPECT_EQ(rewinder->CurrentStep(), 19);
  // Setting the count and the step raises nothing of the slider's; every button both starts and ends.
  EXPECT_EQ(events, (std::vector<std::string>{"start 1", "end 1", "start 11", "end 11", "start 20", "end 20",
                                              "start 20", "end 20", "start 19", "end 19"}));
}

TEST_P(BattleRewinderTest, TheSliderReportsItsPressDragAndRelease) {
  Activate(30, 5);
  auto& slider = *rewinder->_stepSelector;
  auto* pointer = slider.OwnerNode().GetComponent<PointerHandler>();
  ASSERT_NE(pointer, nullptr);
  // The press is dispatched straight to the handler on the slider's node. It reports the step held
  // at that moment, 5, while the release reports the step the drag arrived at, 12.
  pointer->PointerDown.Dispatch();
  slider.SetValue(12);
  EXPECT_EQ(rewinder->_stepTxt->Text(), "12");
  pointer->PointerUp.Dispatch();
  EXPECT_EQ(rewinder->CurrentStep(), 12);
  EXPECT_EQ(events, (std::vector<std::string>{"start 5", "changed 12", "end 12"}));
  events.clear();
  rewinder->_pauseButton->Press();
  EXPECT_TRUE(rewinder->Paused());
  EXPECT_TRUE(rewinder->_playIcon->ActiveSelf());
  EXPECT_FALSE(rewinder->_pauseIcon->ActiveSelf());
  EXPECT_FALSE(rewinder->_pauseButton->Interactable());
  // The pause button rests after a press just as the step buttons do; without this wait the second
  // press would come too early to resume.
  Seconds(0.4);
  rewinder->_pauseButton->Press();
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "playing"}));
}

// The pause button's face is a drawn pause while the replay plays and a drawn play while it rests, and no
// glyph is written on it.
TEST_P(BattleRewinderTest, ThePauseButtonShowsADrawnPauseAndADrawnPlay) {
  ASSERT_NE(rewinder, nullptr);
  Activate(20, 3);
  // A missing node or image yields a readable name instead of a null access, so the comparison
  // fails with a message that explains itself.
  const auto sprite = [](platform::Node* node) {
    auto* image = node != nullptr ? node->GetComponent<platform::CanvasImage>() : nullptr;
    return image != nullptr ? image->SpriteName() : std::string("no picture");
  };
  EXPECT_EQ(sprite(rewinder->_pauseIcon.Get()), "mark_pause");
  EXPECT_EQ(sprite(rewinder->_playIcon.Get()), "mark_play");
  platform::Node& button = rewinder->_pauseButton->OwnerNode();
  // Labels on the direct children may exist as long as they are empty; a failure names the child
  // and its text.
  for (std::size_t i = 0; i < button.ChildCount(); ++i)
    if (auto* label = button.Child(i).GetComponent<platform::Label>())
      EXPECT_TRUE(label->Text().empty()) << button.Child(i).Name() << ": " << label->Text();
  EXPECT_TRUE(rewinder->_pauseIcon->ActiveSelf());
  rewinder->_pauseButton->Press();
  EXPECT_TRUE(rewinder->_playIcon->ActiveSelf());
  EXPECT_FALSE(rewinder->_pauseIcon->ActiveSelf());
}

TEST_P(BattleRewinderTest, ItFadesOutWhenLeftAloneAndATapOnTheBattleBringsItBack) {
  Activate(10, 1);
  EXPECT_EQ(Alpha(), 1);
  // The countdown begins with Activate. At 3.9 s nothing has changed, and by 4.4 s the fade is
  // over, which puts the start of the hide at about four seconds.
  Seconds(3.9);
  EXPECT_EQ(Alpha(), 1);
  Seconds(0.5);
  EXPECT_EQ(Alpha(), 0);
  // A hidden rewinder must let pointer events through to what lies beneath it, not just be
  // transparent.
  EXPECT_FALSE(rewinder->_cGroup->BlocksRaycasts());
  EXPECT_EQ(fades, std::vector<bool>{true});
  // A tap while it is hidden shows it and is taken; one while it shows stays for others.
  platform::PointerEventData tap;
  rewinder->OnShowBtnClick(tap);
  EXPECT_TRUE(tap.used);
  Seconds(0.4);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(fades, (std::vector<bool>{true, false}));
  platform::PointerEventData second;
  rewinder->OnShowBtnClick(second);
  EXPECT_FALSE(second.used);
  // Fully shown, it hides again five seconds later.
  Seconds(4.8);
  EXPECT_EQ(Alpha(), 1);
  // Counted from the first tap, 5.2 s have passed with the widget still shown; by 5.8 s the five
  // seconds and the fade out are both over.
  Seconds(0.6);
  EXPECT_EQ(Alpha(), 0);
}

TEST_P(BattleRewinderTest, PressingTheSliderWhileItFadesShowsItAndCancelsTheHide) {
  Activate(10, 1);
  rewinder->_hideBtn->OnPointerDown(*std::make_unique<platform::PointerEventData>());
  // A tenth of a second falls inside the fade, so the slider is pressed while the alpha is still
  // on its way down.
  Seconds(0.1);
  EXPECT_TRUE(rewinder->Hiding());
  EXPECT_LT(Alpha(), 1);
  rewinder->_stepSelector->OwnerNode().GetComponent<PointerHandler>()->PointerDown.Dispatch();
  Seconds(0.4);
  EXPECT_EQ(Alpha(), 1);
  // A hide that is not forced leaves a running fade alone; a forced one replaces it.
  rewinder->Hide(4, false);
  Seconds(1);
  EXPECT_EQ(Alpha(), 1);
  rewinder->Hide(0, true);
  Seconds(0.4);
  EXPECT_EQ(Alpha(), 0);
}

TEST_P(BattleRewinderTest, DeactivatedItIgnoresEverything) {
  Activate(10, 1);
  rewinder->Deactivate(&ui.routines);
  EXPECT_FALSE(rewinder->OwnerNode().ActiveSelf());
  EXPECT_EQ(Alpha(), 0);
  rewinder->Hide(0, true);
  rewinder->Show();
  platform::PointerEventData tap;
  rewinder->OnShowBtnClick(tap);
  // Six seconds outlast the countdown that Activate began, so a hide left running would turn up in
  // the fades list.
  Seconds(6);
  EXPECT_FALSE(tap.used);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_TRUE(fades.empty());
}

TEST_P(BattleRewinderTest, LooksRightOverTheBattle) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  overlay->ShowRealmBattler();
  Activate(48, 17);
  // The round animator's node is switched off to keep it out of the captured picture.
  overlay->_roundAnimator->OwnerNode().SetActive(false);
  ui::testing::CaptureWithoutClipping(
      ui, std::string("battle_rewinder_") + (ui.landscape ? "landscape" : "portrait"));
}

// The parameter goes to the UI fixture's constructor: true runs a test in landscape, false in
// portrait, and the suffix tells the two apart in the results.
INSTANTIATE_TEST_SUITE_P(Orientations, BattleRewinderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::battler
