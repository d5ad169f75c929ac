// The chat played by taps against the local server: the HUD's strip fills with the bots' talk, a tap
// opens the chat, a line typed there goes out, is delivered and is still there after a restart, and a
// bot blocked from its line's popup leaves the common channel, also after a restart.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "features/chat/screen/chat_ui_view.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panels.h"
#include "features/chat/ui/chat_scroller.h"
#include "model/chat/chat_controller.h"
#include "platform/canvas/label.h"
#include "platform/widgets/input_field.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app::testing {
namespace {

using model::ViewType;

class ChatPlay : public PlaySession {
 protected:
  features::chat::ChatPreviewPanel* Strip() {
    return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>();
  }
  platform::Node& Chat() { return ViewNode(ViewType::ClanChatView); }
  // The texts of the list's cells on screen.
  std::vector<std::string> ShownLines() {
    std::vector<std::string> lines;
    for (auto* cell : Chat().GetComponentsInChildren<features::chat::ChatMessageTextUIItem>()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : cell->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_messageText") lines.emplace_back(label->Text());
    }
    return lines;
  }
  bool Shows(const std::string& text) {
    auto lines = ShownLines();
    return std::ranges::find(lines, text) != lines.end();
  }
  void OpenChatFromTheStrip() {
    ASSERT_TRUE(Await([&] { return Strip() != nullptr && Strip()->OwnerNode().ActiveInHierarchy(); }, 30))
        << "the HUD shows the chat strip";
    TapOn(Strip()->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); })) << "the strip opens the chat";
    Frames(Settle);
  }
  // Whether the common channel holds a line of the sender.
  bool Holds(const std::string& sender) {
    auto& lines = composition::ClickerContainer::Active()->Resolve<model::IChatController>()->GetMessages(
        model::ChatType::Common);
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (lines.At(i).PlayerInfo && lines.At(i).PlayerInfo->UserId == sender) return true;
    return false;
  }
  std::string Senders() {
    std::string all;
    auto& lines = composition::ClickerContainer::Active()->Resolve<model::IChatController>()->GetMessages(
        model::ChatType::Common);
    for (std::size_t i = 0; i < lines.Count(); ++i)
      all += (lines.At(i).PlayerInfo ? lines.At(i).PlayerInfo->UserId : "-") + " ";
    return all;
  }
  std::string Blocked() {
    auto db = Server();
    auto row = db.Prepare("SELECT blocked FROM chat_blacklist WHERE owner = ?");
    row.Bind(1, AccountUid());
    return row.Step() ? row.Text(0) : std::string();
  }
  std::int64_t Count(const std::string& sql) {
    auto db = Server();
    auto row = db.Prepare(sql);
    row.Bind(1, AccountUid());
    return row.Step() ? row.Int(0) : -1;
  }
};

TEST_F(ChatPlay, ALineIsSentDeliveredAndKeptAndABlockedBotLeavesTheCommonChannel) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_TRUE(Await([&] { return ShownLines().size() >= 3; }, 30))
      << "the bots have talked in the common channel";

  const std::string line = "Hello from the <b>crypt</b>";
  auto* field = Chat().GetComponentInChildren<platform::InputField>();
  ASSERT_NE(field, nullptr);
  field->SetText(line);
  Press(Captioned(Chat(), "Send"));
  const std::string shown = "Hello from the bcrypt/b";
  ASSERT_TRUE(Await([&] { return Shows(shown); })) << "the own line shows at once";
  ASSERT_TRUE(Await([&] { return Count("SELECT COUNT(*) FROM chat_messages WHERE account_uid = ?") == 1; }))
      << "the server stored the line once";
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_TRUE(Await([&] { return Shows(shown); }, 30)) << "the line is there after a restart";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_messages WHERE account_uid = ?"), 1)
      << "and it was not sent twice";

  // A bot's line opens its popup; blocking asks first.
  features::chat::ChatMessageLeftUIItem* botLine = nullptr;
  for (auto* cell : Chat().GetComponentsInChildren<features::chat::ChatMessageLeftUIItem>())
    if (cell->OwnerNode().ActiveInHierarchy()) botLine = cell;
  ASSERT_NE(botLine, nullptr) << "a bot's line is on screen";
  Press(One(botLine->OwnerNode(), "_bubble"));
  Frames(Settle);
  Press(One(Chat(), "_ignoreButton"));
  Frames(Settle);
  Press(One(Chat(), "_confirmYes"));
  ASSERT_TRUE(Await([&] { return Count("SELECT COUNT(*) FROM chat_blacklist WHERE owner = ?") == 1; }))
      << "the server keeps the block";
  const std::string bot = Blocked();
  ASSERT_TRUE(Await([&] { return !Holds(bot); }))
      << "the blocked bot's lines leave the channel: " << Senders();
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_TRUE(Await([&] { return Shows(shown); }, 30));
  ASSERT_TRUE(Await([&] {
    return composition::ClickerContainer::Active()
               ->Resolve<model::IChatController>()
               ->GetMessages(model::ChatType::Common)
               .Count() > 3;
  }));
  EXPECT_FALSE(Holds(bot)) << "the blocked bot stays hidden after a restart";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

}  // namespace
}  // namespace orvik::app::testing
