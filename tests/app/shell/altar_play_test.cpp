#include <gtest/gtest.h>

#include <string>

#include "app/shell/list_place_check.h"
#include "app/shell/open_place_check.h"
#include "app/shell/play_session.h"
#include "features/heroes/recycling/recycle_popup.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

// The altars of the heroes list, as a player past their level finds them under his heroes.
class AltarPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  std::string Layout() const { return GetParam() ? "_landscape" : "_portrait"; }
};

// The first altar, opened by its button, shows its dialog over the game in both layouts; a player with
// nothing to give up reads so in the candidates' box under a picture of the bare altar, as every empty
// list says why, where the line stood alone in the middle of an empty box.
TEST_P(AltarPlay, TheFirstAltarOfAPlayerWithNothingToGiveUpSaysSoInItsBox) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& heroes = ViewNode(model::ViewType::HeroesView);
  auto* scroll = heroes.GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  auto inView = [&] {
    auto found = Buttons(heroes, "_altar0");
    return !found.empty() &&
           scroll->Viewport().WorldBounds().Contains(
               platform::RectTransform::Of(found.front()->OwnerNode()).WorldBounds().Center());
  };
  ASSERT_TRUE(inView() || WheelUntil(scroll->OwnerNode(), inView) ||
              WheelUntil(scroll->OwnerNode(), inView, 6))
      << "the first altar's button";
  Press(One(heroes, "_altar0"));
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await(
      [&] { return dynamic_cast<features::heroes::RecycleUIPopup*>(popups->OpenedPopup()) != nullptr; }, 10))
      << "the altar opens";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("altar" + Layout()));
  platform::Node& altar = popups->OpenedPopup()->OwnerNode();
  platform::Node* box = nullptr;
  for (auto* node : altar.GetComponentsInChildren<platform::ScrollRect>())
    if (node->OwnerNode().Name() == "_scroller") box = &node->OwnerNode();
  ASSERT_NE(box, nullptr);
  const platform::Label* none = nullptr;
  for (auto* label : box->GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_noCandidatesText") none = label;
  ASSERT_NE(none, nullptr) << "the empty box says why";
  EXPECT_EQ(none->Text(), "No hero or shard set can be given up yet.");
  EXPECT_TRUE(platform::RectTransform::Of(*box).WorldBounds().Contains(
      platform::RectTransform::Of(none->OwnerNode()).WorldBounds().Center()))
      << "in the candidates' box";
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(altar, "_scroller", "_emptyPicture", "_noCandidatesText"));
  // Its four places of what is given up read as places to fill, where they stood as dark boxes.
  for (int i = 0; i < 4; ++i) {
    platform::Node* slot = testing::NodeNamed(altar, "_slot" + std::to_string(i));
    ASSERT_TRUE(slot != nullptr && slot->Parent() != nullptr);
    EXPECT_TRUE(
        testing::ExpectTheOpenPlace(*slot->Parent(), *slot, "the altar's place " + std::to_string(i)));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AltarPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Landscape") : std::string("Portrait");
                         });

}  // namespace
}  // namespace orvik::app
