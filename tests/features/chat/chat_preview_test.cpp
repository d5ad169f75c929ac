// The chat's strip: the three newest lines of its channel that the service knows, the newest at the
// bottom, the channel falling back from one the player can no longer read, and a switch of the
// player's channel followed within a frame.
#include <filesystem>
#include <string>

#include "chat_fixture.h"
#include "features/chat/install.h"
#include "features/chat/screen/chat_preview_mediator.h"
#include "features/chat/ui/chat_panels.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::features::chat::testing {
namespace {

using model::ChatType;

// Builds the chat strip from its template under a canvas, hands the mediator the chat fixture's
// services, and checks the label texts and the chosen channel. Messages reach the strip through
// the controller, channel choices through the settings. T0 is the base time from which the test
// lines are spaced, so their order by age is fixed.
const generic::DateTime T0(2026, 4, 1, 11, 0);

class ChatPreviewTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    ui::InstallUiComponents();
    // The component types are registered before the template that uses them is instantiated below.
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    ASSERT_TRUE(gui::SpriteSources::Load(Content()).Ok());
    platform::Node& root = host.GetWorld().CreateScene("UI").CreateRoot("Canvas");
    root.AddComponent<platform::Canvas>();
    strip = &library.Instantiate("chat/chat_preview", &root);
    preview.NetworkingNotifier = &networking;
    preview.RoutineExecutor = &runner;
    preview.ChatController = &controller;
    preview.GameSettings = &settings;
    preview.Localization = &texts;
    preview.ClanArenaConfig = &arena;
    preview.UserProfile = &me;
    // The services are assigned first, as OnInjected is the mediator's signal that they are all in
    // place; the strip is handed over and enabled after that.
    preview.OnInjected();
    preview.SetPreview(strip, nullptr);
    preview.SetPreviewEnabled(true);
  }
  void TearDown() override {
    // The preview is stopped before the base fixture is torn down, because it holds pointers to
    // that fixture's services.
    preview.DeactivatePreview();
    ChatTest::TearDown();
  }
  static std::filesystem::path Content() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    // Without the variable, the content folder is looked for under the working directory.
    return std::filesystem::path(source ? source : ".") / "content";
  }
  // The strip's lines, top to bottom.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    // Inactive labels count too, so a test compares every line label of the strip, not just those
    // in view.
    for (auto* label : strip->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name().starts_with("_line")) lines.emplace_back(label->Text());
    return lines;
  }

  platform::HeadlessHost host{{1280, 720}};
  // Declared after the host, since members are built in order and the library takes the host's
  // world.
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  platform::Node* strip = nullptr;
  ChatPreviewMediator preview;
};

TEST_F(ChatPreviewTest, ShowsTheThreeNewestKnownLinesWithTheNewestAtTheBottom) {
  Authenticate();
  // Five lines, five seconds apart: "one" and "two" are the oldest and must drop out.
  Answer({Message(Record("ann", "one"), T0), Message(Record("bob", "two"), T0.AddSeconds(5)),
          Message(Record("cy", "three"), T0.AddSeconds(10)),
          Message(Record("dee", "four"), T0.AddSeconds(15)),
          Message(Record("eve", "five"), T0.AddSeconds(20))});
  // The player's own line waits for the service: it is not shown yet.
  controller.SendTextMessage(ChatType::Common, "my own words", nullptr);
  preview.ActivatePreview();
  // Had the player's waiting line been counted, the strip would end in "my own words" and "three"
  // would be gone.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"three", "four", "five"}));
}

TEST_F(ChatPreviewTest, FollowsThePlayersChannelWithinAFrameAndFallsBackFromAClanLeft) {
  Authenticate();
  // The player prefers a channel that cannot be read here, which forces the fallback.
  settings.SetPreferedChatType(ChatType::Clan);
  preview.ActivatePreview();
  Run(0.5);
  EXPECT_EQ(preview.CurrentChatType(), ChatType::Common) << "no clan and no local chat: the common channel";
  EXPECT_FALSE(preview.ChatChanged());

  // The preference is not set again: only the local channel becomes available, and the fallback
  // moves from common to local.
  realms.local = {std::string("LOCAL_DE"), std::string("flag_de")};
  Authenticate();
  Run(0.5);
  EXPECT_EQ(preview.CurrentChatType(), ChatType::Local)
      << "a readable local chat comes before the common one";

  // The local channel is still readable, so common can win now only because the player chose it.
  settings.SetPreferedChatType(ChatType::Common);
  Run(0.5);
  EXPECT_EQ(preview.CurrentChatType(), ChatType::Common) << "within a frame, not after 20 seconds";
}

}  // namespace
}  // namespace orvik::features::chat::testing
