// A week of two friends trading, each in a game of his own on one server: the seller redeems a promo
// code, puts three lots of moss up on the market and writes his friend a letter with loot; past the
// day's end the friend takes the loot, answers and buys one lot; the seller withdraws another, takes
// his proceeds and leaves the third to run out, whose moss comes home by letter; and past the week's
// end both find every grant the server paid once, no letter come twice and nothing left open. In
// another week a member renames himself as the week ends and his friend, his clan's leader, finds the
// new name in the clan and the mail.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/clan_profile_row.h"
#include "app/shell/mail_session.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/chat/ui/chat_panels.h"
#include "features/market/market_controller.h"
#include "generic/routines/routine_executor.h"
#include "model/bank/promos_controller.h"
#include "model/loot/loot_describer.h"
#include "model/mail/mail_controller.h"
#include "model/players/user_profile.h"
#include "platform/input/input_events.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using generic::DateTime;
using generic::Quad;
using model::MailType;
using model::PromoUseResult;

constexpr std::int32_t Bottle = 10;
constexpr std::int32_t Doubloon = 39;
constexpr std::int32_t Moss = 101;
constexpr std::int64_t MossEach = 3;
// Five times the moss's least price of 100 an item: the market's traders buy a player's lot only at
// twice its least price or less, so whatever they draw, no lot of the week goes to them.
constexpr std::int64_t LotPrice = 1500;
// The market keeps 5 % of a sale.
constexpr std::int64_t Proceeds = LotPrice - LotPrice * 5 / 100;
// Each lot puts down the moss's deposit of 5 bottles: a sale pays it back with the proceeds, while a
// lot taken off or run out leaves it with the market.
constexpr std::int64_t Deposit = 5;
constexpr std::int64_t PromoBottles = 300;
constexpr std::int64_t Lent = 5;
constexpr const char* kLetterText = "Five for your forge. The moss is on the market if you want more.";
constexpr const char* kAnswerText = "Bought a lot already. Thanks for the five!";

class LettersAndLotsWeek : public testing::MailSession {
 protected:
  features::market::MarketController* Market() { return Find<features::market::MarketController>(); }
  // Puts away what popups the way brings (a day's reward, the night's gold, a purchase's message) once
  // the screen has settled, as a player does before his next tap.
  void PutAwayPopups() {
    ASSERT_TRUE(Settled());
    auto* popups = container->Resolve<ui::IPopupManager>();
    ASSERT_TRUE(PlayOnUntil([&] { return popups->OpenedPopup() == nullptr; }, 300))
        << "a popup stays open: " << game->ScreenName();
  }
  void LaunchAs(const std::filesystem::path& folder) {
    root = folder;
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PutAwayPopups());
  }
  std::optional<PromoUseResult> Redeem(const std::string& code) {
    std::optional<PromoUseResult> answer;
    auto* promos = container->Resolve<model::IPromosController>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
        promos->TryToUsePromoCode(code, [&answer](PromoUseResult result) { answer = result; }, false));
    EXPECT_TRUE(Await([&] { return answer.has_value(); }, 20)) << code;
    EXPECT_TRUE(Settled());
    return answer;
  }
  void SetStored(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, uid)
        .Bind(2, std::to_string(lootId))
        .Bind(3, amount)
        .Run();
  }
  std::int64_t OpenLots(const std::string& seller) {
    auto db = Server();
    auto count = db.Prepare("SELECT COUNT(*) FROM market_lots WHERE seller = ? AND state = 0");
    count.Bind(1, seller);
    return count.Step() ? count.Int(0) : -1;
  }
  std::vector<std::shared_ptr<model::LetterInfo>> Letters(MailType type) {
    std::vector<std::shared_ptr<model::LetterInfo>> found;
    for (const auto& letter : Mail()->IncomeLetters())
      if (letter->Type == type) found.push_back(letter);
    return found;
  }
  // Opens the mail and takes each market letter it lists, one after another; how many it took.
  int TakeTheMarketLetters(std::size_t expected) {
    if (::testing::Test::HasFatalFailure()) return 0;
    OpenMail();
    EXPECT_TRUE(Await([&] { return Letters(MailType::Market).size() >= expected; }, 20))
        << "the market's letters came";
    int taken = 0;
    while (!Letters(MailType::Market).empty() && taken < 5 && !::testing::Test::HasFatalFailure()) {
      PlaySession::OpenLetter(*Letters(MailType::Market).front());
      if (::testing::Test::HasFatalFailure()) break;
      TakeLetter();
      ++taken;
    }
    return taken;
  }
  // Taps the letter's row; a row that stands for a thread opens the thread on its newest letter, which
  // stands over the thread's list in the wide layout: it is closed, and the letter tapped in the list,
  // as a player does.
  void OpenInItsThread(const model::LetterInfo& letter) {
    auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(model::ViewType::MailView));
    ASSERT_NE(view, nullptr);
    auto* row = Row(letter.ID);
    ASSERT_NE(row, nullptr) << "the letter's row shows";
    Press(One(row->OwnerNode(), "_background"));
    ASSERT_TRUE(Await([&] { return view->SelectedLetter().has_value(); }, 10)) << "a letter opens";
    ASSERT_TRUE(Settled());
    if (view->SelectedLetter() != std::optional<std::string>(letter.ID))
      ASSERT_NO_FATAL_FAILURE(PlaySession::OpenLetter(letter));
  }
  // The marketplace through the HUD's shortcut list, as a player past level 200 finds it.
  void OpenMarket() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::Marketplace);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Still());
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::Marketplace); }, 10));
    ASSERT_TRUE(Settled());
  }
  void SetReached(const std::string& uid, std::int64_t level) {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = ? WHERE account_uid = ?")
        .Bind(1, level)
        .Bind(2, uid)
        .Run();
  }
  std::string Nickname() { return container->Resolve<model::IUserProfile>()->Nickname(); }
  std::string StoredName(const std::string& uid) {
    auto db = Server();
    auto name = db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
    name.Bind(1, uid);
    return name.Step() ? name.Text(0) : std::string();
  }
  // Opens the profile editor from the PvP screen, types the name and confirms it.
  void Rename(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", model::ViewType::PVPView));
    ASSERT_TRUE(Settled());
    features::accounts::LoginOrEditProfilePopup* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeANameInTheEditor(ViewNode(model::ViewType::PVPView), name, editor));
    Press(One(editor->OwnerNode(), "_editProfileButton"));
    ASSERT_TRUE(
        Await([&] { return Nickname() == name && editor->CurrentState() != ui::Popup::State::Opened; }, 20))
        << "the editor takes the name: " << Nickname();
    ASSERT_TRUE(Answered());
    ASSERT_NO_FATAL_FAILURE(PutAwayPopups());
  }
  // His clan's profile from the clans menu, and the texts of a member's row in it once it lists him.
  std::string MemberRowAfterOpeningTheClan(const std::string& member) {
    if (::testing::Test::HasFatalFailure()) return "";
    BackToTheClansMenu();
    if (::testing::Test::HasFatalFailure()) return "";
    Press(Captioned(ViewNode(model::ViewType::ClansMenuView),
                    localization::Localization::Shared().Get("CLANS_MENU_BUTTON_MYCLAN")));
    std::string row;
    EXPECT_TRUE(Await(
        [&] {
          if (!ViewActive(model::ViewType::ClanProfileView)) return false;
          row = testing::MemberRowTexts(ViewNode(model::ViewType::ClanProfileView), member);
          return !row.empty();
        },
        20))
        << "the clan's profile lists the member";
    EXPECT_TRUE(Settled());
    return testing::MemberRowTexts(ViewNode(model::ViewType::ClanProfileView), member);
  }
  // The chat from the HUD's strip, on the clan's tab, as he reads his clan's news.
  void OpenTheClanChat() {
    for (int back = 0; back < 4 && Buttons(UiRoot(), "_clansButton").empty(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    auto strip = [&] { return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>(); };
    ASSERT_TRUE(Await([&] { return strip() != nullptr && strip()->OwnerNode().ActiveInHierarchy(); }, 30));
    TapOn(strip()->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ClanChatView); }))
        << "the strip opens the chat";
    ASSERT_TRUE(Settled());
    for (auto* tab :
         ViewNode(model::ViewType::ClanChatView).GetComponentsInChildren<features::chat::ChatToggle>())
      if (tab->Type() == model::ChatType::Clan && tab->OwnerNode().ActiveInHierarchy()) {
        TapOn(tab->OwnerNode());
        ASSERT_TRUE(Settled());
        return;
      }
    ADD_FAILURE() << "no clan tab";
  }
  // Whether a line on the open chat reads both texts, whatever colours the names are drawn in.
  bool ChatShows(const std::string& text, const std::string& also) {
    if (!ViewActive(model::ViewType::ClanChatView)) return false;
    for (auto* label : ViewNode(model::ViewType::ClanChatView).GetComponentsInChildren<platform::Label>()) {
      const std::string line(label->Text());
      if (label->OwnerNode().ActiveInHierarchy() && line.find(text) != std::string::npos &&
          line.find(also) != std::string::npos)
        return true;
    }
    return false;
  }
  // The texts of a letter's row in the open mail, each ended by "|".
  std::string RowTexts(const std::string& id) {
    auto* row = Row(id);
    if (row == nullptr) return "";
    std::string texts;
    for (auto* label : row->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) texts += std::string(label->Text()) + "|";
    return texts;
  }
  // The game's own lots, as the market's page of them lists them once the server sent them.
  const features::market::LotList& OwnLots() {
    Market()->RequestPlayerOffers();
    EXPECT_TRUE(Await([&] { return Market()->PlayerLotsRequestedOnce; }, 20));
    EXPECT_TRUE(Answered());
    return Market()->PlayerLots();
  }
};

TEST_F(LettersAndLotsWeek, LettersAndLotsBetweenFriendsCrossTheDayAndTheWeekPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string seller = writer;
  const std::string buyer = reader;
  ASSERT_NO_FATAL_FAILURE(MakeWriter(seller));
  SetStored(seller, Moss, 3 * MossEach);
  SetStored(buyer, Doubloon, 5000);
  SetReached(buyer, 250);
  const std::int64_t sellerBottles = ServerItem(seller, Bottle);

  // Monday noon: the seller redeems the week's code, puts up his three lots and writes his friend.
  ASSERT_NO_FATAL_FAILURE(LaunchAs(writerRoot));
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully);
  ASSERT_NO_FATAL_FAILURE(PutAwayPopups());
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  for (int lot = 0; lot < 3; ++lot) {
    Market()->PutUpOffer(Moss, MossEach, LotPrice);
    ASSERT_TRUE(Await([&] { return Market()->PlayerLots().size() == static_cast<std::size_t>(lot + 1); }, 20))
        << "lot " << lot << " is up";
  }
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Moss), Quad(0));
  EXPECT_EQ(Held(Bottle), Quad(sellerBottles + PromoBottles - 3 * Deposit));
  const std::string withdrawn = Market()->PlayerLots()[1].Id;
  // What the seller holds of bottles once the sold lot's deposit is back.
  const std::int64_t bottlesAfter = sellerBottles + PromoBottles - 2 * Deposit;
  const model::MarketLot onSale = Market()->PlayerLots()[0];
  ASSERT_NO_FATAL_FAILURE(Write(buyer, "", kLetterText, Lent));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(seller, Bottle), sellerBottles + PromoBottles - 3 * Deposit);
  EXPECT_EQ(ServerItem(seller, Moss), 0);
  EXPECT_EQ(ServerItem(seller, Item), 20 - Lent);
  EXPECT_EQ(OpenLots(seller), 3);

  // Past the day's end the friend takes the loot, answers and buys the first lot; his game restarts
  // between the purchase and its letter.
  serverNow = DateTime(2026, 4, 7, 0, 30);
  ASSERT_NO_FATAL_FAILURE(LaunchAs(readerRoot));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return !Letters(MailType::PrivateMail).empty(); }, 20)) << "the letter came";
  auto letter = Letters(MailType::PrivateMail).front();
  auto* body = OpenLetter(letter->ID);
  ASSERT_NE(body, nullptr);
  Press(One(body->OwnerNode(), "_secondButton"));
  ASSERT_NO_FATAL_FAILURE(Write(seller, letter->ID, kAnswerText, 0));
  ASSERT_NO_FATAL_FAILURE(OpenInItsThread(*letter));
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  EXPECT_EQ(Held(Item), Quad(Lent));
  screens->HideView(model::ViewType::MailView, true);
  ASSERT_NO_FATAL_FAILURE(PutAwayPopups());
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  // He finds his friend's lot among those of its goods the market's search lists by their name, and
  // buys it from there.
  std::optional<model::MarketLot> listed;
  const auto goods = container->Resolve<model::ILootDescriber>()->GetLootUIItemData(Moss, Quad(1), false);
  ASSERT_NE(goods, nullptr);
  Market()->RequestLots(config::MarketplaceLootType::None, goods->Title, std::nullopt, true);
  ASSERT_TRUE(Await(
      [&] {
        for (const auto& lot : Market()->SearchedLots())
          if (lot.Id == onSale.Id) listed = lot;
        return listed.has_value();
      },
      20))
      << "the search for " << goods->Title << " lists his friend's lot among "
      << Market()->SearchedLots().size();
  EXPECT_FALSE(listed->Own) << "another's lot";
  EXPECT_EQ(listed->Price, LotPrice);
  Market()->BuyLot(*listed);
  ASSERT_TRUE(Await([&] { return OpenLots(seller) == 2; }, 20)) << "the purchase reached the server";
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(PutAwayPopups());
  EXPECT_EQ(Held(Doubloon), Quad(5000 - LotPrice));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(buyer, Doubloon), 5000 - LotPrice);
  EXPECT_EQ(ServerItem(buyer, Item), Lent) << "the lent loot was paid once";

  ASSERT_NO_FATAL_FAILURE(LaunchAs(readerRoot));
  EXPECT_EQ(Held(Item), Quad(Lent)) << "taken once, also across a restart";
  EXPECT_EQ(Held(Doubloon), Quad(5000 - LotPrice));
  EXPECT_EQ(TakeTheMarketLetters(1), 1) << "the bought moss came in one letter";
  EXPECT_EQ(Held(Moss), Quad(MossEach));
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(buyer, Moss), MossEach);

  // The seller, still in the night after: the answer and the proceeds are in his mail, and he takes
  // the second lot off the market.
  ASSERT_NO_FATAL_FAILURE(LaunchAs(writerRoot));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return !Letters(MailType::PrivateMail).empty(); }, 20)) << "the answer came";
  EXPECT_EQ(Letters(MailType::PrivateMail).size(), 1u);
  auto* reply = Letters(MailType::PrivateMail).front()->GetAddition<model::InReplyAddition>();
  ASSERT_NE(reply, nullptr) << "the answer is in the letter's thread";
  EXPECT_EQ(TakeTheMarketLetters(1), 1) << "the sale's proceeds came in one letter";
  EXPECT_EQ(Held(Doubloon), Quad(Proceeds));
  EXPECT_EQ(Held(Bottle), Quad(bottlesAfter)) << "the sold lot's deposit came back with its proceeds";
  screens->HideView(model::ViewType::MailView, true);
  ASSERT_NO_FATAL_FAILURE(PutAwayPopups());
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  std::optional<model::MarketLot> toWithdraw;
  for (const auto& lot : OwnLots())
    if (lot.Id == withdrawn) toWithdraw = lot;
  ASSERT_TRUE(toWithdraw.has_value()) << "the lot still up is listed among his own";
  EXPECT_EQ(OwnLots().size(), 2u) << "the bought lot is no longer his";
  Market()->TakeOffOffer(*toWithdraw);
  ASSERT_TRUE(Await([&] { return OpenLots(seller) == 1; }, 20)) << "the lot came off the market";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Moss), Quad(MossEach));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(seller, Moss), MossEach);
  EXPECT_EQ(ServerItem(seller, Doubloon), Proceeds);

  // Wednesday afternoon, past the third lot's two days: its moss comes home by letter.
  serverNow = DateTime(2026, 4, 8, 15, 0);
  ASSERT_NO_FATAL_FAILURE(LaunchAs(writerRoot));
  EXPECT_EQ(TakeTheMarketLetters(1), 1) << "the lot that ran out came home in one letter";
  EXPECT_EQ(Held(Moss), Quad(2 * MossEach));
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(OpenLots(seller), 0);
  EXPECT_EQ(ServerItem(seller, Moss), 2 * MossEach);

  // Past the week's end, both games again: what each was paid is there once, no market letter comes
  // back, no lot stands open and the code stays spent.
  serverNow = DateTime(2026, 4, 13, 0, 30);
  ASSERT_NO_FATAL_FAILURE(LaunchAs(writerRoot));
  EXPECT_EQ(Held(Moss), Quad(2 * MossEach));
  EXPECT_EQ(Held(Doubloon), Quad(Proceeds));
  EXPECT_EQ(Held(Item), Quad(20 - Lent));
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed);
  ASSERT_NO_FATAL_FAILURE(PutAwayPopups());
  EXPECT_TRUE(OwnLots().empty()) << "no lot of his stands on the market";
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(Letters(MailType::Market).empty()) << "no market letter comes twice";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(seller, Bottle), bottlesAfter);

  ASSERT_NO_FATAL_FAILURE(LaunchAs(readerRoot));
  EXPECT_EQ(Held(Moss), Quad(MossEach));
  EXPECT_EQ(Held(Doubloon), Quad(5000 - LotPrice));
  EXPECT_EQ(Held(Item), Quad(Lent));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(Letters(MailType::Market).empty()) << "no market letter comes twice";
  EXPECT_TRUE(Letters(MailType::PrivateMail).empty()) << "the taken letter does not come back";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(buyer, Moss), MossEach);
  EXPECT_EQ(ServerItem(buyer, Item), Lent);
}

// A member renames himself late on a Sunday, as the week ends, and writes to his clan's leader, a friend
// of his: past the week's end the leader's clan profile and mail name him by his new name, also across
// a restart; the second rename, in the new week, costs its bottles once and reaches the clan too.
TEST_F(LettersAndLotsWeek, ARenameIsSeenByHisFriendAndHisClanAcrossTheWeeksEnd) {
  constexpr const char* kClanId = "8c1d4a52-4f3e-4d2a-9a51-2b6f0e7c9d10";
  constexpr const char* kNewName = "Morwen Ash";
  constexpr const char* kNextName = "Morwen of the Crypt";
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string member = writer;
  const std::string leader = reader;
  SetReached(member, 500);
  SetReached(leader, 500);
  SetStored(member, Bottle, 300);
  serverNow = DateTime(2026, 4, 12, 23, 0);
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Wardens", "WRD"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, leader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, member, model::ClanRank::Member));

  // Sunday, late: the first rename is free; his letter goes under the new name.
  ASSERT_NO_FATAL_FAILURE(LaunchAs(writerRoot));
  ASSERT_EQ(container->Resolve<model::IUserProfile>()->ClanId(), std::optional<std::string>(kClanId));
  ASSERT_NO_FATAL_FAILURE(Rename(kNewName));
  EXPECT_EQ(Held(Bottle), Quad(300)) << "the first rename is free";
  ASSERT_NO_FATAL_FAILURE(Write(leader, "", "Same old me under a new name.", 0));
  ASSERT_EQ(Mail()->SentLetters().size(), 1u);
  const std::string letterId = Mail()->SentLetters().front()->ID;
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StoredName(member), kNewName);
  EXPECT_EQ(ServerItem(member, Bottle), 300);

  // Past the week's end, the leader's game names him by it in the clan and in the mail, and again
  // after a restart.
  serverNow = DateTime(2026, 4, 13, 0, 30);
  ASSERT_NO_FATAL_FAILURE(LaunchAs(readerRoot));
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the first start" : "after a restart");
    const std::string row = MemberRowAfterOpeningTheClan(member);
    EXPECT_NE(row.find(kNewName), std::string::npos) << "the clan lists him by his new name: " << row;
    EXPECT_EQ(row.find(WriterName), std::string::npos) << "and not by his old one: " << row;
    ASSERT_NO_FATAL_FAILURE(OpenMail());
    ASSERT_TRUE(Await([&] { return Row(letterId) != nullptr; }, 20)) << "his letter is listed";
    EXPECT_NE(RowTexts(letterId).find(kNewName), std::string::npos)
        << "his letter names him by his new name: " << RowTexts(letterId);
    ASSERT_NO_FATAL_FAILURE(Stop());
    if (start == 0) ASSERT_NO_FATAL_FAILURE(LaunchAs(readerRoot));
  }

  // In the new week his game keeps the name; the next rename costs 250 bottles, once, and the clan
  // lists him by it.
  ASSERT_NO_FATAL_FAILURE(LaunchAs(writerRoot));
  EXPECT_EQ(Nickname(), kNewName);
  ASSERT_NO_FATAL_FAILURE(Rename(kNextName));
  EXPECT_TRUE(Await([&] { return ServerItem(member, Bottle) == 50; }, 20))
      << "the second rename costs 250: " << ServerItem(member, Bottle);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(member, Bottle), 50);
  ASSERT_NO_FATAL_FAILURE(LaunchAs(writerRoot));
  EXPECT_EQ(Nickname(), kNextName) << "the server kept the name";
  EXPECT_EQ(Held(Bottle), Quad(50));
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(LaunchAs(readerRoot));
  const std::string row = MemberRowAfterOpeningTheClan(member);
  EXPECT_NE(row.find(kNextName), std::string::npos) << "the clan lists him by his next name: " << row;
  // The paid change of name is his clan's news.
  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  EXPECT_TRUE(Await([&] { return ChatShows(" is now known as ", kNextName); }, 20))
      << "the clan's chat tells of his new name";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

}  // namespace
}  // namespace orvik::app
