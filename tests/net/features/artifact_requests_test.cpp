/*
 * Checks the artifact requests and the collection of pending loot without a network. Tasks are
 * first compared as built, by method, path, body and sync flags, and then fed canned replies
 * through Complete. Buy, Reroll and RequestSequence take a profile pointer, and an accepted reply
 * is written into that profile, so it has to outlive the task.
 */
#include "net/features/artifact_requests.h"

#include <gtest/gtest.h>

#include "model/artifacts/artifacts_profile.h"
#include "net/features/loot_requests.h"

namespace orvik::net {
namespace {

using generic::Json;

// Status 200 keeps transport errors out of the picture, so a false from Complete comes from the
// content of the reply.
RequestResult Answer(std::string text) {
  RequestResult answer;
  answer.MessageHandler(std::move(text), 200);
  return answer;
}

TEST(ArtifactRequestsTest, PathsBodiesAndFlags) {
  // Of the four numbers, 12 goes into the path, 30 and 900 into the body as level and cost, and 10
  // is not sent.
  model::ArtifactUpgradeData upgrade(12, 30, 10, 900);
  upgrade.Times = 3;
  struct Case {
    std::shared_ptr<RequestTask> task;
    HttpMethod method;
    std::string path, params;
    RequestSync sync;
  };
  // These tasks are built but never completed, so a null profile is enough.
  const Case cases[] = {
      {artifact_requests::Buy(12, nullptr), HttpMethod::POST, "profile/artifacts/12", "{}",
       RequestSync::AllWithMaybeValidation},
      {artifact_requests::Upgrade(upgrade, false), HttpMethod::POST, "profile/artifacts/12/upgrade",
       R"({"cost":900,"level":30,"times":3})", RequestSync::Mails},
      {artifact_requests::Upgrade(upgrade, true), HttpMethod::POST, "profile/artifacts/12/upgrade",
       R"({"cost":900,"level":30,"times":3})", RequestSync::Mails | RequestSync::Mobs},
      {artifact_requests::Reroll(nullptr), HttpMethod::PUT, "profile/artifacts/reroll", "{}",
       RequestSync::Mails},
      {artifact_requests::RequestSequence(nullptr), HttpMethod::GET, "profile/artifacts/reroll", "{}",
       RequestSync::None},
      {artifact_requests::Reset(), HttpMethod::DELETE, "profile/artifacts", "{}",
       RequestSync::AllWithMaybeValidation},
      {loot_requests::CollectPending(), HttpMethod::POST, "/profile/items/collect_pending", "{}",
       RequestSync::Mobs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.task->Method, c.method) << c.path;
    EXPECT_EQ(c.task->ShortUrl, c.path);
    // A task without parameters may hold null instead of an empty object; both are compared as {}.
    // The comparison is on text, so the order of the keys counts too.
    EXPECT_EQ(WriteJson(c.task->Params.IsNull() ? Json::MakeObject() : c.task->Params), c.params) << c.path;
    EXPECT_EQ(c.task->Sync, c.sync) << c.path;
  }
}

TEST(ArtifactRequestsTest, ABuyIsAcceptedOnlyForTheArtifactAskedFor) {
  model::ArtifactsProfile profile;
  auto bought = artifact_requests::Buy(12, &profile);
  EXPECT_TRUE(bought->Complete(Answer(
      R"({"artifact":{"config_id":12,"level":1,"currency_spent":50},"artifacts":[3,4,5],"can_reroll":true})")));
  EXPECT_EQ(bought->Result->CurrencySpent, 50);
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{3, 4, 5}));
  EXPECT_TRUE(profile.CanReroll());

  // Asking for 12 and getting 13 is a refusal, and so is a new list without the artifact itself.
  // Neither may touch the profile, which is why the list [1] must not replace [3,4,5].
  EXPECT_FALSE(artifact_requests::Buy(12, &profile)->Complete(Answer(R"({"artifact":{"config_id":13}})")));
  EXPECT_FALSE(artifact_requests::Buy(12, &profile)->Complete(Answer(R"({"artifacts":[1]})")));
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{3, 4, 5})) << "a refused reply changes nothing";
  EXPECT_FALSE(artifact_requests::Upgrade({12, 2, 1, 5}, false)->Complete(Answer(R"({})")));
}

TEST(ArtifactRequestsTest, TheOfferedListNeedsItsIdsAndTheResetItsLoot) {
  model::ArtifactsProfile profile;
  EXPECT_TRUE(artifact_requests::RequestSequence(&profile)->Complete(Answer(R"({"artifacts":[7,8]})")));
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{7, 8}));
  EXPECT_FALSE(profile.CanReroll()) << "a missing can_reroll is false";
  // The flag alone is not enough: a reroll reply without its list of ids fails.
  EXPECT_FALSE(artifact_requests::Reroll(&profile)->Complete(Answer(R"({"can_reroll":true})")));

  auto reset = artifact_requests::Reset();
  EXPECT_TRUE(reset->Complete(Answer(R"({"loot":{"2":7,"5":0}})")));
  EXPECT_EQ(reset->Result->size(), 2u) << "zero amounts are kept";
  // Unlike CollectPending, which accepts a reply without loot as an empty list, Reset fails on it.
  EXPECT_FALSE(artifact_requests::Reset()->Complete(Answer(R"({"ok":true})")));
}

TEST(ArtifactRequestsTest, CollectedPendingLootWithoutALootMemberIsEmpty) {
  auto empty = loot_requests::CollectPending();
  ASSERT_TRUE(empty->Complete(Answer(R"({"ok":true})")));
  EXPECT_TRUE(empty->Result->empty());
  auto some = loot_requests::CollectPending();
  ASSERT_TRUE(some->Complete(Answer(R"({"loot":{"40":3,"41":0}})")));
  EXPECT_EQ(*some->Result, (std::vector<config::LootData>{{40, generic::Quad(3)}, {41, generic::Quad(0)}}));
}

}  // namespace
}  // namespace orvik::net
