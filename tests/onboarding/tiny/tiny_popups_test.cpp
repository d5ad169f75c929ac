#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/sprites/image_bind.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/animation/animator.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/input_field.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// The entry panel as the game's template builds it.
class TinyEnterPopupTest : public ::testing::Test {
 protected:
  TinyEnterPopupTest() {
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    host.GetWorld().CreateScene("Popups");
    popup = library.Instantiate("onboarding/enter_popup", &host.GetWorld().ActiveScene().Holder())
                .GetComponent<TinyClickerEnterPopup>();
  }

  void Open() {
    popup->Show("Ashwarden", std::string("hero_1"), "Who?", "WOR", nullptr, {"hero_1", "hero_2", "hero_3"},
                {"WOR", "GBR", "RUS"});
  }
  bool Confirming() const { return popup->_confirmationPopupRoot->ActiveSelf(); }

  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  TinyClickerEnterPopup* popup = nullptr;
};

TEST_F(TinyEnterPopupTest, OnlyANameTheServerTakesOpensTheConfirmation) {
  ASSERT_NE(popup, nullptr);
  Open();
  EXPECT_EQ(popup->PlayerNick(), "Ashwarden");
  for (const std::string& refused : {std::string("   "), std::string(""), std::string(" Admin "),
                                     std::string(TinyClickerEnterPopup::MaxNickBytes + 1, 'a')}) {
    popup->SetPlayerNick(refused);
    popup->OnProfileButtonClick();
    EXPECT_FALSE(Confirming()) << "\"" << refused.substr(0, 12) << "\"";
  }
  popup->SetPlayerNick("  " + std::string(TinyClickerEnterPopup::MaxNickBytes, 'b') + "  ");
  popup->OnProfileButtonClick();
  EXPECT_TRUE(Confirming()) << "spaces round a name do not count";
  EXPECT_FALSE(popup->Answered());
  popup->OnConfirmClicked();
  EXPECT_TRUE(popup->Answered());
}

TEST_F(TinyEnterPopupTest, ListsAreMadeOnceAndFlagBackKeepsTheClickedFlag) {
  Open();
  popup->ShowPortraits();
  popup->ShowPortraits();
  ASSERT_EQ(popup->PortraitItemCount(), 3U);
  popup->PortraitItem(2)->OnButtonClick();
  EXPECT_EQ(popup->GetPlayerIcon(), "hero_3");
  EXPECT_TRUE(popup->PortraitItem(2)->_selection->ActiveSelf());
  EXPECT_FALSE(popup->PortraitItem(0)->_selection->ActiveSelf());
  popup->ShowFlags();
  ASSERT_EQ(popup->FlagItemCount(), 3U);
  popup->FlagItem(2)->OnButtonClicked();
  popup->OnFlagsBackClick();
  EXPECT_EQ(popup->PlayerFlag(), "RUS") << "the flag clicked last is the answer";
  EXPECT_EQ(popup->_flag->SpriteName(), "WOR") << "while the panel shows the one it showed";
  popup->Show("B", std::string("hero_1"), "", "WOR", nullptr, {"hero_2"}, {"GBR"});
  popup->ShowPortraits();
  EXPECT_EQ(popup->PortraitItemCount(), 3U) << "a shorter list keeps the items it made";
}

}  // namespace
}  // namespace orvik::onboarding
