#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/ui/view_type.h"
#include "platform/widgets/button.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Ingredient = 100;

// The mail played through taps against the local server: a reward letter the server posted is read
// and its attachment taken once, a player's letter is kept as a favourite, and both stay so after a
// restart.
class MailPlay : public testing::PlaySession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Landscape));
    loot = container->Resolve<model::ILootHelper>();
    mail = container->Resolve<model::IMailController>();
  }
  generic::Quad Count(std::int32_t lootId) const { return model::loot_helper::Count(*loot, lootId); }

  // Leaves a letter in the server's store while the game is stopped, as a rollover or a player would.
  void Post(const std::string& type, const std::string& body, const std::string& items,
            const std::string& sender) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto seq = db.Prepare("SELECT COALESCE(MAX(seq), 0) FROM world_letters");
    seq.Step();
    const std::int64_t next = seq.Int(0) + 1;
    auto insert = db.Prepare(
        "INSERT INTO world_letters (id, recipient, type, state, body, items, thread_id, sender, created_at,"
        " updated_at, expires_at, seq) VALUES (?, ?, ?, 1, ?, ?, '', ?, ?, ?, NULL, ?)");
    insert.Bind(1, "00000000-0000-4000-8000-00000000000" + std::to_string(next));
    insert.Bind(2, uid);
    insert.Bind(3, type);
    insert.Bind(4, body);
    if (items.empty()) {
      insert.BindNull(5);
    } else {
      insert.Bind(5, items);
    }
    if (sender.empty()) {
      insert.BindNull(6);
    } else {
      insert.Bind(6, sender);
    }
    insert.Bind(7, serverNow.Ticks());
    insert.Bind(8, serverNow.Ticks());
    insert.Bind(9, next);
    insert.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  std::shared_ptr<model::LetterInfo> Find(model::MailType type) {
    for (const auto& letter : mail->IncomeLetters())
      if (letter->Type == type) return letter;
    return nullptr;
  }
  // The row of a letter as the list shows it.
  features::mail::MailUIItem* Row(const std::string& id) {
    for (auto* item : ViewNode(ViewType::MailView).GetComponentsInChildren<features::mail::MailUIItem>())
      if (item->MailInfo() && item->MailInfo()->ID == id && item->OwnerNode().ActiveInHierarchy())
        return item;
    return nullptr;
  }
  // The layouts carry no mail button of the HUD yet, so the screen opens as that button opens it.
  void OpenMail() {
    screens->OpenPanelByView(ViewType::MailView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView); }, 10));
    ASSERT_TRUE(Await([&] { return mail->MailRequestedOnce() && !mail->IncomeLetters().empty(); }));
    Frames(Settle);
  }

  const model::ILootHelper* loot = nullptr;
  model::IMailController* mail = nullptr;
};

TEST_F(MailPlay, ARewardIsTakenOnceAndAFavouriteIsKeptAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(Post("level_reward", "{}", R"({"100":5})", ""));
  ASSERT_NO_FATAL_FAILURE(Post("private_mail", R"({"text":"Meet me at the crypt gate."})", "",
                               R"({"id":"5d1f0a3e-1111-4222-8333-444455556666","name":"Ann"})"));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Count(Ingredient);
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  auto reward = Find(model::MailType::LevelRewardMail);
  auto letter = Find(model::MailType::PrivateMail);
  ASSERT_TRUE(reward && letter) << "both letters came with the fetch";

  // The player's letter is kept as a favourite from its row.
  auto* row = Row(letter->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_favourite"));
  ASSERT_TRUE(Await([&] { return letter->State == model::LetterState::favorite && !letter->FavReqWaiting; }))
      << "the server confirmed the favourite";

  // The reward opens beside the list and its loot is taken with the letter's button.
  auto* rewardRow = Row(reward->ID);
  ASSERT_NE(rewardRow, nullptr);
  Press(One(rewardRow->OwnerNode(), "_background"));
  auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(ViewType::MailView));
  ASSERT_TRUE(Await([&] { return view->SelectedLetter() == std::optional<std::string>(reward->ID); }));
  Frames(Settle);
  Press(One(ViewNode(ViewType::MailView), "_firstButton"));
  EXPECT_EQ(Count(Ingredient), before + generic::Quad(5));
  auto* requests = container->Resolve<features::mail::INetMailReqs>();
  ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }))
      << "the taken letter's deletion reached the server";
  Stop();

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Count(Ingredient), before + generic::Quad(5)) << "the server granted the attachment once";
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  EXPECT_EQ(Find(model::MailType::LevelRewardMail), nullptr) << "the taken letter does not come back";
  auto kept = Find(model::MailType::PrivateMail);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->State, model::LetterState::favorite);
}

}  // namespace
}  // namespace orvik::app
