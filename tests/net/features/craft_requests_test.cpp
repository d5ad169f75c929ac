/*
 * Checks what the recipe requests send and how they take an empty reply. Craft flattens its loot
 * into one list of alternating ids and amounts, and an empty object passes as an empty recipe list
 * but not as a craft result.
 */
#include "net/features/craft_requests.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvik::net {
namespace {

using generic::Json;

TEST(CraftRequestsTest, CraftSendsItemsClampedAndTheCatalystOnlyWhenUsed) {
  // The amount 1e30 does not fit a signed 64-bit integer, so it is sent as the largest one instead
  // of overflowing.
  std::vector<config::CraftLootItem> loot{{11, generic::Quad(3)}, {12, generic::Quad(1e30)}};
  struct Case {
    std::int32_t catalystId, catalystCount;
    std::string params;
  };
  const std::string items =
      R"("items":[11,3,12,)" + std::to_string(std::numeric_limits<std::int64_t>::max()) + "]";
  // The catalyst needs both a nonzero id and a nonzero count; with either at 0 the key is left
  // out.
  const Case cases[] = {
      {0, 5, "{" + items + "}"},
      {7, 0, "{" + items + "}"},
      {7, 2, "{" + items + R"(,"catalyst":[7,2]})"},
  };
  for (const Case& c : cases) {
    auto task = craft_requests::Craft(loot, c.catalystId, c.catalystCount);
    EXPECT_EQ(task->Method, HttpMethod::POST);
    EXPECT_EQ(task->ShortUrl, "/profile/recipes/craft");
    EXPECT_EQ(task->Sync, RequestSync::Mails);
    EXPECT_EQ(WriteJson(task->Params), c.params);
  }
}

TEST(CraftRequestsTest, PathsAndMissingResults) {
  EXPECT_EQ(craft_requests::MarkFavorite(42)->ShortUrl, "/profile/recipes/42/mark");
  EXPECT_EQ(craft_requests::UnmarkFavorite(42)->ShortUrl, "/profile/recipes/42/unmark");

  RequestResult answer;
  answer.MessageHandler("{}", 200);
  auto recipes = craft_requests::RequestRecipes();
  EXPECT_EQ(recipes->ShortUrl, "/profile/recipes");
  ASSERT_TRUE(recipes->Complete(answer));
  EXPECT_TRUE(recipes->Result->empty());

  auto craft = craft_requests::Craft({}, 0, 0);
  EXPECT_FALSE(craft->Complete(answer));
  EXPECT_EQ(craft->Exception->Message(), "Null parsing result : {}");
}

}  // namespace
}  // namespace orvik::net
