// The chat controller against an in-memory chat service whose tasks the test finishes, the request
// controller's fake, a server clock and the routines' clock moved by hand.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../mail/mail_fixture.h"
#include "../support/service_fakes.h"
#include "backend_sdk/core/chats.h"
#include "backend_sdk/core/message_queue.h"
#include "config/arena/clan_arena_config.h"
#include "config/chats/chats_config.h"
#include "config/networking/networking_config.h"
#include "features/chat/chat_controller.h"
#include "framework/events/notifier.h"
#include "model/clans/science_controller.h"
#include "model/events/chat_events.h"
#include "model/events/networking_events.h"
#include "model/events/player_blocking_events.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/settings/game_settings.h"

namespace orvik::features::chat::testing {

// Puts a chat controller to work against an in-memory chat service, so that a test decides when
// and how each page request ends. The controller asks FakeChats for a chat, receives a FakeChat,
// and the page requests it makes there join one shared queue as Asked records with unfinished
// tasks. Answer takes the oldest record, finishes its task and pumps the message queue, and the
// three notifications ChatTest subscribes to come out as strings in `events`. The controller holds
// plain pointers into the fixture, so they are set before OnInjected and stay valid until
// OnDispose.
template <class T>
class PendingTask final : public ostrel::TaskBaseOf<T> {
 protected:
  // Starting does no work, so a task stays open until somebody calls one of its finish methods.
  void StartTask() override {}
};

// One page request the controller made, kept for the test to answer.
struct Asked {
  std::string chat;
  // `forward`, `limit`, `from` and `till` describe a request by range. A request by ids leaves
  // them at false, 0 and empty.
  bool forward = false;
  int limit = 0;
  std::optional<ostrel::Guid> from, till;
  // Filled by the overload that takes ids, and empty for a range request, which is how a test can
  // tell the two apart.
  std::vector<ostrel::Guid> ids;
  // The same task object the controller was handed, so finishing it here is what completes the
  // controller's request.
  std::shared_ptr<PendingTask<ostrel::ChatMessages>> task;
};

// Holds the queue by reference, so a chat must not take requests after the FakeChats that owns the
// queue is gone.
class FakeChat final : public ostrel::IChat {
 public:
  FakeChat(std::string id, std::deque<Asked>& asked) : _id(std::move(id)), _asked(asked) {}
  std::string Id() const override { return _id; }
  std::optional<std::string> Subject() const override { return _id; }
  generic::DateTime CreationDate() const override { return {}; }
  generic::DateTime ModificationDate() const override { return {}; }
  std::int32_t OnlineUsersCount() const override { return 0; }
  bool IsPrivate() const override { return false; }
  std::shared_ptr<ostrel::ITaskOf<std::shared_ptr<ostrel::IChatInfo>>> RequestInfo() override {
    // No task is created and nothing is recorded here. RequestUnsent and SendMessage answer with
    // null in the same way, so page requests are the one kind of traffic a test can finish.
    return nullptr;
  }
  std::shared_ptr<ostrel::ITaskOf<ostrel::ChatMessages>> RequestMessages(
      bool forward, int limit, std::optional<std::string>, std::optional<ostrel::Guid> from,
      std::optional<ostrel::Guid> till) override {
    auto task = std::make_shared<PendingTask<ostrel::ChatMessages>>();
    // The unnamed string argument is left out of the record, so a test cannot check it. The empty
    // braces stand for the ids.
    _asked.push_back({_id, forward, limit, from, till, {}, task});
    return task;
  }
  std::shared_ptr<ostrel::ITaskOf<ostrel::ChatMessages>> RequestMessages(
      const std::vector<ostrel::Guid>& ids, std::optional<std::string>) override {
    auto task = std::make_shared<PendingTask<ostrel::ChatMessages>>();
    // The range fields get neutral values: forward is false, the limit is 0 and both ends are
    // empty.
    _asked.push_back({_id, false, 0, {}, {}, ids, task});
    return task;
  }
  std::shared_ptr<ostrel::ITaskOf<std::vector<ostrel::SendMessageTaskPtr>>> RequestUnsent() override {
    return nullptr;
  }
  ostrel::SendMessageTaskPtr SendMessage(const std::string&, std::optional<std::int32_t>) override {
    return nullptr;
  }
  void DeleteUnsent(std::optional<ostrel::Guid>) override {}

 private:
  std::string _id;
  std::deque<Asked>& _asked;
};

// Connects every chat at once, except those named in `refused`.
class FakeChats final : public ostrel::IChatsManager {
 public:
  std::shared_ptr<ostrel::ITaskOf<ostrel::ChatPtr>> RequestChat(const std::string& id) override {
    // Logged before the refusal is looked up, so `connected` lists attempts, refused ones and
    // repeats included.
    connected.push_back(id);
    auto task = std::make_shared<PendingTask<ostrel::ChatPtr>>();
    if (refused.contains(id)) {
      task->FinishUnsuccessfully("refused");
    } else {
      // The task is finished before the caller receives it. The new chat shares this manager's
      // queue, so requests from different chats wait in one order.
      task->FinishSuccessfully(std::make_shared<FakeChat>(id, asked));
    }
    return task;
  }
  std::vector<std::string> connected;
  // Read at the moment of each request, so a name has to be added before the controller asks for
  // that chat.
  std::set<std::string> refused;
  // Oldest request first, across all chats. ChatTest::Answer takes from the front.
  std::deque<Asked> asked;
};

class Restrictions final : public config::INetworkingConfig {
 public:
  int32_t ValidationInterval() const override { return 0; }
  int32_t ValidationPackage() const override { return 0; }
  int32_t ValidationPing() const override { return 0; }
  int32_t ValidationState() const override { return 0; }
  int32_t CreateClanBottlesPrice() const override { return 0; }
  int32_t CreateClanSoulsPrice() const override { return 0; }
  // The argument is ignored and `rules` is returned by reference, so a test that edits `rules`
  // changes what later calls see.
  const config::ChatRestrictions& GetChatRestrictions(int32_t) const override { return rules; }
  int32_t ConnectionPing() const override { return 0; }
  int32_t PongStatsInterval() const override { return 0; }
  int32_t NewbieRetries() const override { return 0; }
  config::ChatRestrictions rules{{model::ChatType::Common, {20, 0}},
                                 {model::ChatType::Local, {10, 0}},
                                 {model::ChatType::Clan, {1, 0}},
                                 {model::ChatType::ClanLeaders, {1, 0}}};
};

class Realms final : public config::IChatsConfig {
 public:
  // Returns a copy of `local` whatever the arguments are, so a test picks the outcome by assigning
  // `local` before the controller asks.
  config::LocalChatChoice TrySelectLocalChat(int32_t, std::string_view) const override { return local; }
  std::string GetRealmChatPrefix(int32_t) const override { return "REALM_1_"; }
  config::LocalChatChoice local;
};

// An arena without content: lookups of rounds, leagues and chests give null. The empty map is a
// member because AllLeagues must return a reference to something that outlives the call.
class NoArena final : public config::IClanArenaConfig {
 public:
  std::shared_ptr<const config::ArenaRoundEntry> GetRoundEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> GetLeagueEntry(int32_t) const override { return nullptr; }
  const std::map<int32_t, std::shared_ptr<const config::ArenaLeagueEntry>>& AllLeagues() const override {
    return leagues;
  }
  std::shared_ptr<const config::ArenaChestEntry> GetChestEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> FindLeague(int64_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> FindNextLeague(int64_t) const override { return nullptr; }
  int32_t CooldownResetPriceBase() const override { return 0; }
  int32_t CooldownResetPriceFactor() const override { return 0; }
  std::map<int32_t, std::shared_ptr<const config::ArenaLeagueEntry>> leagues;
};

// The level getters share one number and the setters do nothing, so the level moves only when a
// test assigns `level`.
class Level final : public model::IProgressProfile {
 public:
  std::int32_t MaxReachedLevel() const override { return level; }
  std::int32_t PreviousMaxReachedLevel() const override { return level; }
  std::int32_t CurrentMaxLevel() const override { return level; }
  void SetCurrentMaxLevel(std::int32_t) override {}
  std::int32_t CurrentLevel() const override { return level; }
  void SetCurrentLevel(std::int32_t) override {}
  std::int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(std::int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}
  std::int32_t level = 50;
};

class Influence final : public model::IInfluenceController {
 public:
  std::int64_t Points() const override { return 0; }
  bool CanFight() const override { return false; }
  std::int32_t BattlesFought() const override { return 0; }
  std::int32_t BattlesWon() const override { return 0; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCooldownPrice() const override { return 0; }
  void ResetCooldown(std::int32_t) override {}
};

class ChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the controller is injected, so that routines begun during injection already
    // go by the clock the test moves.
    generic::SetRoutineClock(&routineClock);
    me.id = "me-id";
    me.nickname = "Me";
    controller.GlobalNotifier = &globalEvents;
    controller.NetworkingNotifier = &networking;
    controller.BlockNotifier = &blocking;
    controller.ClanArenaConfig = &arena;
    controller.NetworkingConfig = &restrictions;
    controller.ChatsConfig = &realms;
    controller.GameSettings = &settings;
    controller.ProgressProfile = &level;
    controller.UserProfile = &me;
    controller.RoutineExecutor = &runner;
    controller.InfluenceController = &influence;
    controller.RequestController = &requests;
    controller.DateTimeProvider = &clock;
    controller.Localization = &texts;
    // The chat service has to be in place before OnInjected, as do the pointers above.
    controller.SetChats(&chats);
    controller.OnInjected();
    // Subscribed after OnInjected, so notifications raised during injection are not in `events`.
    // Each entry starts with "updated", "failed" or "nothing", followed by the chat type.
    networking.Subscribe<model::ChatEvents::MessagesUpdated>(
        generic::Handler<model::ChatType, model::ChatUpdate>::Closure([this](model::ChatType type,
                                                                             model::ChatUpdate update) {
          events.push_back("updated " + generic::EnumToString(type) + " " + generic::EnumToString(update));
        }));
    networking.Subscribe<model::ChatEvents::RequestFailed>(generic::Handler<model::ChatType>::Closure(
        [this](model::ChatType type) { events.push_back("failed " + generic::EnumToString(type)); }));
    networking.Subscribe<model::ChatEvents::WithoutNewMessages>(generic::Handler<model::ChatType>::Closure(
        [this](model::ChatType type) { events.push_back("nothing " + generic::EnumToString(type)); }));
  }
  void TearDown() override {
    // Disposal comes first, while the notifiers and fakes it may touch are still alive. Then the
    // global clock pointer is cleared, because `routineClock` is a member and dies with the
    // fixture.
    controller.OnDispose();
    generic::SetRoutineClock(nullptr);
  }

  // Writes straight into the profile and notifies nobody, so a test that needs the controller to
  // react has to raise the event itself or join before Authenticate.
  void JoinClan(const std::string& id, model::ClanRank rank) {
    model::ClanBaseData clan;
    clan.ID = id;
    clan.Name = "Gloom";
    clan.Prefix = "GLM";
    me.player.Clan = clan;
    me.player.Rank = rank;
  }
  void Authenticate() {
    // Connection tasks finish at once but report through the message queue, hence the pump right
    // after. Page requests that follow are left waiting in `chats.asked`.
    networking.Notify<model::NetworkingEvents::Authenticated>();
    Pump();
  }
  // Lets the chat service's finished tasks tell their callbacks.
  static void Pump() {
    // Several steps rather than one give work queued by a callback a later step to run in within
    // the same call.
    for (int i = 0; i < 3; ++i) ostrel::MessageQueue::Instance().Step(0.01F);
  }
  static std::string Record(const std::string& sender, const std::string& text) {
    // The sender serves as both nickname and user id. The strings are pasted in without escaping,
    // so they must not contain quotes or backslashes.
    return R"({"type":"text","nickname":")" + sender + R"(","text":")" + text +
           R"(","playerinfo":{"userid":")" + sender + R"("}})";
  }
  ostrel::ChatMessagePtr Message(const std::string& record, generic::DateTime at,
                                 std::optional<ostrel::Guid> id = std::nullopt) {
    auto message = std::make_shared<ostrel::ChatMessageBase>();
    // A random id makes a distinct line. Pass the id of an earlier message to send a second copy
    // of the same line.
    message->SetId(id.value_or(ostrel::Guid::Random()));
    message->SetMessage(record);
    message->SetTimestamp(at);
    return message;
  }
  // Answers the oldest page request that is still waiting.
  Asked Answer(ostrel::ChatMessages messages, bool success = true) {
    EXPECT_FALSE(chats.asked.empty());
    Asked asked = chats.asked.front();
    // The record is copied and removed before its task finishes, so a request the controller makes
    // in response joins a queue that no longer holds the answered one.
    chats.asked.pop_front();
    // A failure carries the error text "down", a success carries none. The messages are handed
    // over in both cases.
    asked.task->Finish(success, std::move(messages),
                       success ? std::nullopt : std::optional<std::string>("down"));
    Pump();
    return asked;
  }
  // Both clocks and the runner are handed over together, so that server time and routine time
  // advance in the same run.
  void Run(double seconds) { features::testing::Frames{clock, routineClock, runner}.Run(seconds); }
  // Empties the list as it returns it, so each call yields what was recorded since the previous
  // one.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  mail::testing::KeyTexts texts;
  mail::testing::Me me;
  features::testing::FakeServerClock clock;
  features::testing::FakeRequests requests;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner runner;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IPlayerBlockingEvent> blocking;
  Restrictions restrictions;
  Realms realms;
  NoArena arena;
  Level level;
  Influence influence;
  model::GameSettings settings;
  FakeChats chats;
  // Declared after everything it points to. Members are destroyed in reverse order, so the
  // controller goes before its dependencies.
  ChatController controller;
  std::vector<std::string> events;
};

}  // namespace orvik::features::chat::testing
