// The letter actions over the mailbox: taking a letter issues its loot once with its source and warns
// about trading at most three times, a thread goes but for its favourites, and an answer goes to the
// sender and the other recipients.
#include "features/mail/letter_actions_controller.h"

#include "engine/preferences/cached_preferences.h"
#include "mail_fixture.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_services.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/info_popup.h"

namespace orvik::features::mail::testing {
namespace {

using model::LetterButtonType;
using model::LootIssueSource;
using Strings = std::vector<std::string>;

class Gilds final : public model::IHeroGildController {
 public:
  std::int32_t DegildCost() const override { return 0; }
  std::int32_t MaxGildCost(std::int32_t, std::pair<std::int64_t, std::int64_t>&) const override { return 0; }
  std::int32_t OneGildCost(std::int32_t, std::pair<std::int64_t, std::int64_t>&) const override { return 0; }
  void ProcessHiddenGildPoints(std::int32_t heroId, std::int32_t count) override {
    points.emplace_back(heroId, count);
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> points;
};

class LetterActionsTest : public MailTest {
 protected:
  void SetUp() override {
    MailTest::SetUp();
    engine::PlayerPrefsWithCache::Shared().SetInt(LetterActionsController::TradeOutKey, 0);
    actions.MailNotifier = &mailEvents;
    actions.UINotifier = &uiEvents;
    actions.MailController = &controller;
    actions.LootController = &loot;
    actions.LootDescriber = &describer;
    actions.HeroGildController = &gilds;
    actions.UserProfile = &me;
    actions.RoutineExecutor = &runner;
    actions.PopupManager = &popups;
    actions.Localization = &texts;
    actions.OnInjected();
    Record1<model::MailEvents::ThreadDeleted>("thread deleted");
  }
  void TearDown() override {
    actions.OnDispose();
    engine::PlayerPrefsWithCache::Shared().SetInt(LetterActionsController::TradeOutKey, 0);
    MailTest::TearDown();
  }
  std::shared_ptr<model::LetterInfo> Find(const std::string& id) {
    for (const auto& letter : controller.IncomeLetters())
      if (letter->ID == id) return letter;
    return nullptr;
  }
  void Press(const std::string& id, LetterButtonType button) {
    mailEvents.Notify<model::MailEvents::LetterActionButtonClick>(Find(id), button);
  }

  framework::Notifier<model::IUIEvent> uiEvents;
  loot::testing::HeldLoot loot;
  Gilds gilds;
  LetterActionsController actions;
};

TEST_F(LetterActionsTest, TakingALetterIssuesItsLootAndWarnsOfTradingOnlyThreeTimes) {
  model::LetterData::List letters;
  for (int i = 0; i < 5; ++i)
    letters.push_back(Letter("p" + std::to_string(i), "private_mail", 1, "{}", R"("items":{"50":5})"));
  letters.push_back(Letter("r", "battler_ratings", 1, R"({"place":2,"league_id":"1"})",
                           R"("items":{"51":2},"sender":null)"));
  controller.UpdateMail(letters, std::nullopt);
  TakeEvents();
  for (int i = 0; i < 5; ++i) Press("p" + std::to_string(i), LetterButtonType::Loot);
  EXPECT_EQ(loot.held[50], 25);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 3u);
  EXPECT_EQ(TakeEvents().front(), "unread");
  Press("r", LetterButtonType::Loot);
  EXPECT_EQ(loot.held[51], 2);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 3u);
  EXPECT_EQ(TakeEvents(), (Strings{"unread", "deleted r", "send deleted r"}));
  EXPECT_TRUE(controller.IncomeLetters().empty());
}

TEST_F(LetterActionsTest, EachKindOfLetterIssuesWithItsOwnSource) {
  struct Case {
    const char* type;
    int subtype;
    std::optional<LootIssueSource> source;
  } cases[] = {
      {"pvp_random", 1, LootIssueSource::PVP},
      {"battler_ratings", 1, LootIssueSource::BattlerRatings},
      {"clan_mine", 0, LootIssueSource::ClanMineStarted},
      {"clan_mine", 1, LootIssueSource::ClanMineFinished},
      {"dark_castle", 1, LootIssueSource::DarkCastleHorseshoes},
      {"realm", 1, LootIssueSource::RealmReturn},
      {"realm", 0, std::nullopt},
      {"system", 6, LootIssueSource::Default},
  };
  for (const auto& c : cases) {
    auto data = Letter("x", c.type, 1, R"({"subtype":)" + std::to_string(c.subtype) + "}");
    model::LetterInfo letter(data, {}, c.subtype);
    EXPECT_EQ(LetterActionsController::IssueSource(letter), c.source) << c.type << " " << c.subtype;
  }
}

TEST_F(LetterActionsTest, ALetterThatAsksForConfirmationGoesOnlyOnceConfirmed) {
  controller.UpdateMail(
      List({Letter("c", "system", 1, R"({"subtype":6,"confirm":true})", R"("items":{"50":1})")}),
      std::nullopt);
  Press("c", LetterButtonType::Delete);
  ASSERT_EQ(popups.Count<ui::ConfirmationPopup>(), 1u);
  auto args = popups.Args<ui::ConfirmationPopupArgs>(0);
  EXPECT_EQ(args->Text, "[CONFIRM_POPUP_LETTER_TEXT_RECEIVE]");
  ASSERT_TRUE(args->Loot);
  EXPECT_EQ(args->Loot->size(), 1u);
  EXPECT_EQ(controller.IncomeLetters().size(), 1u);
  args->OnConfirm();
  EXPECT_TRUE(controller.IncomeLetters().empty());
  EXPECT_EQ(loot.held[50], 1);
}

TEST_F(LetterActionsTest, DeletingAThreadKeepsItsFavouriteAndTellsTheServerOnce) {
  controller.UpdateMail(List({Letter("a", "private_mail", 1, "{}", R"("thread_id":"T","items":{"50":1})"),
                              Letter("b", "private_mail", 2, "{}", R"("thread_id":"T")"),
                              Letter("f", "private_mail", 3, "{}", R"("thread_id":"T","items":{"50":4})"),
                              Letter("o", "private_mail", 1, "{}", R"("thread_id":"U")")}),
                        std::nullopt);
  TakeEvents();
  Press("a", LetterButtonType::DeleteThread);
  popups.Args<ui::ConfirmationPopupArgs>(0)->OnConfirm();
  EXPECT_EQ(TakeEvents(), (Strings{"unread", "thread deleted T", "updated"}));
  Strings left;
  for (const auto& letter : controller.IncomeLetters()) left.push_back(letter->ID);
  EXPECT_EQ(left, (Strings{"f", "o"}));
  EXPECT_EQ(loot.held[50], 1);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 0u);  // no trade warning for a thread
}

TEST_F(LetterActionsTest, AnAnswerGoesToTheSenderAndTheOtherRecipients) {
  std::shared_ptr<const model::ShowSendLetterCommandDto> shown;
  uiEvents.Subscribe<model::UIEvents::ShowSendLetterView>(
      generic::Handler<std::shared_ptr<const model::ShowSendLetterCommandDto>>::Closure(
          [&shown](std::shared_ptr<const model::ShowSendLetterCommandDto> dto) { shown = std::move(dto); }));
  controller.UpdateMail(
      List({Letter("c", "clan_mail", 1, R"({"recepients":[{"id":"ann"},{"id":"me"},{"id":"bob"}]})")}),
      std::nullopt);
  Press("c", LetterButtonType::Reply);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->ClanLetter);
  EXPECT_EQ(shown->PrevLetterId, "c");
  EXPECT_EQ(shown->Recipients, (Strings{"you", "ann", "bob"}));
}

}  // namespace
}  // namespace orvik::features::mail::testing
