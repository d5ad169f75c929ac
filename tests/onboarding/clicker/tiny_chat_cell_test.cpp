/*
 * Builds one line of the onboarding chat from its template on a headless host and checks which
 * texts and badge the cell shows for a given message. Data goes in through SetData, and the result
 * is read back from the scene's labels and image, not from the cell's own fields, apart from the
 * message id. Localization and time are replaced by fixed functions, so each expected string shows
 * the key that was asked for and the number put into it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "gui/sprites/image_bind.h"
#include "onboarding/clicker/tiny_chat_cell.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

// The content folder under ORVIK_SOURCE_DIR, or under the working directory when the variable is
// not set.
std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// One line of the onboarding chat as its template builds it, with a clock standing at noon.
class TinyChatCellTest : public ::testing::Test {
 protected:
  // The component types are registered before the template is instantiated, because the template
  // can only build components the registry knows. Localization and timer are set before a test
  // passes any data.
  TinyChatCellTest() {
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    host.GetWorld().CreateScene("Chat");
    row = &library.Instantiate("onboarding/chat_line", &host.GetWorld().ActiveScene().Holder());
    cell = row->GetComponent<TinyChatMessageLeftUIItem>();
    // Returns the key with a placeholder: "TIME_SECONDS" filled with 20 reads "TIME_SECONDS:20".
    // Where no argument is filled in, the "{0}" stays visible, as in "[NPC_GOBLINS:{0}]".
    cell->SetLocalizationFunc([](std::string_view key) { return std::string(key) + ":{0}"; });
    cell->SetTimerFunction([this] { return now; });
  }

  // A set, so neither order nor repeats count; empty labels are left out.
  std::set<std::string> Shown() const {
    std::set<std::string> texts;
    for (auto* label : row->GetComponentsInChildren<platform::Label>())
      if (!label->Text().empty()) texts.emplace(label->Text());
    return texts;
  }
  bool RankShown() const {
    // Inactive nodes are searched too, since a hidden badge would otherwise not be found and the
    // next line would use a null pointer.
    auto* rank = row->GetComponentInChildren<gui::ImageBind>(platform::Search::IncludeInactive);
    return rank->OwnerNode().ActiveSelf();
  }

  // Comes before the library, which is built on this host's world. The row and the cell are plain
  // pointers into the scene and are not owned here.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  generic::DateTime now{2026, 12, 31, 12, 0, 0};
  platform::Node* row = nullptr;
  TinyChatMessageLeftUIItem* cell = nullptr;
};

TEST_F(TinyChatCellTest, ALineShowsItsSendersHeaderBadgeLevelTextAndTime) {
  ASSERT_NE(cell, nullptr);
  auto player = std::make_shared<ChatPlayer>();
  player->Name = "Bram";
  player->Icon = "clan_arena_03";
  player->Level = 12;
  player->ClanPrefix = "NPC_GOBLINS";
  ChatLeftData line;
  line.Id = ostrel::Guid::Random();
  line.Message = "To the crypt!";
  line.State = ChatMessageState::Received;
  line.Time = now - generic::TimeSpan::FromSeconds(20);
  line.Player = player;
  cell->SetData(line);
  EXPECT_EQ(Shown(), (std::set<std::string>{"Bram", "[NPC_GOBLINS:{0}]", "CLAN_CHAT_REACHED_LEVEL:12",
                                            "To the crypt!", "TIME_SECONDS:20"}));
  EXPECT_TRUE(RankShown());
  EXPECT_EQ(cell->MessageId, line.Id);
  EXPECT_EQ(row->GetComponentInChildren<gui::ImageBind>(platform::Search::IncludeInactive)->SpriteName(),
            "clan_arena_03");

  // A nameless sender, and a line with no sender at all, are bugged bugs without badge or level.
  auto nameless = std::make_shared<ChatPlayer>();
  nameless->Level = 0;
  line.Player = nameless;
  // A time 40 seconds ahead of the clock reads as "just now" and not as a negative number of
  // seconds.
  line.Time = now + generic::TimeSpan::FromSeconds(40);
  cell->SetData(line);
  EXPECT_EQ(Shown(), (std::set<std::string>{"A bugged bug?", "To the crypt!", "TIME_JUST_NOW:{0}"}));
  EXPECT_FALSE(RankShown());
  line.Player = nullptr;
  cell->SetData(line);
  EXPECT_EQ(Shown(), (std::set<std::string>{"A bugged bug?", "To the crypt!", "TIME_JUST_NOW:{0}"}));
}

TEST_F(TinyChatCellTest, ARecordWithoutASenderPartLeavesTheCellAsItWas) {
  ChatLeftData line;
  line.Id = ostrel::Guid::Random();
  line.Message = "kept";
  line.Time = now;
  cell->SetData(line);
  const std::set<std::string> before = Shown();
  // A record of the base type, without the sender part of ChatLeftData. The cell must refuse it as
  // a whole: taking over only the id or the text would leave a mixed line.
  ui::IChatData bare;
  bare.Id = ostrel::Guid::Random();
  bare.Message = "not a player's line";
  cell->SetData(bare);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(cell->MessageId, line.Id);
}

}  // namespace
}  // namespace orvik::onboarding
