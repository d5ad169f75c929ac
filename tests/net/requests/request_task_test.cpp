#include "net/requests/request_task.h"

#include <gtest/gtest.h>

namespace orvik::net {
namespace {

using generic::Json;

RequestResult Answer(std::string text) {
  RequestResult result;
  result.MessageHandler(std::move(text), 200);
  return result;
}

// Counts the answer's items; an empty array reads as no result.
std::optional<std::size_t> CountItems(RequestTask&, const Json::Array& items) {
  if (items.empty()) return std::nullopt;
  return items.size();
}

TEST(ArrayTaskTest, CompletesOnlyWithAnArrayTheParserAccepts) {
  struct Case {
    std::string answer;
    bool success;
    std::string message;
  };
  const Case cases[] = {
      {"[1, 2, 3]", true, ""},
      {"{}", false, "Bad json result : {}"},
      {"[1,", false, "Bad json result : [1,"},
      {"  ", false, "Blank server answer"},
      {"[]", false, "Null parsing result : []"},
  };
  for (const Case& c : cases) {
    auto task = std::make_shared<ArrayTask<std::size_t>>(HttpMethod::GET, "items", Json(),
                                                         std::vector<CustomHeader>{}, CountItems);
    EXPECT_EQ(task->Complete(Answer(c.answer)), c.success) << c.answer;
    EXPECT_EQ(task->IsDone, c.success) << c.answer;
    EXPECT_EQ(task->Status, 200) << c.answer;
    if (c.success) {
      EXPECT_EQ(task->Result, 3u);
      ASSERT_TRUE(task->Json);
      EXPECT_TRUE(task->Json->IsArray());
    } else {
      ASSERT_TRUE(task->Exception) << c.answer;
      EXPECT_EQ(task->Exception->Message(), c.message);
    }
  }
}

TEST(ArrayTaskTest, AParsersOwnFailureStandsAndAMissingParserFails) {
  auto own = std::make_shared<ArrayTask<int>>(HttpMethod::GET, "items", Json(), std::vector<CustomHeader>{},
                                              [](RequestTask& task, const Json::Array&) {
                                                task.Exception = task.MakeException("no usable item");
                                                return std::optional<int>();
                                              });
  EXPECT_FALSE(own->Complete(Answer("[1]")));
  EXPECT_EQ(own->Exception->Message(), "no usable item");

  auto bare = std::make_shared<ArrayTask<int>>(HttpMethod::GET, "items");
  EXPECT_FALSE(bare->Complete(Answer("[1]")));
  EXPECT_EQ(bare->Exception->Message(), "Null json parser for message : [1]");
}

TEST(RequestTaskTest, ParamsTextListsEachParameterInOrder) {
  struct Case {
    Json params;
    std::string text;
  };
  Json::Object many;
  many.Set("hero", "h-7");
  many.Set("level", 12);
  many.Set("ids", Json(Json::Array{Json(1), Json("two")}));
  many.Set("force", true);
  Json::Object one;
  one.Set("id", "q1");
  const Case cases[] = {
      {Json(), ""},
      {Json::MakeObject(), ""},
      {Json(one), "{ id => q1 }"},
      {Json(many), "{ hero => h-7, level => 12, ids => [ 1, two ], force => True }"},
  };
  for (const Case& c : cases) {
    RequestTask task(HttpMethod::POST, "heroes", c.params);
    EXPECT_EQ(task.ToStringParams(), c.text);
  }
}

}  // namespace
}  // namespace orvik::net
