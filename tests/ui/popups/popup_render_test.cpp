/*
 * Draws the game's dialogs and blocking screens offscreen, once per orientation, and checks both
 * the pixels and the layout of the labels. Show opens a popup from its arguments, passes it to
 * Check and closes it again; Check calls Draw, which runs frames and captures the canvases, and
 * then walks the visible labels. Dialogs that need a click or a static call between opening and
 * checking go to Check directly. The last test places its screens on canvases of its own and sets
 * static sources, which it clears at the end. Without a GL context the tests are skipped.
 */
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "ui/client/networking_helper.h"
#include "ui/loader/account_deleted_popup.h"
#include "ui/loader/game_update_waiter.h"
#include "ui/popups/change_resolution_popup.h"
#include "ui/popups/clan_message_popup.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/exit_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/rate_game_popup.h"
#include "ui/screens/update_game_view.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

using platform::testing::CountInk;
using platform::testing::SaveForViewing;

// Long compound words and umlauts leave few places to break the line, so this title strains a
// heading's width as well as its height.
constexpr const char* kLongTitle =
    "Kontoverknüpfung mit Übertragung des gesamten Spielfortschritts bestätigen";
// Four hundred characters of message.
const std::string kLongText =
    "The gates of the Bone Crypt close at dawn. Every hero who is still below will stay there until the "
    "next moon, and the loot they carry stays with them. Gather your party at the lantern, count your "
    "souls, check your potions and the runes on your blades, and leave the deep halls before the bells "
    "ring. Those who linger will face the Warden alone, and nobody has come back from that fight yet.";

// Every common popup drawn as the player sees it, short and with long texts, in both orientations.
// Set ORVIK_SAVE_RENDERS to a folder to look at the pictures.
class PopupRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter is true for landscape. The theme is checked with EXPECT because gtest's ASSERT
  // macros return from the function, which a constructor does not allow.
  PopupRenderTest() : ui(GetParam()) {
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  }
  // A skip or a failed ASSERT here keeps the test body from running, so the tests can use the
  // renderer without checking it. The renderer is made only once a GL context is known to exist.
  void SetUp() override {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(LoadGameArt());
    ui.Start();
    renderer = std::make_unique<platform::Renderer>();
  }
  // Runs three frames so that changes made just before reach the picture, then captures over a
  // fixed colour. If the capture fails, the failure is recorded and an empty image returned, which
  // Check recognises by its width.
  platform::Image Draw() {
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(*renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    EXPECT_TRUE(image.Ok()) << image.ErrorText();
    return image.Ok() ? std::move(image.Value()) : platform::Image();
  }
  // Draws what is on screen, saves it, and checks that the dialog is drawn, lies inside the screen
  // and that none of its texts is clipped.
  void Check(platform::Node& shown, const std::string& what) {
    platform::Image frame = Draw();
    // ASSERT leaves only Check, not the calling test: Show still goes on to close its popup, and
    // the later dialogs are still drawn.
    ASSERT_GT(frame.Width(), 0);
    SaveForViewing(frame, std::string("popup_") + what + (ui.landscape ? "_landscape" : "_portrait"));
    // The popup draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(StandInPictures(*ui.root), std::vector<std::string>{}) << what;
    // The box is 300 by 80 pixels around the middle of the frame, 24,000 pixels in all. More than
    // 2,000 of them, about a twelfth, must differ from the background, which a frame without a
    // dialog would not reach.
    int cx = frame.Width() / 2, cy = frame.Height() / 2;
    EXPECT_GT(CountInk(frame, {cx - 150, cy - 40, 300, 80}, background), 2000) << what;
    ForEachLabel(shown, [&](platform::Label& label) {
      EXPECT_FALSE(label.Overflows())
          << what << ": " << label.OwnerNode().Name() << " \"" << label.Text() << "\"";
      // Bounds are compared with the frame's pixel size, with half a pixel of slack on each side
      // for rounding: in a frame 720 wide, a label may reach from -0.5 to 720.5.
      platform::Rect bounds = platform::RectTransform::Of(label.OwnerNode()).WorldBounds();
      EXPECT_GE(bounds.x, -0.5F) << what << ": " << label.OwnerNode().Name();
      EXPECT_LE(bounds.x + bounds.width, static_cast<float>(frame.Width()) + 0.5F) << what;
      EXPECT_GE(bounds.y, -0.5F) << what << ": " << label.OwnerNode().Name();
      EXPECT_LE(bounds.y + bounds.height, static_cast<float>(frame.Height()) + 0.5F) << what;
    });
  }
  // Visits the node itself and then its children, depth first. An inactive node ends its branch,
  // so parts a popup has switched off for the given arguments are neither measured nor reported.
  static void ForEachLabel(platform::Node& node, const std::function<void(platform::Label&)>& visit) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* label = node.GetComponent<platform::Label>()) visit(*label);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachLabel(node.Child(i), visit);
  }
  // Returns the popup held by the container's storage, the object the test then clicks or
  // measures. The result is dereferenced at once, so the popup must have been shown first.
  template <class P>
  P& Get() {
    return *ui.container.Resolve<IPopupStorage>()->GetPopup<P>();
  }
  // Closing at the end matters because a test shows several popups in a row, and a leftover would
  // be drawn into the next picture. The arguments are shared, so the caller can change a few
  // fields and show them again.
  template <class P, class A>
  void Show(std::shared_ptr<A> args, const std::string& what) {
    ui.popups->ShowPopup<P>(args);
    Check(Get<P>().OwnerNode(), what);
    ui.popups->CloseAllPopups();
  }
  static std::shared_ptr<std::vector<std::shared_ptr<model::LootUIItemData>>> Loot() {
    auto loot = std::make_shared<std::vector<std::shared_ptr<model::LootUIItemData>>>();
    for (auto [icon, text] : {std::pair{"UI_StatsBar_Icon_Coin", "12.5K"}, std::pair{"currency_gem", "40"},
                              std::pair{"currency_soul", "3"}}) {
      auto item = std::make_shared<model::LootUIItemData>();
      item->Icon = icon;
      item->Text = text;
      loot->push_back(item);
    }
    return loot;
  }

  // Declared before the renderer and so destroyed after it: the renderer goes first, while the
  // fixture is still whole.
  UiFixture ui;
  std::unique_ptr<platform::Renderer> renderer;
  // The same colour Draw captures over, in decimal: 0b, 09 and 10 in hex are 11, 9 and 16. The two
  // must change together, or the empty background would itself count as ink.
  const platform::Rgba8 background{11, 9, 16, 255};
};

// One arguments object serves all three dialogs, so a field set for one stays set for the next
// unless it is overwritten.
TEST_P(PopupRenderTest, Confirmations) {
  auto args = std::make_shared<ConfirmationPopupArgs>();
  args->Title = "Leave the Clan";
  args->Text = "You will lose your rank and the clan's science bonuses. Leave the Iron Wolves?";
  args->OnConfirm = [] {};
  Show<ConfirmationPopup>(args, "confirmation");

  args->Title = kLongTitle;
  args->Text = kLongText;
  args->Loot = Loot();
  Show<ConfirmationPopup>(args, "confirmation_long");

  // The loot from the long dialog is still in the arguments, and it supplies the rewards this text
  // speaks of.
  args->Title = "Delete the Letter";
  args->Text = "The letter still holds these rewards.";
  args->Text2 = "Type DELETE to confirm";
  args->Error = "That is not the word. Type DELETE.";
  args->ConfirmationText = "DELETE";
  // Opened without Show, because the two clicks have to come between the opening and the check.
  ui.popups->ShowPopup<ConfirmationPopup>(args);
  auto& popup = Get<ConfirmationPopup>();
  popup.OnYesClick();  // reveals the keyword line
  popup.OnYesClick();  // nothing typed: the error
  Check(popup.OwnerNode(), "confirmation_keyword");
  ui.popups->CloseAllPopups();
}

TEST_P(PopupRenderTest, Messages) {
  auto args = std::make_shared<MessagePopupArgs>();
  args->Text = "Your heroes returned from the mine with <color=#ffe7a0>1,250 gold</color>.";
  Show<MessagePopup>(args, "message");

  args->Title = kLongTitle;
  // The link and underline tags put markup into a text that already wraps over many lines, so the
  // overflow check covers both together.
  args->Text = kLongText + " <link=https://gloomdelver.example/rules><u>Read the rules</u></link>";
  args->ButtonTitle = "Close";
  args->ConfirmButtonTitle = "Go to the Gates";
  args->OnConfirm = [] {};
  Show<MessagePopup>(args, "message_long");

  // A fresh arguments object, so that the long title, the second button and the confirm handler
  // set above do not carry over.
  auto icon = std::make_shared<MessagePopupArgs>();
  icon->Title = "Soul Gem Found";
  icon->Text = "A soul gem glows in the dust. It will strengthen your heroes after the next ascension.";
  icon->Image = "currency_soul";
  Show<MessageWithIconPopup>(icon, "message_icon");

  auto lost = std::make_shared<MessagePopupArgs>();
  lost->Title = kLongTitle;
  lost->Text = kLongText;
  lost->ButtonTitle = "Try again";
  lost->Params = {{"code", "Connection lost: 503"}, {"host", "realm-2.gloomdelver.example"}};
  Show<ClanMessagePopup>(lost, "clan_message");
}

// The lost connection's popup with the shipped texts it names: its one button has a caption.
TEST_P(PopupRenderTest, TheLostConnectionsPopup) {
  // Has to be made before the lookups below, which read the shared localization, and is kept to
  // the end of the test so the texts stay in place while the popup is drawn.
  ui::testing::EnglishTexts texts;
  auto& shared = localization::Localization::Shared();
  auto args = std::make_shared<MessagePopupArgs>();
  args->Title = shared.Get("POPUP_ERROR_TITLE");
  args->Text = shared.Get("POPUP_NO_SERVER_CONNECTION");
  args->ButtonTitle = shared.Get("RECONNECT");
  // Pins the caption itself, since the drawing checks would also accept a raw key or an empty
  // caption on the button.
  EXPECT_EQ(args->ButtonTitle, "Reconnect");
  Show<MessagePopup>(args, "no_connection");
}

TEST_P(PopupRenderTest, InformationAndBan) {
  auto args = std::make_shared<InfoPopupArgs>();
  args->Title = "Daily Reward";
  args->Info = "Come back tomorrow for a bigger chest. Rewards grow for seven days in a row.";
  args->ButtonTitle = "Collect";
  // This popup takes a single reward item, where the confirmation popup takes a list.
  auto item = std::make_shared<model::LootUIItemData>();
  item->Icon = "currency_gem";
  item->Text = "25";
  args->LootData = item;
  Show<InfoPopup>(args, "info");

  auto ban = std::make_shared<InfoPopupArgs>(
      "Unusual activity was detected on your account. It is locked for <color=#F8E8BFFF>2 DAYS 04 "
      "HOURS</color>. "
      "If you think this is a mistake, write to our support team and give them your player id.",
      "UI_hero81", "Write to Support", "Back", [] {});
  // The title is not among the constructor's arguments, so it is set afterwards, together with the
  // flag that decides whether it is hidden.
  ban->Title = "Account Locked";
  ban->HideTitle = false;
  ban->ShowTerms = true;
  ban->TryCloseLocked = true;
  Show<InfoPopup>(ban, "ban");

  auto longInfo = std::make_shared<InfoPopupArgs>(kLongText, "", "OK", "Back", [] {});
  longInfo->Title = kLongTitle;
  longInfo->HideTitle = false;
  Show<InfoPopup>(longInfo, "info_long");
}

TEST_P(PopupRenderTest, RateResolutionAndExit) {
  auto rate = std::make_shared<RateGameUIPopupArgs>();
  rate->Variant = 2;
  Show<RateGameUIPopup>(rate, "rate");

  ShowChangeResolutionPopup(*ui.popups);
  // The test has no window to ask: the popup shows a size chosen on a desktop with no other modes.
  Get<ChangeResolutionUIPopup>().SelectedResolution = {1920, 1080};
  // The selection is written straight into the popup after it has opened, so Refresh is needed to
  // bring the shown texts in line with it.
  Get<ChangeResolutionUIPopup>().Refresh();
  Check(Get<ChangeResolutionUIPopup>().OwnerNode(), "resolution");
  ui.popups->CloseAllPopups();

  // This popup is reached through static calls and its own Instance, not through the popup
  // storage, so Show and Get do not apply. The first two arguments are the button captions, then
  // come the text and the title.
  ExitPopup::ShowStatic(
      "Leave", "Stay", "Your progress is saved on the server. Leave the dungeon for now?",
      "Leave Gloomdelver?", true, [] {}, [] {});
  // The next line dereferences the instance, so a null one has to end the test here.
  ASSERT_NE(ExitPopup::Instance(), nullptr);
  Check(ExitPopup::Instance()->OwnerNode(), "exit");
  // Called while the first dialog is still open, so this also covers refilling an open popup. Hide
  // then ends it, as CloseAllPopups is not used for this one.
  ExitPopup::ShowStatic("OK", "EXIT", kLongText, kLongTitle, true, [] {}, [] {});
  Check(ExitPopup::Instance()->OwnerNode(), "exit_long");
  ExitPopup::Hide();
}

// The screens that tell why the game cannot go on: the client update, the maintenance wait over the
// loader, and the account-deleted notice, each made on a canvas of its own as the loader holds them.
TEST_P(PopupRenderTest, UpdateMaintenanceAndDeletedAccount) {
  // Registers a small template that wraps the named one in a stretched canvas, then makes it
  // without a parent. For example, "loader/update_waiter" is registered as
  // "test/loader/update_waiter". The caller destroys the returned node.
  auto place = [&](const std::string& name) -> platform::Node& {
    ui.library->AddSource("test/" + name, "<Canvas anchor=\"stretch\" sortOrder=\"900\"><Use template=\"" +
                                              name + "\"/></Canvas>");
    return ui.library->Instantiate("test/" + name, nullptr);
  };
  // Searches depth first and returns the first node of that name, inactive ones included. It is a
  // std::function because the lambda has to call itself.
  std::function<platform::Node*(platform::Node&, std::string_view)> find = [&](platform::Node& node,
                                                                               std::string_view name) {
    if (node.Name() == name) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (platform::Node* found = find(node.Child(i), name)) return found;
    // The cast keeps the return types equal: a plain nullptr has a type of its own, and the
    // lambda's deduced return type would then conflict with the node pointers returned above.
    return static_cast<platform::Node*>(nullptr);
  };
  auto label = [&](platform::Node& root, const char* id) -> platform::Label& {
    platform::Node* node = find(root, id);
    EXPECT_NE(node, nullptr) << id;
    return *node->GetComponent<platform::Label>();
  };

  // These sources are static and outlive the test, so they are set before the screens are made and
  // reset at the end. Otherwise later tests in the same process would see them.
  NetworkingHelper::SetSources(
      {.text = {},
       .supportUrl = [] { return std::string("https://gloomdelver.example/support"); },
       .termsUrl = {},
       .shortSupportId = {}});
  UpdateGameView::SetSources({.supportId = [] { return std::optional<std::string>("3f2a9c41"); },
                              .warningKey = [] { return std::string(); },
                              .installedVersion = [] { return std::string("2.3.1"); }});
  platform::Node& update = place("views/update_game_popup");
  // The version passed in, 2.4.0, is newer than the 2.3.1 reported as installed, as it is for a
  // player who has to update.
  update.GetComponentInChildren<UpdateGameView>(platform::Search::IncludeInactive)->SetData("2.4.0");
  Check(update, "update");
  // Writes the label after the view has filled it, so the layout is tried with a text longer than
  // the view supplied.
  label(update, "_info").SetText(kLongText);
  Check(update, "update_long");
  // Each screen sits on a canvas with the same sort order, so one has to go before the next is
  // drawn.
  update.Destroy();

  platform::Node& wait = place("loader/update_waiter");
  auto* waiter = wait.GetComponentInChildren<GameUpdateWaiter>(platform::Search::IncludeInactive);
  ui.Frames(1);
  model::NetworkingException maintenance("maintenance", model::HttpMethod::POST, "/api/session", 521);
  maintenance.ServerErrorData = generic::ParseJson(R"({"finishes_in": 5400})");
  // The start-up's error handler waits on the screen from a routine of its own.
  wait.GetComponent<platform::Canvas>()->StartRoutine(waiter->Show(maintenance));
  Check(wait, "maintenance");
  label(wait, "_header").SetText(kLongTitle);
  label(wait, "_info").SetText(kLongText);
  Check(wait, "maintenance_long");
  // The routine started above belongs to this canvas, so the waiter is told to hide before its
  // node is destroyed.
  waiter->Hide();
  wait.Destroy();

  platform::Node& deleted = place("loader/account_deleted");
  AccountDeletedPopup::SupportId = [] { return std::string("3f2a9c41d7e8"); };
  auto* notice = deleted.GetComponentInChildren<AccountDeletedPopup>(platform::Search::IncludeInactive);
  ui.Frames(1);
  model::BanData ban;
  ban.Reason = model::BanReason::PrepareToDelete;
  ban.BackendTime = generic::DateTime(2026, 5, 1);
  // Fifty hours after midnight on 1 May is 02:00 on 3 May, so the notice has two days and two
  // hours between its two times.
  ban.SpecialTime = ban.BackendTime + generic::TimeSpan::FromHours(50);
  notice->Show(ban);
  Check(deleted, "account_deleting");
  label(deleted, "_header").SetText(kLongTitle);
  label(deleted, "_body").SetText(kLongText);
  Check(deleted, "account_deleting_long");
  // The same notice is shown again with another reason, over labels that were just overwritten
  // with the long texts.
  ban.Reason = model::BanReason::AccDeleted;
  notice->Show(ban);
  Check(deleted, "account_deleted");
  AccountDeletedPopup::SupportId = nullptr;
  deleted.Destroy();
  NetworkingHelper::SetSources({});
  UpdateGameView::SetSources({});
}

// Runs each test twice and names the runs by orientation, as in
// Orientations/PopupRenderTest.Messages/Landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, PopupRenderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
