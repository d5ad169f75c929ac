#include "net/sync/validation_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/quest_events.h"
#include "model/events/validation_events.h"
#include "model/heroes/hero_data.h"
#include "model/quests/quest_data.h"

namespace orvik::net {
namespace {

using generic::Json;
using model::ValidationEvents;

// Every event the parser raises, as one line each, in the order raised.
class ValidationReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using HeroList = std::shared_ptr<const std::vector<model::HeroData>>;
    validation.Subscribe<ValidationEvents::ValidationResponseReceived>(
        generic::Handler<>::Closure([this] { heard.push_back("received"); }));
    validation.Subscribe<ValidationEvents::HeroesReceived>(generic::Handler<HeroList>::Closure(
        [this](HeroList heroes) { heard.push_back("heroes " + std::to_string(heroes->size())); }));
    validation.Subscribe<ValidationEvents::PendingLootStatus>(generic::Handler<bool>::Closure(
        [this](bool on) { heard.push_back(std::string("pending loot ") + (on ? "on" : "off")); }));
    validation.Subscribe<ValidationEvents::PendingAchievementsStatus>(generic::Handler<bool>::Closure(
        [this](bool on) { heard.push_back(std::string("pending achievements ") + (on ? "on" : "off")); }));
    validation.Subscribe<ValidationEvents::ValidationFinished>(generic::Handler<bool>::Closure(
        [this](bool failed) { heard.push_back(std::string("finished ") + (failed ? "failed" : "ok")); }));
    using QuestMap = std::map<std::string, std::shared_ptr<const model::QuestData>>;
    quests.Subscribe<model::QuestEvents::UpdateData>(
        generic::Handler<QuestMap, std::string>::Closure([this](QuestMap map, std::string source) {
          heard.push_back("quests " + std::to_string(map.size()) + " " + source);
        }));
    networking.Subscribe<model::NetworkingEvents::NewMailCountReceived>(
        generic::Handler<std::int32_t>::Closure(
            [this](std::int32_t count) { heard.push_back("mail " + std::to_string(count)); }));
    networking.Subscribe<model::NetworkingSessionEvents::UpdateModifiers>(
        generic::Handler<model::Modifiers>::Closure([this](model::Modifiers m) {
          heard.push_back("modifiers " + std::to_string(static_cast<int>(m.Adps)));
        }));
  }

  framework::Notifier<model::IValidationEvent> validation;
  framework::Notifier<model::IQuestEvent> quests;
  framework::Notifier<model::INetworkingEvent> networking;
  ValidationReplyParser parser{validation, quests, networking};
  std::vector<std::string> heard;
};

TEST_F(ValidationReplyTest, EachKeyIsHandledInTheRepliesOrder) {
  struct Case {
    std::string reply;
    bool ok;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {R"({"pending_heroes":[]})", true, {"received", "finished ok"}},
      {R"({"heroes":[]})", true, {"received", "heroes 0", "finished ok"}},
      {R"({"heroes":5,"has_pending_loot":true})", false, {"received", "pending loot on", "finished failed"}},
      {R"({"pending_heroes":[{"state":"idle"}],"has_pending_achievements":false,"has_pending_loot":1})",
       true,
       {"received", "heroes 1", "pending achievements off", "finished ok"}},
      {R"({"mail":{"new":4},"modifiers":{"adps":3},"quests":[]})",
       true,
       {"received", "mail 4", "modifiers 3", "quests 0 validation", "finished ok"}},
      {R"({"modifiers":7,"mail":2,"quests":{}})", true, {"received", "modifiers 1", "finished ok"}},
      {R"({"mail":{}})", true, {"received", "mail 0", "finished ok"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    EXPECT_EQ(parser.ParseResponse(generic::ParseJson(c.reply)), c.ok) << c.reply;
    EXPECT_EQ(heard, c.heard) << c.reply;
  }
}

}  // namespace
}  // namespace orvik::net
