/*
 * Drives one loot item, made from its real template, through the data it can be given. The fixture
 * installs the components, loads the theme and puts the item under a canvas. The tests call
 * SetData and then read the template's child nodes and its button. Each test gives the same item
 * data twice, which shows what the second call must undo.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "features/loot/install.h"
#include "features/loot/loot_ui_item.h"
#include "gui/sprites/image_bind.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/ui_components.h"

namespace orvik::features::loot {
namespace {

class LootUIItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    platform::Node& root = host.GetWorld().CreateScene("UI").CreateRoot("Canvas");
    root.AddComponent<platform::Canvas>();
    item = library.Instantiate("loot/loot_ui_item", &root).GetComponent<LootUIItem>();
    // Text and ItemButton dereference item unchecked, so a template without the component has to
    // stop the test here.
    ASSERT_NE(item, nullptr);
  }
  static std::filesystem::path Content() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    // Without the variable, content is looked for under the working directory.
    return std::filesystem::path(source ? source : ".") / "content";
  }
  static std::shared_ptr<model::LootUIItemData> Data(std::int32_t id, const char* text) {
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    data->Icon = "loot_mat_1";
    data->Text = text;
    return data;
  }
  platform::Node& Text() { return *item->OwnerNode().Find("_textRoot/_text"); }
  platform::Button& ItemButton() { return *item->OwnerNode().GetComponent<platform::Button>(); }

  // Comes before library, whose initializer takes this host's world; members are built in the
  // order they are declared.
  platform::HeadlessHost host{{1280, 720}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  LootUIItem* item = nullptr;
};

TEST_F(LootUIItemTest, ShowsTheIconAndTheAmountOnlyWhenThereIsOne) {
  item->SetData(Data(7, "x12"), true);
  EXPECT_EQ(item->OwnerNode().Find("_icon")->GetComponent<gui::ImageBind>()->SpriteName(), "loot_mat_1");
  ASSERT_TRUE(Text().ActiveSelf());
  EXPECT_EQ(Text().GetComponent<platform::Label>()->Text(), "x12");
  item->SetData(Data(8, ""), true);
  EXPECT_FALSE(Text().ActiveSelf()) << "no amount, no text";
  // The toggle acts on the parent _textRoot, not on _text, whose own flag follows the amount.
  item->ToggleText(false);
  EXPECT_FALSE(item->OwnerNode().Find("_textRoot")->ActiveSelf());
  item->ToggleText(true);
  EXPECT_TRUE(item->OwnerNode().Find("_textRoot")->ActiveSelf());
}

TEST_F(LootUIItemTest, APressTellsTheCallsHandlerThenTheItemsListenerAndADisabledItemIsNotPressable) {
  std::vector<std::string> heard;
  item->ButtonClicked = [&heard](std::int32_t id) { heard.push_back("item " + std::to_string(id)); };
  item->SetData(Data(7, "3"), true,
                [&heard](const model::LootUIItemData& data) { heard.push_back("call " + data.Text); });
  EXPECT_TRUE(ItemButton().IsInteractable());
  item->OnButtonClick();
  EXPECT_EQ(heard, (std::vector<std::string>{"call 3", "item 7"}));
  // No handler is passed this time, and that has to clear the first one, or the press below would
  // also add a "call" entry.
  item->SetData(Data(9, "1"), false);
  EXPECT_FALSE(ItemButton().IsInteractable());
  heard.clear();
  // The direct call goes past the button, so the item still reports 9 although the button is not
  // interactable.
  item->OnButtonClick();
  EXPECT_EQ(heard, (std::vector<std::string>{"item 9"})) << "the handler of the earlier data is gone";
}

}  // namespace
}  // namespace orvik::features::loot
