/*
 * Feeds session replies to a ClickerSessionController through framework notifiers and checks what
 * it announces in return. The fixture subscribes to five notifiers and writes a name into one
 * shared log per event, and the stubbed request controller writes its callback runs into the same
 * log, so one comparison fixes the order of both. Each test builds its own controller over the
 * fixture's members. Receiving a reply and applying it are separate steps, and the tests check
 * what is held between them and what is gone afterwards.
 */
#include "net/session/clicker_session_controller.h"

#include <gtest/gtest.h>

#include "framework/events/notifier.h"
#include "model/events/chat_events.h"
#include "model/events/networking_chess_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/pvp_items_events.h"
#include "model/events/quest_events.h"
#include "model/events/server_offers_events.h"
#include "model/networking/networking_params.h"
#include "model/save/warp_data.h"
#include "net/requests/request_controller.h"
#include "net/sync/validation_controller.h"

namespace orvik::net {
namespace {

using generic::Json;
using model::NetworkingSessionEvents;
template <class T>
using Apply = NetworkingSessionEvents::ApplySessionData<T>;

// Sends nothing and reports no pending request. The ProcessCallbacks overload with a priority is
// the one method that leaves a trace, which shows where the callbacks run among the announcements.
class Requests final : public IRequestController {
 public:
  explicit Requests(std::vector<std::string>& log) : _log(log) {}
  void RegisterCallback(const std::string&, Callback, RequestCallbackPriority) override {}
  void RegisterSync(RequestSync, SyncHandler) override {}
  bool Any() const override { return false; }
  void Send(TaskPtr, bool, RequestSpinner) override {}
  void FlushImmediate() override {}
  void Abort(const NetworkingException&, bool) override {}
  void Abort(const std::string&) override {}
  void Sync(RequestSync) override {}
  void ProcessCallbacks(const Json&) override {}
  void ProcessCallbacks(const Json&, RequestCallbackPriority priority) override {
    _log.push_back("callbacks " + std::to_string(static_cast<int>(priority)));
  }

 private:
  // Refers to the fixture's log, which is declared before this object and so outlives it.
  std::vector<std::string>& _log;
};

// Fixed times in seconds. 1.5 and 0.25 are exact in binary, so they turn into the millisecond
// headers "1500" and "250" without rounding.
class Clocks final : public IValidationHost {
 public:
  generic::DateTime OnlineSyncTime() const override { return {}; }
  float TimeSinceSessionStart() const override { return 1.5f; }
  float TimeSinceLoadComplete() const override { return 0.25f; }
  std::optional<Json> PrepareSave() override { return std::nullopt; }
  int ValidationPackage() const override { return 10; }
};

class ClickerSessionControllerTest : public ::testing::Test {
 protected:
  // Records that an event fired and drops its payload. The payload types must be spelled out in A
  // so that the closure's signature fits E's handler, and E::Family ties the event to the one
  // notifier type that can carry it.
  template <class E, class... A>
  void Log(framework::Notifier<typename E::Family>& notifier, std::string name) {
    notifier.template Subscribe<E>(E::Handler::Closure([this, name](A...) { log.push_back(name); }));
  }

  void SetUp() override {
    Log<Apply<model::Player>, model::Player>(networking, "player");
    Log<Apply<model::PlayerAccountData>, model::PlayerAccountData>(networking, "account");
    Log<Apply<model::ProfileData>, model::ProfileData>(networking, "profile");
    Log<NetworkingSessionEvents::ChangePaymentType, model::PaymentType>(networking, "payment");
    Log<model::ChatEvents::OnlineReceived, std::optional<std::map<model::ChatType, std::int32_t>>>(networking,
                                                                                                   "online");
    // A second subscription beside the logging one keeps the payload, so a test can tell absent
    // counts from an empty map.
    networking.Subscribe<model::ChatEvents::OnlineReceived>(
        model::ChatEvents::OnlineReceived::Handler::Closure(
            [this](std::optional<std::map<model::ChatType, std::int32_t>> counts) { online = counts; }));
    networking.Subscribe<Apply<std::shared_ptr<const model::IDecksProfile>>>(
        Apply<std::shared_ptr<const model::IDecksProfile>>::Handler::Closure(
            [this](std::shared_ptr<const model::IDecksProfile> decks) { this->decks = decks; }));
    Log<model::ServerOffersEvents::OffersReceived, model::ServerOfferList>(offers, "offers");
    Log<model::PVPItemsEvents::RestoreItems, std::map<std::int32_t, std::int32_t>>(pvpItems, "pvp items");
    // Subscribed by hand because the source and the number of quests belong in the log: one quest
    // from a session reply gives "quests session 1".
    quests.Subscribe<model::QuestEvents::UpdateData>(model::QuestEvents::UpdateData::Handler::Closure(
        [this](std::map<std::string, std::shared_ptr<const model::QuestData>> q, std::string source) {
          log.push_back("quests " + source + " " + std::to_string(q.size()));
        }));
    Log<model::PVPChestsEvents::Restore, std::vector<std::shared_ptr<const model::PendingChest>>>(pvp,
                                                                                                  "chests");
  }

  // A reply complete enough to start a session. It carries one quest, and its "pm" of 2 is read
  // back as PaymentType::Xsolla. It has neither "user_gold" nor online counts; a test that needs
  // the gold adds it.
  Json Reply() {
    return generic::ParseJson(
        R"({"state": {"data": {"usr_data": {}}, "created_at": "2024-01-02T03:04:05Z", "heroes": [], "base_heroes": [], "items": []},
      "pvp_abilities": {"3": 2}, "offers": [{"kind": "inter_ads"}],
      "profile": {"id": "p", "realm_id": 4, "battler_deck": {"defence": []}}, "pm": 2, "trump": 8,
      "quests": [{"config_id": 5}], "pending_chests": [{"id": "c"}]})");
  }

  // Must stay ahead of requests, which is constructed with a reference to it.
  std::vector<std::string> log;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IServerOfferEvent> offers;
  framework::Notifier<model::IPVPItemsEvent> pvpItems;
  framework::Notifier<model::IPVPEvent> pvp;
  framework::Notifier<model::IQuestEvent> quests;
  Requests requests{log};
  Clocks clocks;
  model::NetworkingParams params;
  // Empty both before the event and after one that carries no counts; the "online" entry in the
  // log tells the two apart.
  std::optional<std::map<model::ChatType, std::int32_t>> online;
  std::shared_ptr<const model::IDecksProfile> decks;
};

TEST_F(ClickerSessionControllerTest, AnnouncesThePlayerAtOnceAndTheRestOnceWhenApplied) {
  ClickerSessionController controller({networking, offers, pvpItems, pvp, quests}, requests, clocks, params);
  // With no reply received there is nothing to apply, so even the callbacks stay silent.
  controller.ApplySessionData();
  EXPECT_TRUE(log.empty());

  // Handlers run inside Notify, so the log can be read straight after it. The player and the
  // account go out on receipt; the other parts wait for ApplySessionData.
  networking.Notify<NetworkingSessionEvents::SessionDataReceived>(Reply());
  EXPECT_EQ(log, (std::vector<std::string>{"player", "account"}));
  ASSERT_NE(controller.GameSave(), nullptr);
  EXPECT_EQ(controller.BasePaymentType(), model::PaymentType::Xsolla);

  // Applying twice must give one set of entries, because the first call uses up the held reply.
  // Priorities -100 and -90 run before the first announcement, 0 and 100 after the last one.
  log.clear();
  controller.ApplySessionData();
  controller.ApplySessionData();
  EXPECT_EQ(log, (std::vector<std::string>{"callbacks -100", "callbacks -90", "profile", "payment", "online",
                                           "offers", "pvp items", "quests session 1", "chests", "callbacks 0",
                                           "callbacks 100"}));
  // The "online" event did fire, but it carried no counts.
  EXPECT_FALSE(online);
  ASSERT_TRUE(decks);
  EXPECT_TRUE(decks->Battler().HasRemoteDecks);
  // Once applied, the save is released and the payment type falls back to Default.
  EXPECT_EQ(controller.GameSave(), nullptr);
  EXPECT_EQ(controller.BasePaymentType(), model::PaymentType::Default);
}

TEST_F(ClickerSessionControllerTest, KeepsTheOfflineGoldUntilATimeWarpReplacesIt) {
  ClickerSessionController controller({networking, offers, pvpItems, pvp, quests}, requests, clocks, params);
  Json reply = Reply();
  reply.Set("user_gold", generic::ParseJson(R"({"value": {"b": 1, "s": 5, "e": 0}})"));
  networking.Notify<NetworkingSessionEvents::SessionDataReceived>(reply);
  controller.ApplySessionData();
  generic::Quad gold = controller.OfflineGold().Gold;
  // The expected value is parsed from the same reply, so the test does not depend on how the three
  // parts of the number are combined. The gold is still there after ApplySessionData, unlike the
  // save.
  EXPECT_EQ(gold, model::GoldData::Parse(&reply).Gold);
  auto warp = std::make_shared<model::WarpData>();
  warp->GoldData.Gold = generic::Quad(77);
  networking.Notify<model::NetworkingEvents::TimeWarped>(std::shared_ptr<const model::WarpData>(warp));
  EXPECT_EQ(controller.OfflineGold().Gold, generic::Quad(77));
}

TEST_F(ClickerSessionControllerTest, AReplyThatCannotStartASessionLeavesNothingHeld) {
  ClickerSessionController controller({networking, offers, pvpItems, pvp, quests}, requests, clocks, params);
  // A good reply comes first so that there is something held for the broken one to clear.
  networking.Notify<NetworkingSessionEvents::SessionDataReceived>(Reply());
  Json broken = Reply();
  // A number where a list is expected makes the reply unreadable, and the error passes through
  // Notify to whoever raised the event.
  broken.Set("offers", 5);
  EXPECT_THROW(networking.Notify<NetworkingSessionEvents::SessionDataReceived>(broken),
               model::SessionReplyError);
  EXPECT_EQ(controller.GameSave(), nullptr);
  // The good reply has already logged its player and account; clearing them leaves just what
  // ApplySessionData would add.
  log.clear();
  controller.ApplySessionData();
  EXPECT_TRUE(log.empty());
}

TEST_F(ClickerSessionControllerTest, APackageReadsTheAccountPaymentAndOnlineCountsOfItsReply) {
  ClickerSessionController controller({networking, offers, pvpItems, pvp, quests}, requests, clocks, params);
  // No session reply is needed to build the task. It is never sent: the test calls ParseWith
  // itself with the replies it wants.
  auto task = controller.SessionValidation({});
  EXPECT_EQ(task->Method, HttpMethod::PUT);
  EXPECT_EQ(task->ShortUrl, "/session");
  ASSERT_EQ(task->Headers.size(), 2u);
  EXPECT_EQ(task->Headers[0].Value, "1500");
  EXPECT_EQ(task->Headers[1].Value, "250");
  ASSERT_TRUE(task->ParseWith);
  // A package's reply without counts is announced as an empty map, while a session reply without
  // them announces no map at all. With no "pm" in the reply, the payment type is not announced.
  auto result = task->ParseWith(*task, generic::ParseJson(R"({"heroes": []})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(log, (std::vector<std::string>{"account", "online"}));
  ASSERT_TRUE(online);
  EXPECT_TRUE(online->empty());
  log.clear();
  task->ParseWith(*task, generic::ParseJson(R"({"pm": 3})"));
  EXPECT_EQ(log, (std::vector<std::string>{"account", "payment", "online"}));
}

}  // namespace
}  // namespace orvik::net
