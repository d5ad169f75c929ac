/*
 * Feeds JSON text to TotalBundlesData::Parse and checks which entries survive, in what order and
 * with what total size. An unreadable entry is dropped alone, while a bad root gives null instead
 * of a list.
 */
#include "engine/bundles/bundle_list.h"

#include <gtest/gtest.h>

namespace orvik::engine {
namespace {

TEST(TotalBundlesData, ReadsEntriesInOrderAndSkipsUnreadableOnes) {
  // Four entries drop out: one is no object, one lacks its size, "12kb" is not wholly a number and
  // 4294967296 is past 32 bits. A size given as text may have spaces and a plus sign.
  auto list = TotalBundlesData::Parse(R"({
    "clicker_base": {"Item1": "abc", "Item2": 120},
    "as_text": {"Item1": 7, "Item2": " +42 "},
    "null_hash": {"Item1": null, "Item2": "5"},
    "number": 12,
    "no_size": {"Item1": "x"},
    "bad_size": {"Item1": "x", "Item2": "12kb"},
    "big_size": {"Item1": "x", "Item2": 4294967296},
    "ui": {"Item1": "def", "Item2": -3, "Item3": "ignored"}
  })");
  ASSERT_NE(list, nullptr);
  std::vector<std::string> names;
  for (const auto& [name, data] : list->Datas) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"clicker_base", "as_text", "null_hash", "ui"}));
  EXPECT_EQ(list->Get("clicker_base")->Hash, "abc");
  EXPECT_EQ(list->Get("as_text")->Size, 42);
  EXPECT_EQ(list->Get("as_text")->Hash, "7");
  EXPECT_EQ(list->Get("null_hash")->Hash, "");
  EXPECT_EQ(list->Get("ui")->Size, -3);
  EXPECT_EQ(list->Get("missing"), nullptr);
  EXPECT_EQ(list->GetTotalSize(), 120 + 42 + 5 - 3);
}

TEST(TotalBundlesData, NonObjectRootsAndMalformedTextGiveNoList) {
  for (const char* text : {"[1, 2]", "not json", "\"text\"", "{\"a\": "}) {
    EXPECT_EQ(TotalBundlesData::Parse(text), nullptr) << text;
  }
}

TEST(TotalBundlesData, TotalSizeWrapsAsA32BitInteger) {
  auto list =
      TotalBundlesData::Parse(R"({"a": {"Item1": "", "Item2": 2147483647}, "b": {"Item1": "", "Item2": 2}})");
  ASSERT_NE(list, nullptr);
  // 2147483647 + 2 is 2147483649, and taking away 2^32 leaves -2147483647.
  EXPECT_EQ(list->GetTotalSize(), -2147483647);
}

}  // namespace
}  // namespace orvik::engine
