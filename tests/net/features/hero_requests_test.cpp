/*
 * Checks hero and ability requests from both ends: the path, parameters and sync flags they are
 * built with, and the replies they accept. An HTTP 200 is not enough for success, because several
 * tasks compare the reply with what was asked, such as the hero's id or the number of heroes. Each
 * reply is given to a fresh task, so one outcome cannot leak into the next.
 */
#include "net/features/hero_requests.h"

#include <gtest/gtest.h>

namespace orvik::net {
namespace {

using generic::Json;
using generic::Quad;

RequestResult Answer(std::string text) {
  RequestResult answer;
  answer.MessageHandler(std::move(text), 200);
  return answer;
}

TEST(HeroRequestsTest, ALevelBatchListsEachHeroOnceWithItsLevelsAndTheWholePrice) {
  auto task = hero_requests::UpgradeLevels({{12, {35, 45}}, {7, {101}}}, Quad(1234));
  EXPECT_EQ(task->ShortUrl, "/profile/heroes/upgrade_levels");
  EXPECT_EQ(task->Sync, RequestSync::Artifacts | RequestSync::Mobs);
  // The levels travel as JSON text inside a string, not as a nested object, so the value is read
  // with AsString. Hero 12 with levels 35 and 45 becomes "12":[35,45].
  EXPECT_EQ(task->Params["data"].AsString(), R"({"12":[35,45],"7":[101]})");
  // The price is sent as the two numbers SerializeQuad returns, which keeps the Quad's form
  // instead of turning it into a decimal.
  const auto gold = generic::SerializeQuad(Quad(1234));
  EXPECT_EQ(WriteJson(task->Params["gold"]),
            "[" + std::to_string(gold[0]) + "," + std::to_string(gold[1]) + "]");

  EXPECT_TRUE(task->Complete(Answer(R"({"heroes":[{},{}]})")));
  auto shortReply = hero_requests::UpgradeLevels({{12, {35, 45}}, {7, {101}}}, Quad(1));
  EXPECT_FALSE(shortReply->Complete(Answer(R"({"heroes":[{}]})"))) << "a reply naming one hero of two fails";
}

TEST(HeroRequestsTest, PathsParametersAndFlags) {
  struct Case {
    std::shared_ptr<RequestTask> task;
    std::string path, params;
    RequestSync sync;
  };
  // The zeros and empty lists here are deliberate edge cases. A loot_id of 0 is still sent, and
  // ConsumeExpendable keeps an empty auto list, but ReviveParty leaves out heroes when there are
  // none. Activate turns a null Json into {}.
  const Case cases[] = {
      {hero_requests::CreateShardHero(19), "/profile/heroes/19", "{}",
       RequestSync::Mails | RequestSync::Mobs},
      {hero_requests::UpgradeStars(3), "/profile/heroes/3/upgrade_stars", "{}", RequestSync::Mails},
      {hero_requests::UpgradeRarity(3, 45), "/profile/heroes/3/upgrade_rarity", R"({"loot_id":45})",
       RequestSync::Mails | RequestSync::Mobs},
      {hero_requests::UpgradeValor(3, 0), "/profile/heroes/3/upgrade_valor", R"({"loot_id":0})",
       RequestSync::AllWithMaybeValidation},
      {hero_requests::UpgradeGuild(3, 2), "/profile/heroes/3/upgrade_guild", R"({"count":2})",
       RequestSync::Mails | RequestSync::Mobs},
      {hero_requests::UpgradeGuildHidden(0, 1, 0), "/profile/heroes/0/upgrade_guild_hidden",
       R"({"count":1,"gilds":0})", RequestSync::Mails | RequestSync::Heroes},
      {hero_requests::ReviveHeroes({4, 9}), "/profile/heroes/revive_many", R"({"heroes":[4,9]})",
       RequestSync::AllWithMaybeValidation},
      {hero_requests::ReviveParty({}, {"a1"}), "/profile/heroes/revive_many", R"({"shares":["a1"]})",
       RequestSync::Mails},
      {hero_requests::RemoveRune(3, 70, 1, 25), "/profile/heroes/3/remove_rune",
       R"({"loot_id":70,"slot_no":1,"cost":25})", RequestSync::Mails | RequestSync::Mobs},
      {hero_requests::RequestPending(), "/profile/heroes", R"({"pending":1})", RequestSync::Heroes},
      {ability_requests::Activate(9, Json()), "clicker/abilities/9/activate", "{}", RequestSync::Heroes},
      {ability_requests::ConsumeExpendable(300, std::vector<std::int32_t>{}), "pvp/expendables/300/consume",
       R"({"auto":[]})", RequestSync::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.task->ShortUrl, c.path);
    EXPECT_EQ(WriteJson(c.task->Params), c.params) << c.path;
    EXPECT_EQ(c.task->Sync, c.sync) << c.path;
  }
  // The pending list is a GET even though it carries a parameter.
  EXPECT_EQ(hero_requests::RequestPending()->Method, HttpMethod::GET);
}

TEST(HeroRequestsTest, RepliesThatDoNotConfirmTheActionFail) {
  // The hero member has to be there, but an empty one is enough for this request.
  EXPECT_FALSE(hero_requests::UpgradeStars(3)->Complete(Answer("{}")));
  EXPECT_TRUE(hero_requests::UpgradeStars(3)->Complete(Answer(R"({"hero":{}})")));

  auto hire = hero_requests::CreateBaseHero(3, Quad(50));
  EXPECT_FALSE(hire->Complete(Answer(R"({"hero":{"config_id":4,"state":"active"}})"))) << "another hero";

  // Even a single revival is matched by id: hero 5 alive does not confirm the revival of hero 4.
  auto single = hero_requests::ReviveHeroes({4});
  EXPECT_FALSE(single->Complete(Answer(R"({"heroes":[{"config_id":5,"state":"active"}]})")));

  auto blessing = hero_requests::ResetBlessing(3, 2);
  // A cap still at 1 means the blessing was not reset, so the reply fails although it brings loot;
  // with cap 0 the same loot is accepted.
  EXPECT_FALSE(blessing->Complete(Answer(R"({"hero":{"cap":1},"loot":{"10":5}})")));
  auto reset = hero_requests::ResetBlessing(3, 2);
  ASSERT_TRUE(reset->Complete(Answer(R"({"hero":{"cap":0},"loot":{"10":5}})")));
  ASSERT_EQ(reset->Result->size(), 1u);
  auto talents = hero_requests::ResetTalents(3);
  ASSERT_TRUE(talents->Complete(Answer(R"({"hero":{"config_id":3}})")));
  EXPECT_TRUE(talents->Result->empty()) << "no loot returned is an empty list";

  auto removal = hero_requests::RemoveRune(3, 70, 1, 0);
  // Here a refusal is a valid answer: the task completes and the refusal is carried in the Result,
  // so callers must read the value and not just the success of the task.
  ASSERT_TRUE(removal->Complete(Answer(R"({"success":0})")));
  EXPECT_FALSE(*removal->Result);
}

}  // namespace
}  // namespace orvik::net
