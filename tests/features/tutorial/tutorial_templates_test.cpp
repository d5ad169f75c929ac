#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "features/tutorial/install.h"
#include "features/tutorial/tutorial_templates.h"
#include "features/tutorial/tutorial_ui_view.h"
#include "gui/sprites/image_bind.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::features::tutorial {
namespace {

// The game's own tutorial screen: every step the stages show is authored, and the first one's
// dialog is made from its template with the speaker and the text.
TEST(TutorialTemplates, EveryStepOfBothStagesIsAuthored) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  platform::HeadlessHost host(glm::ivec2(720, 1280));
  platform::Node& root = host.GetWorld().CreateScene("UI").CreateRoot("Root");
  platform::TemplateLibrary library(host.GetWorld(), std::filesystem::path(source) / "content");
  library.LoadTheme();
  platform::Node& node = library.Instantiate("views/tutorial_view", &root);
  auto* view = node.GetComponent<TutorialUIView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(node.Find("Templates"), nullptr);
  for (int stage : {6, 7}) {
    for (int substage : {100, 200, 300, 400})
      EXPECT_TRUE(view->ShowStage(stage, 100, substage)) << stage << substage;
  }
  ASSERT_TRUE(view->ShowStage(6, 100, 100));
  host.RunFrames(2);
  auto* dialog = node.GetComponentInChildren<TutorialDialogTemplate>();
  ASSERT_NE(dialog, nullptr) << "the first step's dialog is made when it shows";
  auto* avatar = dialog->OwnerNode().GetComponentInChildren<gui::ImageBind>();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->SpriteName(), "abe_face");
  view->HideCurrentStage();
  host.RunFrames(2);
  EXPECT_EQ(node.GetComponentInChildren<TutorialDialogTemplate>(), nullptr) << "and goes with it";
}

}  // namespace
}  // namespace orvik::features::tutorial
