// The mailbox with its real letter factory over texts shown as their keys, a server clock and the
// routines' clock moved by hand, and the events it raises recorded by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "model/loot/issued_loot.h"
// Before the loot fakes, which describe issued loot.
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/battler/battler_config.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"
#include "config/mail/mail_config.h"
#include "features/mail/info/mail_info_factory.h"
#include "features/mail/mail_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/events/mail_events.h"
#include "model/events/networking_events.h"
#include "model/players/user_profile.h"

namespace orvik::features::mail::testing {

// "[KEY]" for every key, and "[KEY|a|b]" for a key formatted with arguments.
class KeyTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return "[" + std::string(key) + "]"; }
  // Decides which texts count as known keys: "NPC_HELLO" does, while "hi" or "To all" does not and
  // is shown as typed.
  bool HasKey(std::string_view key) const override { return key.starts_with("NPC_"); }
  std::string Language() const override { return "english"; }
  // Keeps the arguments visible, so a test can check both key and values: MAIL_RESTR_FAV with "3"
  // gives "[MAIL_RESTR_FAV|3]". With no arguments the result equals that of Get.
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    std::string text = "[" + std::string(key);
    for (const auto& argument : arguments) text += "|" + argument;
    return text + "]";
  }
  std::string Join(const std::vector<std::string>&, std::string_view) const override { return {}; }
};

class Me final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  // The clan id is taken from the player at each call. ClanData, Clan and CurrentPlayer share that
  // same player, so a clan set through one of them shows in the others.
  std::optional<std::string> ClanId() const override {
    return player.Clan ? std::optional(player.Clan->ID) : std::nullopt;
  }
  const model::Player& CurrentPlayer() const override { return player; }
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return player.Clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  const std::string& Nickname() const override { return nickname; }
  void SetNickname(const std::string& value) override { nickname = value; }
  const std::string& PlayerIcon() const override { return icon; }
  void SetPlayerIcon(const std::string& value) override { icon = value; }
  // The interface wants a reference, so this hands out an existing member instead of a temporary
  // that would be gone on return.
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  // Must stay equal to the "me" that Letter passes to the parser, or the profile and the parsed
  // letters would disagree about who the reader is.
  std::string id = "me";
  std::string nickname = "Me";
  std::string icon = "icon_1";
  model::Player player;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

class MailTest : public ::testing::Test {
 protected:
  // Order matters here: the configuration is loaded first, then the factory gets its services and
  // its OnInjected, and the controller follows, since it is given the factory. The recorders
  // subscribe last, so they hear just what the tests cause.
  void SetUp() override {
    config::testing::FixtureTables constants;
    // The favourite tests depend on the 3 set here. The second table holds just its header row, so
    // it is present but has no entries.
    constants
        .Add(config::tables::ConstantsConfigTable, "key;value\nmax_fav_letters;3\ninfluence_for_attach;100\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    // This sets a clock shared beyond the fixture to one of its members, so TearDown has to take
    // it back before that member is destroyed.
    generic::SetRoutineClock(&routineClock);
    factory.MailConfigTbl = &mailConfig;
    factory.HeroesConfig = &heroes;
    factory.BattlerConfig = &battler;
    factory.LootDescriber = &describer;
    factory.UserProfile = &me;
    factory.Localization = &texts;
    factory.DateTimeProvider = &clock;
    factory.OnInjected();
    controller.NetworkingNotifier = &networking;
    controller.GlobalNotifier = &globalEvents;
    controller.MailNotifier = &mailEvents;
    controller.MailFactory = &factory;
    controller.UserProfile = &me;
    controller.DateTimeProvider = &clock;
    controller.RoutineExecutor = &runner;
    controller.GlobalConfig = &global;
    controller.PopupManager = &popups;
    controller.Localization = &texts;
    controller.OnInjected();
    Record<model::MailEvents::MailListUpdated>("updated");
    Record<model::MailEvents::MailListUpdatedWithNoChanges>("unchanged");
    Record<model::MailEvents::UnreadCountChanged>("unread");
    Record1<model::MailEvents::LetterUpdated>("letter updated");
    Record1<model::MailEvents::SendLetterRead>("send read");
    Record1<model::MailEvents::LetterDeleted>("deleted");
    Record1<model::MailEvents::SendLetterDeleted>("send deleted");
    // This event carries two arguments, the letter and the new mark, so neither Record nor Record1
    // fits it. It is recorded as, for example, "send fav 1 off".
    mailEvents.Subscribe<model::MailEvents::SendLetterFavSwitched>(
        generic::Handler<std::shared_ptr<model::LetterInfo>, bool>::Closure(
            [this](std::shared_ptr<model::LetterInfo> letter, bool on) {
              events.push_back("send fav " + letter->ID + (on ? " on" : " off"));
            }));
  }
  void TearDown() override {
    // The controller is disposed while the notifiers, the runner and the clock it points to are
    // still alive, and the shared routine clock is cleared after that.
    controller.OnDispose();
    generic::SetRoutineClock(nullptr);
  }

  template <class E>
  void Record(std::string name) {
    mailEvents.Subscribe<E>(generic::Handler<>::Closure([this, name] { events.push_back(name); }));
  }
  template <class E>
  void Record1(std::string name) {
    // Some events pass a letter's id and others the letter itself. The choice falls at compile
    // time on the event's handler type, and the branch not taken isn't instantiated. Both record
    // the name and the id, such as "deleted soon".
    if constexpr (std::is_same_v<typename E::Handler, generic::Handler<std::string>>) {
      mailEvents.Subscribe<E>(generic::Handler<std::string>::Closure(
          [this, name](std::string id) { events.push_back(name + " " + id); }));
    } else {
      mailEvents.Subscribe<E>(generic::Handler<std::shared_ptr<model::LetterInfo>>::Closure(
          [this, name](std::shared_ptr<model::LetterInfo> letter) {
            events.push_back(name + " " + letter->ID);
          }));
    }
  }

  // One server letter; `extra` adds keys to the record.
  static std::shared_ptr<model::LetterData> Letter(const std::string& id, const std::string& type, int state,
                                                   const std::string& body = "{}",
                                                   const std::string& extra = "", bool clanSent = false) {
    // The server sends a body as a string that holds JSON, so the body is written as a JSON string
    // with its quotes escaped: {"subtype":6} becomes "{\"subtype\":6}". The closing brace is left
    // off until the extra keys are in.
    std::string text =
        R"({"id":")" + id + R"(","state":)" + std::to_string(state) + R"(,"type":")" + type + R"(","body":)" +
        generic::WriteJson(generic::Json(body)) +
        R"(,"items":null,"created_at":"2026-04-01T10:00:00Z","sender":{"id":"you","name":"You"})";
    // The extra keys come after the fixed ones and may repeat them, as tests do to replace the
    // null items or the default sender. The text must be bare key and value pairs, without outer
    // braces or a leading comma.
    if (!extra.empty()) text += "," + extra;
    return model::LetterData::ParseLetter(generic::ParseJson(text + "}"), "me", clanSent);
  }
  // List({}) is a fetched list with nothing in it. Tests pass std::nullopt instead where the list
  // is absent altogether.
  static model::LetterData::List List(std::initializer_list<std::shared_ptr<model::LetterData>> letters) {
    return model::LetterData::List(letters);
  }
  // The exchange hands out the record and leaves an empty one, so a test can also call this just
  // to drop events it doesn't care about.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
  // Moves the server clock and the routine clock together and steps the runner, so expiry times
  // and routine waits stay in line.
  void Run(double seconds) { features::testing::Frames{clock, routineClock, runner}.Run(seconds); }

  // The services are declared before the factory and the controller, which hold plain pointers to
  // them. Members are destroyed in reverse order, so the controller and the factory go before the
  // services they point to.
  config::GlobalConfig global;
  config::MailConfig mailConfig;
  config::HeroesConfig heroes;
  config::BattlerConfig battler;
  loot::testing::EveryLootDescriber describer;
  loot::testing::RecordingPopups popups;
  KeyTexts texts;
  Me me;
  features::testing::FakeServerClock clock;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner runner;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IMailEvent> mailEvents;
  MailInfoFactory factory;
  MailController controller;
  std::vector<std::string> events;
};

}  // namespace orvik::features::mail::testing
