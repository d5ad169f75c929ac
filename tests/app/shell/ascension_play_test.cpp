#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/play_session.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_info_popups.h"
#include "generic/json/json.h"
#include "localization/localization.h"
#include "model/heroes/hero_data.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

// The inactive souls that an ascension wakes.
constexpr std::int32_t InactiveSouls = 38;
// Morrow Gravecall, whose tenth level opens the descent.
constexpr std::int32_t Gravecall = 25;
// A hero the player has not had yet.
constexpr std::int32_t Newcomer = 20;

// The ascension as a player far into his first run comes to it: the shortcut list's ascend button opens
// the abilities with the ascension's question.
class AscensionPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  std::string Layout() const { return GetParam() ? "_landscape" : "_portrait"; }
  // A player at level 250 with the souls of an ascension; with `gravecall`, the hero who opens the
  // descent serves him at level 10.
  void LaunchFarIn(bool gravecall) {
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
    ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSouls, 100));
    if (gravecall) ASSERT_NO_FATAL_FAILURE(HeroOnServer(Gravecall, 10));
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  }
  // Stores a hero of the player's on the server.
  void HeroOnServer(std::int32_t configId, std::int32_t level) { ASSERT_TRUE(PutHero(configId, level)); }
  // Opens the ascension's question from the shortcut list and holds its dialog as tall as its picture,
  // its texts and its answers; `part` is the part of it that shows.
  ui::AscensionPopup* Ask(std::string_view part, const std::string& picture) {
    ui::LeftButton* ascend = ShowShortcut(ui::ShortcutButtonType::Ascend);
    if (ascend == nullptr) return nullptr;
    TapOn(ascend->OwnerNode());
    EXPECT_TRUE(Await([&] { return ViewActive(model::ViewType::AbilitiesView); }, 5));
    auto* question = ViewNode(model::ViewType::AbilitiesView)
                         .GetComponentInChildren<ui::AscensionPopup>(platform::Search::IncludeInactive);
    EXPECT_NE(question, nullptr);
    if (question == nullptr || !Await([&] { return question->Shown(); }, 10)) return nullptr;
    EXPECT_TRUE(Settled());
    Save(picture + Layout());
    platform::Node* root = question->OwnerNode().Find("_root");
    platform::Node& box = root->Child(root->ChildCount() - 1);
    // The question stands in the middle of the screen; in the wide layout over the heroes list that
    // stays in the side panel beside the abilities, where the panel stood empty and black behind it.
    const platform::Rect asked = platform::RectTransform::Of(box).WorldBounds();
    EXPECT_NEAR(asked.Center().x, static_cast<float>(Screen().x) / 2, 2) << "the question in the middle";
    if (GetParam()) {
      EXPECT_TRUE(ViewActive(model::ViewType::HeroesView)) << "the side panel keeps its screen";
      const platform::Rect list =
          platform::RectTransform::Of(ViewNode(model::ViewType::HeroesView)).WorldBounds();
      EXPECT_LT(list.Right(), static_cast<float>(Screen().x) * 0.4F) << "in the side panel's place";
      EXPECT_GT(list.height, static_cast<float>(Screen().y) * 0.8F) << "the list's whole height";
    }
    platform::Node* texts = box.Find(part);
    EXPECT_TRUE(texts != nullptr && texts->ActiveInHierarchy()) << part;
    if (texts == nullptr) return nullptr;
    std::vector<platform::Node*> shown;
    for (std::size_t i = 1; i < texts->ChildCount(); ++i) shown.push_back(&texts->Child(i));
    testing::ExpectTheDialogAsTallAsItShows(box, texts->Child(0), shown, box.Child(box.ChildCount() - 1),
                                            picture);
    return question;
  }
  // The caption of the question's accept button.
  static std::string Accept(ui::AscensionPopup& question) {
    platform::Button& accept = One(question.OwnerNode(), "_acceptButton");
    auto* caption = accept.OwnerNode().GetComponentInChildren<platform::Label>();
    return caption != nullptr ? std::string(caption->Text()) : "(no caption)";
  }
};

// While the hero who opens the descent is missing, the question says that it is closed, and its button
// says where it leads: to the heroes, whom it opens.
TEST_P(AscensionPlay, AClosedDescentsButtonLeadsToTheHeroesAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(LaunchFarIn(false));
  ui::AscensionPopup* question = Ask("_disabledRoot", "ascension_closed");
  ASSERT_NE(question, nullptr) << "the ascension is asked";
  EXPECT_EQ(Accept(*question), "To the heroes");
  Press(One(question->OwnerNode(), "_acceptButton"));
  EXPECT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10)) << "it leads to the heroes";
}

// With the hero at his level, the question offers the descent itself, whose acceptance restarts the run
// on the server.
TEST_P(AscensionPlay, AnOpenDescentIsAskedAndItsAcceptanceRestartsTheRun) {
  ASSERT_NO_FATAL_FAILURE(LaunchFarIn(true));
  ui::AscensionPopup* question = Ask("_enabledRoot", "ascension_open");
  ASSERT_NE(question, nullptr) << "the ascension is asked";
  EXPECT_EQ(Accept(*question), "Descend");
  // A hero who joined on the server while the run went on, as one called on another device, comes
  // with the new run's heroes.
  ASSERT_NO_FATAL_FAILURE(HeroOnServer(Newcomer, 1));
  auto* user = container->Resolve<model::IUserProfile>();
  const std::int32_t ascended = user->RestartsCount();
  Press(One(question->OwnerNode(), "_acceptButton"));
  ASSERT_TRUE(Await([&] { return user->RestartsCount() == ascended + 1; }, 30)) << "the run restarts";
  EXPECT_EQ(container->Resolve<model::IProgressProfile>()->CurrentLevel(), 1);

  // He is greeted by a dialog over the new run: his portrait and name, in the middle of the screen and
  // as tall as what it shows, over the heroes list in the wide layout's side panel.
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto greeting = [&] { return dynamic_cast<features::heroes::NewHeroUIPopup*>(popups->OpenedPopup()); };
  ASSERT_TRUE(Await([&] { return greeting() != nullptr; }, 20)) << "the new hero is greeted";
  features::heroes::NewHeroUIPopup& shown = *greeting();
  ASSERT_TRUE(Settled());
  Save("new_hero_after_ascension" + Layout());
  const std::string name = localization::Localization::Shared().Get(
      container->Resolve<config::IHeroesConfig>()->GetHeroEntry(Newcomer)->NameID);
  EXPECT_EQ(shown._textUnderFrame->Text(), name + " joins your party!");
  ASSERT_TRUE(shown._heroPortrait && shown._heroPortrait->OwnerNode().ActiveInHierarchy()) << "his portrait";
  platform::Node& button = shown._button->OwnerNode();
  platform::Node* box = button.Parent() != nullptr ? button.Parent()->Parent() : nullptr;
  ASSERT_TRUE(box != nullptr && box->ChildCount() >= 5);
  const platform::Rect place = platform::RectTransform::Of(*box).WorldBounds();
  EXPECT_NEAR(place.Center().x, static_cast<float>(Screen().x) / 2, 2) << "in the middle of the screen";
  EXPECT_NEAR(place.Center().y, static_cast<float>(Screen().y) / 2, 2) << "in the middle of the screen";
  testing::ExpectTheDialogAsTallAsItShows(*box, box->Child(1),
                                          {&box->Child(2), &shown._textUnderFrame->OwnerNode()},
                                          *button.Parent(), "the new hero's greeting");
  if (GetParam()) EXPECT_TRUE(ViewActive(model::ViewType::HeroesView)) << "the heroes list in the side panel";
  Press(*shown._button.Get());
  EXPECT_TRUE(Await([&] { return greeting() == nullptr; }, 5)) << "the greeting closes";
}

INSTANTIATE_TEST_SUITE_P(Layouts, AscensionPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Landscape") : std::string("Portrait");
                         });

}  // namespace
}  // namespace orvik::app
