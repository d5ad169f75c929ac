#pragma once
// Two players writing to each other, each in a game of his own on the same server's data: the mail's
// screens as a player reaches them, the composer with its attachments, and the letters and loot that
// the game and the server hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "features/mail/compose/send_letter_view.h"
#include "features/mail/compose/send_units_popup.h"
#include "features/mail/letter/letter_body_widget.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "localization/localization.h"
#include "model/events/event_groups.h"
#include "model/events/mail_events.h"
#include "model/events/player_blocking_events.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/input_field.h"
#include "ui/hud/markers/markers_ui_view.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app::testing {

class MailSession : public PlaySession {
 protected:
  // A tradeable item of the game's loot table.
  static constexpr std::int32_t Item = 50;

  model::IMailController* Mail() { return container->Resolve<model::IMailController>(); }
  generic::Quad Held(std::int32_t lootId) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), lootId);
  }
  std::string OtherAccount(const std::string& known) {
    auto db = Server();
    auto account = db.Prepare("SELECT account_uid FROM game_progress WHERE account_uid <> ?");
    account.Bind(1, known);
    return account.Step() ? account.Text(0) : std::string();
  }
  std::int64_t ServerItem(const std::string& uid, std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, uid);
    read.Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }
  // The writer's game, then the reader's: another device, so another account, on the same server's
  // data, each player under a name of his own, so that a letter tells who wrote it. The reader's game
  // stays open.
  void OpenTheReadersGame() {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Stop());
    writer = AccountUid();
    writerRoot = root;
    root = HeadlessGame::FreshFolder("reader");
    std::filesystem::create_directory_symlink(writerRoot / "server", root / "server");
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Stop());
    readerRoot = root;
    reader = OtherAccount(writer);
    ASSERT_FALSE(reader.empty()) << "the reader is an account of his own";
    {
      auto db = Server();
      StorePlayer(db, writer, WriterName);
      StorePlayer(db, reader, ReaderName);
    }
    ASSERT_NO_FATAL_FAILURE(Launch());
  }
  static constexpr const char* WriterName = "Brannoc Hale";
  static constexpr const char* ReaderName = "Isolde Wren";
  // The open game of `owner` blocks a player, or lifts its block, as the chat's and the profile's block
  // do, and waits until the server keeps it so.
  void Blocking(const std::string& owner, const std::string& player, bool block) {
    container->Resolve<framework::INotifier<model::IPlayerBlockingEvent>>()
        ->Notify<model::PlayerBlockingEvents::ChangePlayerBlocking>(player, block);
    ASSERT_TRUE(Await([&] { return Blocks(owner, player) == (block ? 1 : 0); }, 20))
        << (block ? "the server keeps the block" : "the server lifts the block");
  }
  // The server's blocks of `blocked` by `owner`.
  std::int64_t Blocks(const std::string& owner, const std::string& blocked) {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM chat_blacklist WHERE owner = ? AND blocked = ?");
    row.Bind(1, owner);
    row.Bind(2, blocked);
    return row.Step() ? row.Int(0) : -1;
  }
  // The writer may attach loot: past the attaching level, with the influence that attaching needs.
  void MakeWriter(const std::string& uid) {
    auto db = Server();
    auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 500 WHERE account_uid = ?");
    level.Bind(1, uid);
    level.Step();
    ASSERT_EQ(db.Changes(), 1);
    auto influence = db.Prepare(
        "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, 100, 0, 0)"
        " ON CONFLICT (player_id) DO UPDATE SET points = excluded.points");
    influence.Bind(1, uid);
    influence.Step();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, 20)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, uid);
    grant.Bind(2, std::to_string(Item));
    grant.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  // Opens the composer to a player, as a profile's letter button does, and sends the text with the
  // loot attached through the composer's popup.
  void Write(const std::string& to, const std::string& answered, const std::string& text,
             std::int64_t count) {
    ASSERT_NO_FATAL_FAILURE(Send(to, answered, text, count));
    // The letter went once its popup says so; closing that popup leads to the mail beside the composer.
    auto* popups = container->Resolve<ui::IPopupManager>();
    ASSERT_TRUE(Await([&] { return popups->AnyPopupVisible(); }, 20)) << "the letter went";
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(TextShown("CLAN_MAIL_SUCCESS_INFO_TITLE"));
    ASSERT_NO_FATAL_FAILURE(ExpectOverTheComposer("the letter sent"));
    Press(One(UiRoot(), "_button"));
    ASSERT_TRUE(
        Await([&] { return !popups->AnyPopupVisible() && ViewActive(model::ViewType::MailView); }, 10))
        << "the mail opens";
    ASSERT_TRUE(Settled());
  }
  // The refusal of a letter to a player who blocked its writer, with the game's own text, over the
  // composer.
  void AwaitTheBlockedRefusal() {
    auto* popups = container->Resolve<ui::IPopupManager>();
    ASSERT_TRUE(
        Await([&] { return popups->AnyPopupVisible() && TextShown("SEND_LETTER_RESTRICTED_TEXT"); }, 20))
        << "the refusal reads as the game's own text";
    EXPECT_TRUE(TextShown("SEND_LETTER_RESTRICTED_TITLE"));
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectOverTheComposer("the refusal"));
  }
  // The message open now stands over the composer that asked for it: in the left panel's place, its dim
  // over that place alone beside the fight, across the wide screen; in the middle over the game in the
  // tall one.
  void ExpectOverTheComposer(const std::string& what) {
    ui::Popup* popup = container->Resolve<ui::IPopupManager>()->OpenedPopup();
    ASSERT_NE(popup, nullptr) << what;
    platform::Node* dialog = testing::NodeNamed(popup->OwnerNode(), "_dialog");
    ASSERT_NE(dialog, nullptr) << what;
    const glm::ivec2 size = game->Host().ScreenSize();
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectInThePanelsPlace(game->Host(), popup->OwnerNode(), *dialog, size.x > size.y, what));
  }
  // Across the wide screen, where the composer is drawn a fifth larger in the side panel's place, its
  // picker's dialog `name` stands within that place, clear of the tab column.
  void ExpectWithinTheComposer(features::mail::SendLetterView& composer, const char* name,
                               const std::string& what) {
    const platform::Rect place = platform::RectTransform::Of(composer.OwnerNode()).WorldBounds();
    platform::Node* dialog = testing::NodeNamed(composer.Popup()->OwnerNode(), name);
    ASSERT_NE(dialog, nullptr) << what;
    // The dialog's frame, its first picture.
    auto* frame = dialog->GetComponentInChildren<platform::CanvasImage>();
    ASSERT_NE(frame, nullptr) << what;
    const platform::Rect at = platform::RectTransform::Of(frame->OwnerNode()).WorldBounds();
    EXPECT_GE(at.x, place.x - 1) << what << ": over the tab column";
    EXPECT_LE(at.Right(), place.Right() + 1) << what << ": past the side panel's place";
    EXPECT_GE(at.y, place.y - 1) << what << ": under the place";
    EXPECT_LE(at.Top(), place.Top() + 1) << what << ": over the place";
  }
  // Each item the picker offers has its name under its frame, clear of the count drawn at the frame's
  // foot, and stands whole within the picker's list.
  void ExpectThePickersNamesUnderTheirFrames(features::mail::ClanSendUnitsPopup& popup) {
    platform::Node* list = testing::NodeNamed(popup.OwnerNode(), "_itemsViewport");
    ASSERT_NE(list, nullptr);
    const platform::Rect shown = platform::RectTransform::Of(*list).WorldBounds();
    int named = 0;
    for (auto* label : list->GetComponentsInChildren<platform::Label>()) {
      if (label->OwnerNode().Name() != "_name" || !label->OwnerNode().ActiveInHierarchy() ||
          label->Text().empty())
        continue;
      ++named;
      platform::Node* cell = label->OwnerNode().Parent();
      platform::Node* frame = testing::NodeNamed(*cell, "_root");
      ASSERT_NE(frame, nullptr);
      const platform::Rect name = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
      const platform::Rect framed = platform::RectTransform::Of(*frame).WorldBounds();
      EXPECT_LE(name.Top(), framed.y + 1) << "\"" << label->Text() << "\" stands over its frame";
      EXPECT_GE(name.x, shown.x - 1) << label->Text();
      EXPECT_LE(name.Right(), shown.Right() + 1) << label->Text();
    }
    EXPECT_GT(named, 0) << "the picker names its loot";
  }
  // Closing the refusal leaves the composer with its letter unsent: the writer's game still holds the
  // 20 he was given and files no sent letter.
  void CloseTheBlockedRefusal() {
    auto* popups = container->Resolve<ui::IPopupManager>();
    Press(One(UiRoot(), "_button"));
    ASSERT_TRUE(Await([&] { return !popups->AnyPopupVisible(); }, 10));
    EXPECT_TRUE(ViewActive(model::ViewType::SendLetterView)) << "the composer stays, its letter unsent";
    EXPECT_EQ(Held(Item), generic::Quad(20)) << "the game spent nothing";
    EXPECT_TRUE(Mail()->SentLetters().empty()) << "no sent letter is filed";
  }
  // Whether a shown text of the screen reads the localised key.
  bool TextShown(const std::string& key) {
    const std::string text = localization::Localization::Shared().Get(key);
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == text) return true;
    return false;
  }
  // `beforeSending` runs with the letter written, just before its send button is pressed.
  void Send(const std::string& to, const std::string& answered, const std::string& text, std::int64_t count,
            const std::function<void()>& beforeSending = nullptr) {
    auto dto = std::make_shared<model::ShowSendLetterCommandDto>();
    dto->Recipients = {to};
    dto->PrevLetterId = answered;
    if (answered.empty()) {
      container->Resolve<framework::INotifier<model::IUIEvent>>()
          ->Notify<model::UIEvents::ShowSendLetterView>(
              std::shared_ptr<const model::ShowSendLetterCommandDto>(dto));
    }
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::SendLetterView); }, 20))
        << "the composer opens once the addressee's profile came";
    ASSERT_TRUE(Settled());
    auto* composer =
        dynamic_cast<features::mail::SendLetterView*>(screens->GetView(model::ViewType::SendLetterView));
    ASSERT_NE(composer, nullptr);
    composer->Input()->SetText(text, true);
    ASSERT_TRUE(Still());
    if (count > 0) {
      Press(One(composer->OwnerNode(), "_attachBtn"));
      ASSERT_TRUE(Settled());
      ASSERT_TRUE(composer->Popup()->Shown()) << "the loot to attach is offered";
      const bool wide = game->Host().ScreenSize().x > game->Host().ScreenSize().y;
      Save(wide ? "mail_loot_picker_wide" : "mail_loot_picker_tall");
      ASSERT_NO_FATAL_FAILURE(ExpectThePickersNamesUnderTheirFrames(*composer->Popup()));
      if (wide) {
        ASSERT_NO_FATAL_FAILURE(ExpectWithinTheComposer(*composer, "_selectRoot", "the loot to attach"));
        testing::ExpectReadAtTheWideColumnSize(
            *testing::NodeNamed(composer->Popup()->OwnerNode(), "_selectRoot"), "the loot to attach");
      }
      composer->Popup()->LootSelected(Item);
      ASSERT_TRUE(Await([&] { return composer->Popup()->CounterShown(); }, 10))
          << "the counter shows for the loot picked";
      if (wide) {
        ASSERT_NO_FATAL_FAILURE(ExpectWithinTheComposer(*composer, "_countRoot", "the count to attach"));
        ASSERT_TRUE(Settled());
        Save("mail_loot_count_wide");
        testing::ExpectReadAtTheWideColumnSize(
            *testing::NodeNamed(composer->Popup()->OwnerNode(), "_countRoot"), "the count to attach");
      }
      // The count over the choice dims the letter under them once, not twice.
      platform::Node& popup = composer->Popup()->OwnerNode();
      const float width = platform::RectTransform::Of(popup).WorldBounds().width;
      int dims = 0;
      for (auto* ground : popup.GetComponentsInChildren<platform::Graphic>())
        if (ground->GetColor().a > 0.01F &&
            platform::RectTransform::Of(ground->OwnerNode()).WorldBounds().width >= width - 1)
          ++dims;
      EXPECT_EQ(dims, 1);
      composer->Popup()->UpdateText(std::to_string(count));
      Press(One(composer->Popup()->OwnerNode(), "_attachCount"));
      ASSERT_TRUE(Settled());
      ASSERT_EQ(composer->SelectedLoot().size(), 1u);
      // The first attachment brings the warning about trading loot by mail.
      auto* warning = container->Resolve<ui::IPopupManager>();
      if (Await([&] { return warning->AnyPopupVisible(); }, 5)) {
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(TextShown("SUPPORT_WARNING_TITLE"));
        ASSERT_NO_FATAL_FAILURE(ExpectOverTheComposer("the warning"));
        Press(One(UiRoot(), "_button"));
        ASSERT_TRUE(Await([&] { return !warning->AnyPopupVisible(); }, 5));
      }
    }
    if (beforeSending) beforeSending();
    Press(One(composer->OwnerNode(), "_sendBtn"));
  }

  void OpenMail() {
    screens->OpenPanelByView(model::ViewType::MailView);
    ASSERT_TRUE(
        Await([&] { return ViewActive(model::ViewType::MailView) && Mail()->MailRequestedOnce(); }, 20));
    ASSERT_TRUE(Settled());
  }
  features::mail::MailUIItem* Row(const std::string& id) {
    for (auto* item :
         ViewNode(model::ViewType::MailView).GetComponentsInChildren<features::mail::MailUIItem>())
      if (item->MailInfo() && item->MailInfo()->ID == id && item->OwnerNode().ActiveInHierarchy())
        return item;
    return nullptr;
  }
  std::shared_ptr<model::LetterInfo> Received(model::MailType type) {
    for (const auto& letter : Mail()->IncomeLetters())
      if (letter->Type == type) return letter;
    return nullptr;
  }
  // The letter opened from its row, beside the list.
  features::mail::LetterBodyWidget* OpenLetter(const std::string& id) {
    auto* row = Row(id);
    EXPECT_NE(row, nullptr) << "the letter's row shows";
    if (row == nullptr) return nullptr;
    Press(One(row->OwnerNode(), "_background"));
    auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(model::ViewType::MailView));
    EXPECT_TRUE(Await([&] { return view->SelectedLetter() == std::optional<std::string>(id); }, 10));
    EXPECT_TRUE(Settled());
    for (auto* body :
         ViewNode(model::ViewType::MailView).GetComponentsInChildren<features::mail::LetterBodyWidget>())
      if (body->OwnerNode().ActiveInHierarchy() && body->Letter() && body->Letter()->ID == id) return body;
    ADD_FAILURE() << "the letter opens";
    return nullptr;
  }
  std::int64_t LettersOnServer(const std::string& uid) {
    auto db = Server();
    auto count = db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ?");
    count.Bind(1, uid);
    return count.Step() ? count.Int(0) : -1;
  }
  bool MailBadgeShown() {
    auto* markers = UiRoot().GetComponentInChildren<ui::MarkersUIView>();
    return markers != nullptr && markers->MailMarkerEnabled();
  }

  // The two players of a play test that opened both games; each game's folder, the server's beside.
  std::string writer;
  std::string reader;
  std::filesystem::path writerRoot;
  std::filesystem::path readerRoot;
};

}  // namespace orvik::app::testing
