// The chat opened before its lines come, as on a slow connection: the lines that come land on the
// newest, while a list the player has scrolled up stays where it is when a newer line comes.
#include <string>

#include "chat_fixture.h"
#include "config/realms/realms_config.h"
#include "features/chat/install.h"
#include "features/chat/screen/chat_base_mediator.h"
#include "features/chat/screen/chat_ui_view.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/craft/install.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::chat::testing {
namespace {

using model::ChatType;
using model::ViewType;

// Opens the real chat screen over the controller of ChatTest and checks where the list stands when
// lines arrive late. Lines answered through the fake service reach the controller, which notifies
// the mediator ScreenChat, and that fills the scroller of the opened view. The controller and the
// mediator must therefore share the same notifiers, settings, profile and clock. Setup goes from
// the controller to the components, theme and sprites, then the view, and last the mediator;
// teardown starts with the mediator.
const generic::DateTime T0(2026, 4, 1, 11, 0);

// Gives the same default row for any realm number and allows no realm switch, so realm rules stay
// out of the test.
class AnyRealm final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t) const override { return {}; }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// The chat screen's logic on the screen's own parts.
class ScreenChat final : public ChatBaseMediator {
 public:
  // Null until SetUp finds the opened view. The accessors below dereference it without a check, so
  // it has to be set before the mediator is used.
  ChatUIView* view = nullptr;

 protected:
  ChatScroller* Scroller() const override { return view->Scroller(); }
  ChatTogglesPanel* Toggles() const override { return view->Toggles(); }
  ChatBottom* Bottom() const override { return view->Bottom(); }
  ChatInfoPanel* Info() const override { return view->Info(); }
  ChatOnlineComponent* Online() const override { return view->Online(); }
  ChatPanelAnimator* Animator() const override { return view->Animator(); }
  ui::ChatConfirmPopup* ConfirmPopup() const override { return view->ConfirmPopup(); }
  std::shared_ptr<ChatInteractionConditions> CreateConditions() override {
    return std::make_shared<ChatInteractionConditions>();
  }
  std::shared_ptr<ChatMessageActionUIData> CreateChatPopupActions() override {
    return std::make_shared<ChatMessageActionUIData>();
  }
};

class ChatOpeningTest : public ChatTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because the mediator wired below points to its controller and
    // notifiers.
    ChatTest::SetUp();
    // The components are registered before the view is opened, so that the screen's parts can be
    // created by then.
    InstallComponents(platform::ComponentRegistry::Global());
    craft::InstallComponents(platform::ComponentRegistry::Global());
    // The screen gets a mediator that does nothing, which leaves the test's own ScreenChat as the
    // one driving the view.
    ui.map.Add(ViewType::ClanChatView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &quiet; });
    ASSERT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    ASSERT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
    ui.Start();
    ui.Open(ViewType::ClanChatView);
    // The cast gives null if the opened view is of another type, and the assertion then stops the
    // setup before the mediator could use it.
    chat.view = dynamic_cast<ChatUIView*>(ui.screens->GetView(ViewType::ClanChatView));
    ASSERT_NE(chat.view, nullptr);
    chat.NetworkingNotifier = &networking;
    chat.BlockNotifier = &blocking;
    chat.GlobalNotifier = &globalEvents;
    chat.NetworkingConfig = &restrictions;
    chat.RealmsConfig = &realmRows;
    chat.ClanArenaConfig = &arena;
    chat.GameSettings = &settings;
    chat.UserProfile = &me;
    chat.DateTimeProvider = &clock;
    // The same controller the base fixture feeds, so an answered page shows up on this screen.
    chat.ChatController = &controller;
    chat.RoutineExecutor = &runner;
    chat.Localization = &texts;
    chat.OnInjected();
    settings.SetPreferedChatType(ChatType::Common);
  }
  void TearDown() override {
    // The mediator is stopped while the controller it points to is still working; the base
    // teardown then disposes of the controller.
    chat.Deactivate();
    ChatTest::TearDown();
  }
  // Lines of bots, `from` seconds after the first on.
  ostrel::ChatMessages Lines(int count, int from = 0) {
    ostrel::ChatMessages lines;
    for (int i = from; i < from + count; ++i)
      lines.push_back(
          Message(Record("bot" + std::to_string(i % 3), "line " + std::to_string(i)), T0.AddSeconds(i)));
    return lines;
  }
  // Answers every page still asked for: the first with `lines`, the rest with nothing.
  void AnswerAll(ostrel::ChatMessages lines) {
    // A failed assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_FALSE(chats.asked.empty()) << "a page was asked for";
    // The lines go to the oldest request, so the chat being checked must have asked first. The
    // loop after it also answers requests made in reaction to earlier answers.
    Answer(std::move(lines));
    while (!chats.asked.empty()) Answer({});
  }
  ChatScroller& Scroller() { return *chat.view->Scroller(); }

  ui::testing::EnglishTexts english;
  ui::testing::UiFixture ui{glm::ivec2{1280, 720}};
  // Lives in the fixture because the view map hands out its address.
  struct QuietMediator final : framework::IMediator {
    void Initialize(const std::vector<std::any>&) override {}
    void Remove() override {}
  } quiet;
  AnyRealm realmRows;
  ScreenChat chat;
};

TEST_F(ChatOpeningTest, LinesThatComeAfterTheChatOpenedShowTheNewestAndAScrolledUpListStays) {
  // The pages asked for at login are answered with nothing, which leaves the chat empty and the
  // queue clear for the requests that activation makes.
  Authenticate();
  while (!chats.asked.empty()) Answer({});
  chat.Activate();
  ui.Frames(3);
  ASSERT_EQ(Scroller().MessagesCount(), 0) << "the chat opens before its lines";

  ASSERT_NO_FATAL_FAILURE(AnswerAll(Lines(25)));
  // The frames let the new lines be laid out before the scroll position is read.
  ui.Frames(5);
  ASSERT_EQ(Scroller().MessagesCount(), 25);
  EXPECT_TRUE(Scroller().ScrollAtTheBottom()) << "the list lands on the newest line";

  // Scrolled up to read older lines, the player keeps the place when a newer line comes.
  Scroller().SetScrollPositionFromBottom(800);
  ui.Frames(3);
  // Confirms that the list is long enough to be scrolled away from its end; otherwise the checks
  // below would prove nothing.
  ASSERT_FALSE(Scroller().ScrollAtTheBottom());
  // Read back after the frames instead of taken as 800, so the later comparison uses the position
  // the scroller really holds.
  const float kept = Scroller().ScrollPositionFromBottom();
  controller.RefreshChat(ChatType::Common);
  ASSERT_NO_FATAL_FAILURE(AnswerAll(Lines(1, 25)));
  ui.Frames(5);
  ASSERT_EQ(Scroller().MessagesCount(), 26);
  EXPECT_FALSE(Scroller().ScrollAtTheBottom()) << "a newer line does not pull a scrolled-up list down";
  // The position is a distance from the bottom. A new line below adds its height to that distance
  // if the lines being read stay in place, so the value must grow; an unchanged value would mean
  // the text had shifted.
  EXPECT_GT(Scroller().ScrollPositionFromBottom(), kept) << "the place read is kept above the new line";
}

}  // namespace
}  // namespace orvik::features::chat::testing
