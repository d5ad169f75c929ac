// Sending a composed letter: the right to attach, the text as it is sent, the server's refusals as the
// player sees them, and what follows a letter the server took.
#include "features/mail/send_letter_command.h"
#include "features/mail/compose/send_letter_mediator.h"
#include "features/mail/compose/show_send_letter_command.h"
#include "ui/screens/screen_manager_interface.h"

#include "features/mail/requests/mail_requests.h"
#include "framework/events/notifier.h"
#include "mail_fixture.h"
#include "model/clans/science_controller.h"
#include "model/events/request_events.h"
#include "model/loot/loot_profile.h"
#include "model/networking/networking_exception.h"
#include "ui/popups/info_popup.h"

namespace orvik::features::mail::testing {
namespace {

using generic::Json;
using generic::Quad;

// Only the points can be set. They start at zero, so a letter with loot attached fails the
// influence check until a test raises them.
class Influence final : public model::IInfluenceController {
 public:
  std::int64_t Points() const override { return points; }
  bool CanFight() const override { return false; }
  std::int32_t BattlesFought() const override { return 0; }
  std::int32_t BattlesWon() const override { return 0; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCooldownPrice() const override { return 0; }
  void ResetCooldown(std::int32_t) override {}
  std::int64_t points = 0;
};

// Builds the tasks as the mail requests do and keeps them for the test to answer.
class Letters final : public INetMailReqs {
 public:
  generic::DateTime UnconfirmedRemovedLetterTime() const override { return generic::DateTime::MaxValue(); }
  bool HasUnconfirmedRemovedLetters() const override { return false; }
  void FlushDeleted() override {}
  void RequestMail() override {}
  // The clan request is a plain task that reads no letter from its reply, which is why "{}" is
  // enough to complete it and why no sent letter can come out of it.
  std::shared_ptr<net::RequestTask> CreateSendClanMessageReq(const std::string& clanId,
                                                             const std::vector<std::string>& recipients,
                                                             const std::vector<config::LootData>&,
                                                             const std::string& msg,
                                                             const std::string&) override {
    texts.push_back(msg);
    auto task =
        std::make_shared<net::RequestTask>(net::HttpMethod::POST, "/clans/" + clanId + "/clan_messages");
    // Only the number of recipients goes into the parameters; who they are and what is attached is
    // not recorded.
    task->Params.Set("count", static_cast<std::int64_t>(recipients.size()));
    return task;
  }
  std::shared_ptr<LetterTask> CreateSendPrivateMessageReq(const std::string&,
                                                          const std::vector<config::LootData>&,
                                                          const std::string& msg,
                                                          const std::string&) override {
    texts.push_back(msg);
    return std::make_shared<LetterTask>(
        net::HttpMethod::POST, "/profile/messages", Json(), std::vector<net::CustomHeader>{},
        [](net::RequestTask&, const Json& reply) -> std::optional<std::shared_ptr<model::LetterData>> {
          auto letter = model::LetterData::ParseLetter(reply["message"], "me", false);
          // A reply without a readable letter yields an empty optional, so the caller gets no
          // letter instead of a value to file.
          if (!letter) return std::nullopt;
          return letter;
        });
  }
  std::vector<std::string> texts;
};

// Takes the place of the real sender: a task is queued and stays unanswered until a test passes it
// to Finish or Refuse, so a test decides when the reply arrives and can look at the state before
// it.
class Requests final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, net::RequestCallbackPriority) override {}
  void RegisterSync(net::RequestSync, SyncHandler) override {}
  bool Any() const override { return false; }
  void Send(net::TaskPtr task, bool, net::RequestSpinner) override { sent.push_back(std::move(task)); }
  void FlushImmediate() override {}
  // Counts just the aborts that ask for the game to stop. An abort with stopGame false, or the
  // overload taking a string, leaves the count as it was.
  void Abort(const net::NetworkingException&, bool stopGame) override { stops += stopGame ? 1 : 0; }
  void Abort(const std::string&) override {}
  void Sync(net::RequestSync) override {}
  void ProcessCallbacks(const Json&) override {}
  void ProcessCallbacks(const Json&, net::RequestCallbackPriority) override {}
  // In order of sending and never emptied, so a second letter in the same test is sent[1], and
  // loops take back().
  std::vector<net::TaskPtr> sent;
  int stops = 0;
};

class SendLetterTest : public MailTest {
 protected:
  // Builds a new command for each letter, wired by hand to the fixture's members. The tests call
  // Execute on the temporary and keep no handle to it, so whatever waits for the reply has to keep
  // the command alive by itself.
  std::shared_ptr<SendLetterCommand> Command() {
    auto command = std::make_shared<SendLetterCommand>();
    command->MailNotifier = &mailEvents;
    command->GlobalConfig = &global;
    command->UserProfile = &me;
    command->LootProfile = &lootProfile;
    command->InfluenceController = &influence;
    command->RoutineExecutor = &runner;
    command->MailReqs = &letters;
    command->MailController = &controller;
    command->RequestController = &requests;
    command->Localization = &texts;
    command->PopupManager = &popups;
    return command;
  }
  static std::shared_ptr<model::SendLetterCommandParams> Params(bool clan, std::vector<std::string> to,
                                                                std::vector<config::LootData> loot,
                                                                std::string text = "hello") {
    auto params = std::make_shared<model::SendLetterCommandParams>();
    params->ForClan = clan;
    params->Message = std::move(text);
    params->Recipients = std::move(to);
    params->Loot = std::move(loot);
    return params;
  }
  // Plays a reply with status 200. If the task cannot accept the text, it fails with the exception
  // it stored, or with a new one when it stored none. The outcome is in place before IsDone is
  // set, and the step comes last, so a routine waiting on the task wakes to a finished result.
  void Finish(const net::TaskPtr& task, const std::string& reply) {
    net::RequestResult result;
    result.MessageHandler(reply, 200);
    if (!task->Complete(result)) task->Fail(task->Exception.value_or(task->MakeException("refused")));
    task->IsDone = true;
    runner.Step();
  }
  // Plays a refusal by the server. The status and message are written to the exception before Fail
  // takes it, since the command chooses its answer from them. DispatchFailed follows so that
  // failure handlers run with that exception, and the step then lets the waiting routine go on.
  void Refuse(const net::TaskPtr& task, int status, std::optional<std::string> message = std::nullopt) {
    net::NetworkingException failure = task->MakeException("failed");
    failure.StatusCode = status;
    failure.ServerErrorMessage = std::move(message);
    task->Fail(failure);
    task->IsDone = true;
    task->DispatchFailed();
    runner.Step();
  }

  model::LootProfile lootProfile;
  Influence influence;
  Letters letters;
  Requests requests;
};

TEST_F(SendLetterTest, AttachmentsNeedTheRightAndTheInfluenceWhileATextAloneGoesAnyway) {
  const config::LootData five(50, Quad(5));
  // The influence is zero here too, yet no popup appears: the missing right ends the command
  // silently before the influence is looked at.
  me.account.CanSendLoot = false;
  Command()->Execute(Params(false, {"you"}, {five}));
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(popups.shown.empty());
  // With the right granted, the zero influence is the one obstacle left, and this one is told to
  // the player.
  me.account.CanSendLoot = true;
  Command()->Execute(Params(false, {"you"}, {five}));
  EXPECT_TRUE(requests.sent.empty());
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1u);
  // Only the key and the bar after it are compared; the arguments that follow are left open.
  EXPECT_TRUE(popups.Args<ui::InfoPopupArgs>(0)->Info.starts_with("[CLAN_MAIL_POPUP_ATTACH_DISABLED|"));
  // Influence is still zero, but with no loot the check does not apply and the letter goes out.
  // The count of one also confirms that the two earlier attempts sent nothing.
  Command()->Execute(Params(false, {"you"}, {}));
  EXPECT_EQ(requests.sent.size(), 1u);
}

TEST_F(SendLetterTest, TheTextLosesCharactersBeyondTheBasicPlaneAndStopsAt1500) {
  EXPECT_EQ(SendLetterCommand::SentText(std::string(1600, 'a')).size(), 1500u);
  // Each of the two characters takes four bytes in UTF-8, the form used for code points above
  // U+FFFF. Both are dropped whole, so the result is empty and no stray bytes remain.
  EXPECT_EQ(SendLetterCommand::SentText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), "");
  // The limit counts characters, not bytes. The input has 1499 letters and two umlauts of two
  // bytes each, 1501 characters in 1503 bytes. The result keeps one umlaut: 1500 characters in
  // 1501 bytes. A cut at 1500 bytes would split that umlaut in half.
  const std::string umlauts = std::string(1499, 'a') + "\xC3\xA4\xC3\xA4";
  EXPECT_EQ(SendLetterCommand::SentText(umlauts), std::string(1499, 'a') + "\xC3\xA4");
}

TEST_F(SendLetterTest, ALetterTheServerTookIsConfirmedThenLeavesTheLootAndIsFiled) {
  // Enough influence for the attachment to pass the check that stopped it in the first test.
  influence.points = 1000;
  lootProfile.Set(50, Quad(30), model::LootStorageType::Default);
  std::vector<std::string> order;
  // The handler reads the loot at the moment of the event, so the recorded text shows whether the
  // spending came before or after it.
  mailEvents.Subscribe<model::MailEvents::LetterSent>(generic::Handler<>::Closure([&] {
    order.push_back("sent with " + lootProfile.Count(50, model::LootStorageType::Default).ToString());
  }));
  // The clan id ends up in the request path, so it has to be set before a clan letter is sent.
  me.player.Clan = model::ClanBaseData{};
  me.player.Clan->ID = "c1";
  Command()->Execute(Params(true, {"a", "b"}, {config::LootData(50, Quad(5))}));
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans/c1/clan_messages");
  Finish(requests.sent[0], "{}");
  // The listener still saw 30, so the event is raised before the loot is taken.
  EXPECT_EQ(order, std::vector<std::string>{"sent with 30"});
  // Each recipient gets the full attachment: 2 recipients times 5 is 10, and 30 less 10 leaves 20.
  EXPECT_EQ(lootProfile.Count(50, model::LootStorageType::Default), Quad(20));
  EXPECT_EQ(popups.Args<ui::InfoPopupArgs>(0)->Title, "[CLAN_MAIL_SUCCESS_INFO_TITLE]");

  Command()->Execute(Params(false, {"you"}, {}));
  // The body is itself JSON written as a string inside the reply, hence the escaped quotes. The
  // items are null, as for a letter without loot.
  Finish(requests.sent[1],
         R"({"message":{"id":"s","state":1,"type":"private_mail","body":"{\"text\":\"hello\"}",)"
         R"("items":null,"sender":{"id":"me"},"user":{"id":"you"}}})");
  // Two letters were sent and one is listed: the private letter is filed from the server's reply,
  // the clan letter is not.
  ASSERT_EQ(controller.SentLetters().size(), 1u);
  EXPECT_EQ(controller.SentLetters()[0]->ID, "s");
}

TEST_F(SendLetterTest, RefusalsOfAPrivateLetterShowTheirPopupsAndOthersStopTheGame) {
  // The status alone decides most cases. For 403 the server's message matters as well:
  // "Blacklisted" gives a popup, while another text stops the game like a 500.
  struct Case {
    int status;
    std::optional<std::string> message;
    const char* info;  // none: the game stops
  } cases[] = {
      {402, std::nullopt, "[SEND_LETTER_LVL_RESTRICTED_TEXT]"},
      {403, "Blacklisted", "[SEND_LETTER_RESTRICTED_TEXT]"},
      {403, "Nope", nullptr},
      {409, std::nullopt, "[SEND_LETTER_RESTRICTED_TEXT]"},
      {410, std::nullopt, "[SUPPORT_WARNING_TRADE_IN_BLOCK]"},
      {429, std::nullopt, "[SEND_LETTER_COUNT_RESTRICTED_TEXT]"},
      {500, std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    // Popups are cleared so that index 0 belongs to the current case. The stops are not reset, so
    // each case compares with the count taken before it.
    popups.shown.clear();
    const int stops = requests.stops;
    Command()->Execute(Params(false, {"you"}, {}));
    Refuse(requests.sent.back(), c.status, c.message);
    if (c.info) {
      // An assertion, because the next line reads popup 0 and must not run without one. The status
      // is printed to tell which case failed.
      ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1u) << c.status;
      EXPECT_EQ(popups.Args<ui::InfoPopupArgs>(0)->Info, c.info);
      EXPECT_EQ(requests.stops, stops);
    } else {
      EXPECT_TRUE(popups.shown.empty()) << c.status;
      EXPECT_EQ(requests.stops, stops + 1);
    }
  }
  // Checked after all the cases: a refused letter is not filed, whether it brought a popup or a
  // stop.
  EXPECT_TRUE(controller.SentLetters().empty());
}

}  // namespace
}  // namespace orvik::features::mail::testing

namespace orvik::features::mail::testing {
namespace {

// Records which screens open, with their preload ids.
class OpenedScreens final : public ui::IScreenManager {
 public:
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return {}; }
  void SetLeftPanelState(model::LeftPanelState) override {}
  model::ViewType CurrentView() const override { return {}; }
  model::ViewType PrevView() const override { return {}; }
  model::ViewType LastClosedView() const override { return {}; }
  const std::string& LastClosedViewParam() const override { return none; }
  // The co_return makes this empty body a coroutine that ends at once; without it the function
  // would run off its end without returning a value.
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  // Keeps the openings in order, with the view and its preload id; the two flags are dropped.
  void OpenPanelByView(model::ViewType type, std::string preloadDataID, bool, bool) override {
    opened.emplace_back(type, std::move(preloadDataID));
  }
  void RemoveFromHistory(model::ViewType) override {}
  void ClearHistory(model::ViewType) override {}
  model::ViewPosition GetViewPosition(model::ViewType) const override { return {}; }
  ui::BaseView* GetView(model::ViewType) override { return nullptr; }
  bool ViewActive(model::ViewType) const override { return false; }
  bool ViewInitialized(model::ViewType) const override { return false; }
  void HideView(model::ViewType, bool) override {}
  void OpenPreviousView() override {}
  void ShowPopup(model::ViewType) override {}
  void HideActiveViews() override {}
  void InitView(model::ViewType) override {}

  std::vector<std::pair<model::ViewType, std::string>> opened;
  // LastClosedViewParam returns a reference, so the string it refers to has to live as long as the
  // object.
  std::string none;
};

class Composer final : public ISendLetterMediator {
 public:
  void SetData(std::string recipientId, std::string recipientNick, std::string prevLetterId) override {
    // The three values are joined with bars, so one string comparison checks all of them and their
    // order.
    set.push_back(recipientId + "|" + recipientNick + "|" + prevLetterId);
  }
  std::vector<std::string> set;
};

// Derives from the sending fixture to reuse its request recorder with Finish and Refuse, though
// the command under test is another one.
class ShowSendLetterTest : public SendLetterTest {
 protected:
  // As with Command, the handle is gone when this returns, before a profile request has its
  // answer.
  void Show(bool clan, std::vector<std::string> to, std::string prev) {
    auto command = std::make_shared<ShowSendLetterCommand>();
    command->LetterMediator = &composer;
    command->ScreenManager = &screens;
    command->RoutineExecutor = &runner;
    command->RequestController = &requests;
    command->UserProfile = &me;
    command->NetworkingNotifier = &networking;
    auto dto = std::make_shared<model::ShowSendLetterCommandDto>();
    dto->ClanLetter = clan;
    dto->Recipients = std::move(to);
    dto->PrevLetterId = std::move(prev);
    command->Execute(dto);
  }
  OpenedScreens screens;
  Composer composer;
  framework::Notifier<model::INetworkingEvent> networking;
};

TEST_F(ShowSendLetterTest, APrivateLetterOpensOnceTheAddresseesProfileCameAndAClanLetterAtOnce) {
  Show(false, {"you"}, "l7");
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/users/you");
  EXPECT_TRUE(screens.opened.empty()) << "nothing opens before the profile";
  // The command was given an id only; the name shown to the writer comes from this reply.
  Finish(requests.sent[0], R"({"id":"you","name":"Rook"})");
  // Comparing the whole list also proves that the composer was filled exactly once, with the
  // previous letter's id carried through.
  EXPECT_EQ(composer.set, std::vector<std::string>{"you|Rook|l7"});
  ASSERT_EQ(screens.opened.size(), 1U);
  EXPECT_EQ(screens.opened[0].first, model::ViewType::SendLetterView);

  // An addressee the server no longer knows, or its trouble, is told and opens nothing; a lost
  // connection still stops the game.
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // Status 0 stands for a connection lost before the server could answer; the other two are real
  // replies.
  for (const int status : {404, 500, 0}) {
    Show(false, {"gone"}, "");
    Refuse(requests.sent.back(), status);
  }
  // The one opening is the earlier private letter's, so none of the three failures added another.
  EXPECT_EQ(screens.opened.size(), 1U) << "a profile that did not come opens nothing";
  // Status 0 is missing from the list: a failure is either told to the player or stops the game,
  // not both.
  EXPECT_EQ(told, (std::vector<std::int32_t>{404, 500}));
  EXPECT_EQ(requests.stops, 1) << "the lost connection";

  me.player.Clan = model::ClanBaseData{};
  me.player.Clan->ID = "clan-1";
  // No Finish follows: the screen must be open as soon as Execute returns, without a profile to
  // wait for.
  Show(true, {"a", "b"}, "l8");
  ASSERT_EQ(screens.opened.size(), 2U);
  // The preload id is the player's own clan, not one of the recipients.
  EXPECT_EQ(screens.opened[1], std::make_pair(model::ViewType::ClanMailView, std::string("clan-1")));
}

}  // namespace
}  // namespace orvik::features::mail::testing
