// The chat played by taps against the local server: the HUD's strip fills with the bots' talk, a tap
// opens the chat, a line typed there goes out, is delivered and is still there after a restart, and a
// bot blocked from its line's popup leaves the common channel, also after a restart.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>

#include "app/shell/cut_name_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "config/sieges/boss_siege_config.h"
#include "engine/rendering/game_camera.h"
#include "features/chat/screen/chat_ui_view.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "features/chat/ui/chat_scroller.h"
#include "local_server/backend/backend_auth.h"
#include "localization/localization.h"
#include "model/chat/chat_controller.h"
#include "model/stats/analytics.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/world/camera.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app::testing {
namespace {

using model::ViewType;

// The analytics events told while it lives, passed on to the game's own hub.
struct Heard final : model::IAnalyticsSink {
  Heard() : hub(model::analytics::Sink()) { model::analytics::SetSink(this); }
  ~Heard() override { Stop(); }
  void Stop() {
    if (model::analytics::Sink() == this) model::analytics::SetSink(hub);
  }
  void TrackEvent(std::string_view name, const generic::Json& props, std::int32_t trackers) override {
    if (name == "chat" || name == "btn_click")
      events.push_back(std::string(name) + " " + std::string(props["name"].AsString()) + " " +
                       std::to_string(trackers));
    if (hub) hub->TrackEvent(name, props, trackers);
  }
  model::IAnalyticsSink* hub;
  std::vector<std::string> events;
};

class ChatPlay : public PlaySession {
 protected:
  void SwitchTab(model::ChatType type) {
    for (auto* tab : Chat().GetComponentsInChildren<features::chat::ChatToggle>()) {
      if (tab->Type() != type || !tab->OwnerNode().ActiveInHierarchy()) continue;
      TapOn(tab->OwnerNode());
      ASSERT_TRUE(Settled());
      return;
    }
    ADD_FAILURE() << "no tab of " << generic::EnumToString(type);
  }
  // Closes the open chat by its close button, as a player does: the chat has slid in, slides out and
  // gives the fight back.
  void CloseBySlidingOut() {
    platform::Node* close = nullptr;
    for (auto* button : Chat().GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == "_closeButton") close = &button->OwnerNode();
    ASSERT_NE(close, nullptr);
    // The screen may be let go of once closed, so the slide is held weakly.
    generic::Ref<features::chat::ChatPanelAnimator> slide =
        Chat().GetComponentInChildren<features::chat::ChatPanelAnimator>();
    ASSERT_NE(slide.Get(), nullptr);
    (void)Await([&] { return slide->NormalizedPanelPosition() >= 1.0F; }, 5);
    EXPECT_EQ(slide->NormalizedPanelPosition(), 1.0F) << "the chat has slid in";
    TapOn(*close);
    bool sliding = false;
    ASSERT_TRUE(Await([&] {
      const float at = slide.Get() ? slide->NormalizedPanelPosition() : 0;
      sliding = sliding || (at > 0 && at < 1 && ViewActive(ViewType::ClanChatView));
      return !ViewActive(ViewType::ClanChatView) && ViewActive(ViewType::GameHUDView);
    })) << "the close button brings the fight back";
    EXPECT_TRUE(sliding) << "the chat slides out before it closes";
    ASSERT_TRUE(Settled());
  }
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
    ASSERT_TRUE(Settled());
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
  // "shown" for a node of that name that is on screen, else the text of such a label, else "".
  static std::string Shown(platform::Node& under, std::string_view name) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name && label->OwnerNode().ActiveInHierarchy())
        return std::string(label->Text());
    for (auto* node : under.GetComponentsInChildren<platform::RectTransform>())
      if (node->OwnerNode().Name() == name && node->OwnerNode().ActiveInHierarchy()) return "shown";
    return "";
  }
  features::chat::ChatMessageRightUIItem* OwnCell(const std::string& text) {
    for (auto* cell : Chat().GetComponentsInChildren<features::chat::ChatMessageRightUIItem>()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : cell->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_messageText" && label->Text() == text) return cell;
    }
    return nullptr;
  }
  const model::ChatMessage* Line(const std::string& text) {
    auto& lines = composition::ClickerContainer::Active()->Resolve<model::IChatController>()->GetMessages(
        model::ChatType::Common);
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (lines.At(i).Text == text || lines.At(i).Message == text) return &lines.At(i);
    return nullptr;
  }
  std::optional<model::ChatMessageState> StateOf(const std::string& text) {
    const auto* line = Line(text);
    return line ? std::optional(line->State) : std::nullopt;
  }
  model::ChatMessageId IdOf(const std::string& text) {
    const auto* line = Line(text);
    return line ? line->Id : model::ChatMessageId{};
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
  // A new player reads the common channel but may not write in it yet.
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  EXPECT_TRUE(
      std::regex_match(Shown(Chat(), "_readOnlyText"), std::regex("Reach level [0-9]+ to write here\\.")))
      << Shown(Chat(), "_readOnlyText");
  EXPECT_TRUE(Buttons(Chat(), "_sendButton").empty()) << "no send button while reading only";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_TRUE(Await([&] { return ShownLines().size() >= 3; }, 30))
      << "the bots have talked in the common channel";

  // The analytics hear of the send, and of the channel shown on a tab's switch.
  Heard heard;
  ASSERT_NO_FATAL_FAILURE(SwitchTab(model::ChatType::Clan));
  EXPECT_EQ(Shown(Chat(), "_infoText"), "Join a clan to talk with its members here.")
      << "a player without a clan is shown the way to one";
  EXPECT_NO_FATAL_FAILURE(Captioned(Chat(), "Find a clan"));
  EXPECT_NO_FATAL_FAILURE(Captioned(Chat(), "Found a clan"));
  ASSERT_NO_FATAL_FAILURE(SwitchTab(model::ChatType::Common));
  const std::string line = "Hello from the <b>crypt</b>";
  auto* field = Chat().GetComponentInChildren<platform::InputField>();
  ASSERT_NE(field, nullptr);
  field->SetText(line);
  Press(Captioned(Chat(), "Send"));
  const std::string shown = "Hello from the bcrypt/b";
  ASSERT_TRUE(Await([&] { return Shows(shown); })) << "the own line shows at once";
  EXPECT_EQ(heard.events,
            (std::vector<std::string>{"chat Clan 128", "chat Common 128", "btn_click send_chat_msg 128"}));
  heard.Stop();
  ASSERT_TRUE(Await([&] { return Count("SELECT COUNT(*) FROM chat_messages WHERE account_uid = ?") == 1; }))
      << "the server stored the line once";

  // A second line within a second of the last is refused; its retry goes out under the same id.
  game->ServerClock().Advance(generic::TimeSpan::FromSeconds(5));
  field->SetText("Anyone for the bone crypt?");
  Press(Captioned(Chat(), "Send"));
  field->SetText("Anyone at all?");
  Press(Captioned(Chat(), "Send"));
  ASSERT_TRUE(Await([&] { return StateOf("Anyone at all?") == model::ChatMessageState::FailedToSend; }))
      << "the server refused the hasty line";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(container->Resolve<ui::IPopupManager>()->OpenedPopup(), nullptr)
      << "a refused line says so on itself, with no popup";
  EXPECT_TRUE(ViewActive(model::ViewType::ClanChatView)) << "and the chat stays open";
  const model::ChatMessageId refused = IdOf("Anyone at all?");
  features::chat::ChatMessageRightUIItem* unsent = nullptr;
  ASSERT_TRUE(Await([&] {
    return (unsent = OwnCell("Anyone at all?")) != nullptr &&
           Shown(unsent->OwnerNode(), "_retryRoot") == "shown";
  })) << "the refused line shows its retry mark";
  game->ServerClock().Advance(generic::TimeSpan::FromSeconds(5));
  platform::Button* retry = nullptr;
  for (auto* node : unsent->OwnerNode().GetComponentsInChildren<platform::RectTransform>())
    if (node->OwnerNode().Name() == "_retryRoot")
      retry = node->OwnerNode().GetComponentInChildren<platform::Button>();
  ASSERT_NE(retry, nullptr) << "the retry mark has its button";
  Press(*retry);
  ASSERT_TRUE(Await([&] {
    const auto state = StateOf("Anyone at all?");
    return state == model::ChatMessageState::SentSuccessfully || state == model::ChatMessageState::Received;
  })) << "the retry was delivered";
  EXPECT_EQ(IdOf("Anyone at all?"), refused) << "under the id it was first sent with";
  {
    auto db = Server();
    auto stored =
        db.Prepare("SELECT COUNT(*) FROM chat_messages WHERE account_uid = ? AND lower(uid) = lower(?)");
    stored.Bind(1, AccountUid());
    stored.Bind(2, refused.ToString());
    ASSERT_TRUE(stored.Step());
    EXPECT_EQ(stored.Int(0), 1) << "the server keeps the retried line under that id";
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_messages WHERE account_uid = ?"), 3);
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_TRUE(Await([&] { return Shows(shown); }, 30)) << "the line is there after a restart";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_messages WHERE account_uid = ?"), 3)
      << "and no line was sent twice";

  // A bot's line opens its popup; blocking asks first.
  features::chat::ChatMessageLeftUIItem* botLine = nullptr;
  for (auto* cell : Chat().GetComponentsInChildren<features::chat::ChatMessageLeftUIItem>())
    if (cell->OwnerNode().ActiveInHierarchy()) botLine = cell;
  ASSERT_NE(botLine, nullptr) << "a bot's line is on screen";
  Press(One(botLine->OwnerNode(), "_bubble"));
  ASSERT_TRUE(Settled());
  Press(One(Chat(), "_ignoreButton"));
  ASSERT_TRUE(Settled());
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

// In the tall layout the chat covers the whole screen and hides the HUD; its close button brings the
// fight back, and the monster takes taps again.
TEST_F(ChatPlay, InTheTallLayoutTheChatsCloseButtonBringsTheFightBack) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  auto* camera = container->Resolve<engine::IGameCamera>()->Camera();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(Settled());
  auto monsterTakesTaps = [&](const char* when) {
    for (float height : {0.0F, 1.2F, 2.4F}) {
      const glm::vec3 point = camera->WorldToScreenPoint({0, height, 0});
      platform::Node* hit = game->Host().Canvases().Raycast({point.x, point.y});
      ASSERT_NE(hit, nullptr) << when;
      EXPECT_EQ(hit->Name(), "_button")
          << "a tap on the monster reaches the fight " << when << ", not " << hit->Path();
    }
  };
  ASSERT_NO_FATAL_FAILURE(monsterTakesTaps("before the chat"));
  screens->OpenPanelByView(ViewType::ClanChatView, "", true, true);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); }));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(CloseBySlidingOut());
  ASSERT_NO_FATAL_FAILURE(monsterTakesTaps("after the chat"));
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// In the tall layout the strip lies on the ground under the fight, clear of the monster that the player
// taps, and opens the chat over the whole screen; the chat's close button brings the fight back, and
// the monster takes taps again.
TEST_F(ChatPlay, TheTallLayoutsStripStandsClearOfTheFightAndOpensTheChat) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  auto* camera = container->Resolve<engine::IGameCamera>()->Camera();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(Await([&] { return Strip() != nullptr && Strip()->OwnerNode().ActiveInHierarchy(); }, 30))
      << "the tall HUD shows the chat strip";
  ASSERT_TRUE(Await(
      [&] {
        for (auto* label : Strip()->OwnerNode().GetComponentsInChildren<platform::Label>())
          if (label->OwnerNode().Name().starts_with("_line") && !label->Text().empty()) return true;
        return false;
      },
      30))
      << "the strip shows the bots' talk";
  ASSERT_TRUE(Settled());
  SaveTheBattle("chat_strip_portrait");
  const platform::Rect strip = platform::RectTransform::Of(Strip()->OwnerNode()).WorldBounds();
  EXPECT_GT(strip.height, 90) << "the strip has room for its three lines";
  EXPECT_GT(strip.y, 132) << "and lies over the side screens' bar";
  auto monsterTakesTaps = [&](const char* when) {
    for (float height : {0.0F, 1.2F, 2.4F}) {
      const glm::vec3 point = camera->WorldToScreenPoint({0, height, 0});
      EXPECT_LT(strip.Max().y, point.y) << "the strip lies under the monster, " << height << " up";
      platform::Node* hit = game->Host().Canvases().Raycast({point.x, point.y});
      ASSERT_NE(hit, nullptr) << when;
      EXPECT_EQ(hit->Name(), "_button")
          << "a tap on the monster reaches the fight " << when << ", not " << hit->Path();
    }
  };
  ASSERT_NO_FATAL_FAILURE(monsterTakesTaps("before the chat"));
  TapOn(Strip()->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); })) << "the strip opens the chat";
  ASSERT_TRUE(Settled());
  SaveTheBattle("chat_view_portrait");
  ASSERT_NO_FATAL_FAILURE(CloseBySlidingOut());
  ASSERT_NO_FATAL_FAILURE(monsterTakesTaps("after the chat"));
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// In the wide layout the strip spans the scene's band under the fight: from the side panel's edge to the
// bank button, with every line of the bots' talk whole, and with a right panel open (the side panel folds
// and the fight moves aside) between the folded panel and the right one.
TEST_F(ChatPlay, TheWideLayoutsStripSpansTheSceneBetweenThePanels) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_TRUE(Await([&] { return Strip() != nullptr && Strip()->OwnerNode().ActiveInHierarchy(); }, 30))
      << "the HUD shows the chat strip";
  ASSERT_TRUE(Await(
      [&] {
        int lines = 0;
        for (auto* label : Strip()->OwnerNode().GetComponentsInChildren<platform::Label>())
          if (label->OwnerNode().Name().starts_with("_line") && !label->Text().empty()) ++lines;
        return lines == 3;
      },
      30))
      << "the strip shows the bots' talk";
  ASSERT_TRUE(Settled());
  platform::Node& hud = ViewNode(ViewType::GameHUDView);
  platform::Node* panel = hud.Find("_landscapeLeftPanelRoot");
  platform::Node* bank = hud.Find("_bankButton");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(bank, nullptr);
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const float screen = static_cast<float>(game->Host().ScreenSize().x);
  // Clear of what stands beside it, and short of it by no more than a margin.
  const auto spans = [&](float from, float to, const char* when) {
    const platform::Rect strip = bounds(Strip()->OwnerNode());
    EXPECT_GE(strip.x, from) << "the strip stands clear of the side panel " << when;
    EXPECT_LE(strip.Right(), to) << "the strip stands clear of what is at its right " << when;
    EXPECT_GT(strip.width, (to - from) - screen * 0.05F) << "the strip takes the band it has " << when;
    for (auto* label : Strip()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name().starts_with("_line"))
        EXPECT_FALSE(testing::DrawnCut(*label)) << "\"" << label->Text() << "\" is cut short " << when;
  };
  SaveTheBattle("chat_strip_landscape");
  spans(bounds(*panel).Right(), bounds(*bank).x, "beside the side panel");

  TapOn(*bank);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::BankView); })) << "the bank button opens the bank";
  ASSERT_TRUE(Settled());
  SaveTheBattle("chat_strip_landscape_bank");
  ASSERT_TRUE(Strip()->OwnerNode().ActiveInHierarchy()) << "the strip stays beside the bank";
  const platform::Rect strip = bounds(Strip()->OwnerNode());
  EXPECT_GE(strip.x, bounds(*panel).Right()) << "the strip follows the folded side panel";
  EXPECT_LE(strip.Right(), bounds(ViewNode(ViewType::BankView)).x) << "the strip stands clear of the bank";
  EXPECT_GT(strip.width, screen * 0.3F) << "the strip takes the band between the panels";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// A channel that the player may not read draws, in either layout, a picture of its own over most of the
// chat's frame right over the box that says why, as every empty list says why: a clan's table with no
// seat over the way to a clan, the leaders' barred door over theirs, where the box stood in the middle of
// an empty frame under a mark the size of a tab's.
class ChatLayoutPlay : public ChatPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(ChatLayoutPlay, AChannelThePlayerMayNotReadDrawsWhatStandsForItOverItsBox) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  auto* info = Chat().GetComponentInChildren<features::chat::ChatInfoPanel>();
  ASSERT_NE(info, nullptr);
  auto bounds = [&](const std::string& name) {
    platform::Node* node = testing::NodeNamed(Chat(), name);
    EXPECT_NE(node, nullptr) << name;
    return node ? platform::RectTransform::Of(*node).WorldBounds() : platform::Rect{};
  };
  for (const auto& [channel, picture] : {std::pair{model::ChatType::Clan, "empty_chat_clan"},
                                         std::pair{model::ChatType::ClanLeaders, "empty_chat_leaders"}}) {
    SCOPED_TRACE(generic::EnumToString(channel));
    ASSERT_NO_FATAL_FAILURE(SwitchTab(channel));
    ASSERT_TRUE(testing::NodeNamed(Chat(), "_infoRoot")->ActiveInHierarchy()) << "the box says why";
    Save(std::string("chat_cannot_read_") + std::string(generic::EnumToString(channel)) +
         (wide ? "_wide" : "_tall"));
    EXPECT_EQ(info->Picture(), picture);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectAnEmptyListFilled(Chat(), "_info", "_infoPicture", "_infoBox"));
    const platform::Rect box = bounds("_infoRoot"), frame = bounds("_info");
    EXPECT_TRUE(box.Top() <= frame.Top() + 1 && box.y >= frame.y - 1) << "the box inside the chat's frame";
  }
}

// A blacklist that blocks nobody says why as every empty list does in either layout: a ledger of blank
// lines drawn over most of the list's place and the line right under it, in a dialog under its title and
// over its back button, no taller than the two need, where the line stood alone in a short dialog.
TEST_P(ChatLayoutPlay, AnEmptyBlacklistSaysWhyUnderAPictureOfItsOwn) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  // From the settings' row, as a player opens it.
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_blacklistButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::BlacklistView); }, 20));
  ASSERT_TRUE(Settled());
  Save(wide ? "blacklist_empty_wide" : "blacklist_empty_tall");
  platform::Node& view = ViewNode(ViewType::BlacklistView);
  platform::Node* line = testing::NodeNamed(view, "_emptyDescr");
  platform::Node* picture = testing::NodeNamed(view, "_emptyPicture");
  platform::Node* list = testing::NodeNamed(view, "_list");
  platform::Node* back = testing::NodeNamed(view, "_backButton");
  ASSERT_TRUE(line != nullptr && picture != nullptr && list != nullptr && back != nullptr);
  ASSERT_TRUE(line->ActiveInHierarchy()) << "the empty list says so";
  EXPECT_EQ(line->GetComponent<platform::Label>()->Text(),
            localization::Localization::Shared().Get("BLACKLIST_EMPTY"));
  // The ledger, in the form that fills the list's shape.
  EXPECT_TRUE(picture->GetComponent<platform::CanvasImage>()->SpriteName().starts_with("empty_blacklist"))
      << picture->GetComponent<platform::CanvasImage>()->SpriteName();
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAnEmptyListFilled(view, "_list", "_emptyPicture", "_emptyDescr"));
  const platform::Rect place = platform::RectTransform::Of(*list).WorldBounds();
  const platform::Rect dialog = platform::RectTransform::Of(*list->Parent()).WorldBounds();
  EXPECT_GE(place.y, platform::RectTransform::Of(*back).WorldBounds().Top() - 1) << "over the back button";
  EXPECT_LT(dialog.height, 0.75F * static_cast<float>(wide ? Landscape.y : Portrait.y))
      << "the dialog is no taller than its picture and line need";
  // Across the wide screen it stands in the right panel's place over the settings, beside the fight,
  // where it stood in the middle of the wide screen over it.
  ASSERT_NO_FATAL_FAILURE(
      ExpectInThePanelsPlace(game->Host(), view, *list->Parent(), wide, "the blacklist", PanelSide::Right));
  // Over the settings' middle, clear of the tab column at the screen's edge, where it stood 36 pixels
  // right, over the tabs.
  if (wide) ExpectOverTheScreensMiddle(ViewNode(ViewType::SettingsView), *list->Parent(), "the blacklist");
}

// The channel tabs draw their marks large enough to be told apart in either layout, each over its name
// inside its tab and clear of it, where the marks stood a third of the names' height over them.
TEST_P(ChatLayoutPlay, TheChannelTabsDrawTheirMarksLargeOverTheirNames) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  Save(wide ? "chat_tabs_wide" : "chat_tabs_tall");
  std::size_t tabs = 0;
  for (auto* tab : Chat().GetComponentsInChildren<features::chat::ChatToggle>()) {
    if (!tab->OwnerNode().ActiveInHierarchy()) continue;
    ++tabs;
    SCOPED_TRACE(generic::EnumToString(tab->Type()));
    platform::Node* icon = testing::NodeNamed(tab->OwnerNode(), "icon");
    if (icon == nullptr) icon = testing::NodeNamed(tab->OwnerNode(), "_localFlag");
    platform::Label* caption = nullptr;
    for (auto* label : tab->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) caption = label;
    ASSERT_TRUE(icon != nullptr && caption != nullptr);
    const platform::Rect box = platform::RectTransform::Of(tab->OwnerNode()).WorldBounds();
    const platform::Rect mark = platform::RectTransform::Of(*icon).WorldBounds();
    const platform::Rect name = platform::RectTransform::Of(caption->OwnerNode()).WorldBounds();
    EXPECT_GE(mark.height, 0.55F * box.height)
        << "the mark fills much of its tab's height: " << mark.height << " of " << box.height;
    EXPECT_GE(mark.y, name.Top() - 2) << "the mark stands over the name";
    EXPECT_LE(mark.Top(), box.Top() + 1) << "inside the tab";
    EXPECT_GE(name.y, box.y - 1) << "the name inside the tab";
    EXPECT_FALSE(caption->Overflows()) << caption->Text();
  }
  EXPECT_EQ(tabs, 4U) << "the four channels";
}

// A newcomer of a clan taps the join of a siege his leader called the clan to: the chat tells him that a
// newcomer joins no siege yet, in the chat's place beside the fight across the wide screen, its dim over
// that place alone, and in the middle over the game in the tall layout; its button puts it away over
// the chat, which stands as it stood.
TEST_P(ChatLayoutPlay, ANewcomersJoinOfASiegeCallIsAnsweredOverTheChat) {
  const bool wide = GetParam();
  const std::string clan = "5e1f0c2a-7b3d-4c8e-9a6f-2d4b8c0e1f3a";
  const std::string leader = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e77";
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  // The first boss of the sieges that the card can draw.
  std::int32_t boss = 0;
  auto* sieges = container->Resolve<config::IBossSiegeConfig>();
  for (std::int32_t id = 1; id < 10000 && boss == 0; ++id)
    if (sieges->GetBossEntry(id) != nullptr) boss = id;
  ASSERT_NE(boss, 0) << "the shipped sieges have a boss";
  ASSERT_NO_FATAL_FAILURE(Stop());
  // Past the level from which the chat offers a siege's join.
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(100));
  ASSERT_NO_FATAL_FAILURE(PutClan(clan, "Delvers", "DLV"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, AccountUid(), model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, leader, model::ClanRank::Leader));
  {
    auto db = Server();
    auto newcomer = db.Prepare("UPDATE world_clan_members SET newbie = 1 WHERE player_id = ?");
    newcomer.Bind(1, AccountUid());
    newcomer.Step();
    ASSERT_EQ(db.Changes(), 1) << "the player is the clan's newcomer";
    // The leader's call in the clan's channel, as the server posts it.
    generic::Json card = generic::Json::MakeObject();
    card.Set("userid", leader);
    card.Set("nickname", "Hilda Stonehand");
    card.Set("clanname", "Delvers");
    card.Set("prefix", "DLV");
    card.Set("reachedlevel", 300);
    generic::Json call = generic::Json::MakeObject();
    call.Set("type", "bosssiege");
    call.Set("nickname", "Hilda Stonehand");
    call.Set("text", "");
    call.Set("playerinfo", std::move(card));
    call.Set("siege_id", "9b2c4d6e-8f01-4a23-b456-789abcdef012");
    call.Set("config_id", boss);
    call.Set("expires_at", (serverNow + generic::TimeSpan::FromHours(6)).ToString());
    call.Set("personal_siege", false);
    const std::string channel = "CL-" + clan;
    auto chat = db.Prepare(
        "INSERT OR IGNORE INTO chats (friendly_id, subject, created_at, updated_at) VALUES (?, ?, ?, ?)");
    const std::string now = local_server::backend::TimeText(serverNow);
    chat.Bind(1, channel).Bind(2, channel).Bind(3, now).Bind(4, now);
    chat.Step();
    auto line = db.Prepare(
        "INSERT INTO chat_messages (chat_id, uid, account_uid, message, created_at) VALUES (?, ?, ?, ?, ?)");
    line.Bind(1, channel)
        .Bind(2, "3c5e7a9b-1d2f-4e6a-8b0c-a1b2c3d4e5f6")
        .Bind(3, leader)
        .Bind(4, generic::WriteJson(call))
        .Bind(5, local_server::backend::TimeText(serverNow - generic::TimeSpan::FromMinutes(5)));
    line.Step();
    ASSERT_EQ(db.Changes(), 1) << "the leader's call";
  }
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_NO_FATAL_FAILURE(SwitchTab(model::ChatType::Clan));
  features::chat::ChatMessageSiegeUIItem* siege = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        siege = nullptr;
        for (auto* item : Chat().GetComponentsInChildren<features::chat::ChatMessageSiegeUIItem>())
          if (item->OwnerNode().ActiveInHierarchy() && !Buttons(item->OwnerNode(), "_joinButton").empty())
            siege = item;
        return siege != nullptr;
      },
      30))
      << "the leader's call stands in the clan's channel with its join button";
  auto* popups = container->Resolve<ui::IPopupManager>();
  Press(One(siege->OwnerNode(), "_joinButton"));
  ASSERT_TRUE(Await([&] { return dynamic_cast<ui::InfoPopup*>(popups->OpenedPopup()) != nullptr; }, 10))
      << "the newcomer is told why he joins no siege";
  ASSERT_TRUE(Settled());
  Save(wide ? "chat_newcomer_siege_wide" : "chat_newcomer_siege_tall");
  platform::Node& told = popups->OpenedPopup()->OwnerNode();
  platform::Node* dialog = testing::NodeNamed(told, "_dialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectInThePanelsPlace(game->Host(), told, *dialog, wide, "the newcomer's answer"));
  if (wide) {
    const platform::Rect place = platform::RectTransform::Of(Chat()).WorldBounds();
    const platform::Rect at = platform::RectTransform::Of(*dialog).WorldBounds();
    EXPECT_NEAR(at.Center().x, place.Center().x, 2) << "the answer stands in the middle of the chat";
    platform::Node* dim = testing::NodeNamed(told, "_backdrop");
    ASSERT_NE(dim, nullptr);
    const platform::Rect dimmed = platform::RectTransform::Of(*dim).WorldBounds();
    EXPECT_NEAR(dimmed.x, place.x, 2) << "the dim covers the chat alone";
    EXPECT_NEAR(dimmed.Right(), place.Right(), 2) << "the dim covers the chat alone";
  }
  Press(One(told, "_button"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  EXPECT_TRUE(ViewActive(ViewType::ClanChatView)) << "the chat stands as it stood";
  EXPECT_FALSE(ViewActive(ViewType::BossSiege)) << "no siege is joined";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChatLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app::testing
