/*
 * Covers the base of the save format: times as whole seconds, the player and clan arena snapshots,
 * the storage that gathers snapshots into one JSON state, and the gold amount. OnlineStorage is
 * driven with a small test snapshot through both directions: AddData followed by GetSerializedData
 * for writing, AddLoadedData followed by FillObjWithData for reading. Serializing is a routine
 * that may be spread over several steps, and its result reaches the caller through a callback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "generic/json/json.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/steps.h"
#include "model/loot/gold_profile.h"
#include "model/save/online_storage.h"
#include "model/save/player_profile_snapshot.h"
#include "model/save/save_time.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::Json;
using generic::ParseJson;

TEST(SaveTime, CountsWholeSecondsFromTheStartPoint) {
  DateTime start = save_time::SaveDatesStartPoint();
  EXPECT_EQ(save_time::SafeSerializeTime(start.AddSeconds(1.5)), 1);
  // Fractions are cut towards zero, so -0.5 gives 0, where rounding down would give -1.
  EXPECT_EQ(save_time::SafeSerializeTime(start.AddSeconds(-0.5)), 0);
  EXPECT_EQ(save_time::SafeSerializeTime(start.AddSeconds(-86400)), -86400);
  EXPECT_EQ(save_time::SafeParseTime(0), start);
  // Counts too large to be a date fall back to the start point instead of overflowing.
  EXPECT_EQ(save_time::SafeParseTime(INT64_MAX), start);
  EXPECT_EQ(save_time::SafeParseTime(INT64_MIN), start);
}

TEST(PlayerProfileSnapshot, RestoresAnEqualState) {
  PlayerProfileSnapshot saved;
  (*saved.RateCounter)["shop"] = 3;
  saved.ProfileValidation = 1LL << 40;
  saved.CreatedAt = DateTime(2020, 5, 6, 7, 8);
  saved.LastSeenNewbieQuest = DateTime(2021, 1, 1, 0, 0);
  saved.OriginalFlag = "DE";
  saved.RandomSeed = -7;
  saved.TutorialStage = 4;
  saved.TotalSecondsPlayed = 99999999999;
  saved.InappPurchasesCount = 2;
  // The extra data brings its own "rnd_sd" of 5 to clash with the RandomSeed of -7.
  saved.AdditionData = ParseJson(R"({"cst_l": [{"id": 1}], "rnd_sd": 5})");
  Json dict = saved.ToDict();
  EXPECT_EQ(dict["rnd_sd"], Json(-7));  // the named key wins over the extra one
  PlayerProfileSnapshot restored;
  restored.FillFromDict(dict);
  EXPECT_EQ(*restored.RateCounter, *saved.RateCounter);
  // Copied by hand, so the comparison does not depend on whether FillFromDict gathers the extra
  // keys.
  restored.AdditionData = saved.AdditionData;
  EXPECT_EQ(restored.ToDict(), dict);
}

TEST(PlayerProfileSnapshot, LeavesOutDefaultsAndReadsThemBack) {
  PlayerProfileSnapshot fresh;
  Json dict = fresh.ToDict();
  EXPECT_FALSE(dict.Contains("rt_cnt"));
  EXPECT_FALSE(dict.Contains("nqt"));
  PlayerProfileSnapshot restored;
  // Each value is of the wrong kind. The two dates have different defaults: the start point for
  // CreatedAt, the minimum value for LastSeenNewbieQuest.
  restored.FillFromDict(ParseJson(R"({"crt": "x", "rnd_sd": null, "rt_cnt": 3})"));
  EXPECT_EQ(restored.LastSeenNewbieQuest, DateTime::MinValue());
  EXPECT_EQ(restored.CreatedAt, save_time::SaveDatesStartPoint());
  EXPECT_EQ(restored.RandomSeed, 0);
  EXPECT_EQ(restored.OriginalFlag, "");
}

TEST(ClanArenaSnapshot, KeepsRoundsAtLeastOne) {
  ClanArenaSnapshot arena;
  EXPECT_EQ(arena.ToDict(), Json::MakeObject());
  // A round of 0 is raised to 1, while the record beside it is read as it is.
  arena.FillFromDict(ParseJson(R"({"round": 0, "rnd_record": 6})"));
  EXPECT_EQ(arena.Round(), 1);
  EXPECT_EQ(arena.RoundRecord(), 6);
  ClanArenaSnapshot back;
  back.FillFromDict(arena.ToDict());
  EXPECT_EQ(back.RoundRecord(), 6);
}

// A snapshot that counts how often it is serialized.
class CountingSnapshot final : public IDataSnapshot {
 public:
  CountingSnapshot(std::string path, int value) : _path(std::move(path)), _value(value) {}
  std::string SavePath() const override { return _path; }
  void FillFromDict(const Json& dict) override {
    // The -1 marks a dictionary without a whole number in "v", which no test stores as a real
    // value.
    _value = dict["v"].IsInteger() ? static_cast<int>(dict["v"].AsInt()) : -1;
  }
  Json ToDict() const override {
    Json dict;
    dict.Set("v", _value);
    return dict;
  }
  int Value() const { return _value; }

 private:
  std::string _path;
  int _value;
};

TEST(OnlineStorage, SerializesOneSnapshotAStepAndCaches) {
  OnlineStorage storage;
  storage.AddData(std::make_shared<CountingSnapshot>("a", 1));
  storage.AddData(std::make_shared<CountingSnapshot>("b", 2));
  // Uses the path "a" again and takes the place of the first snapshot, so two sections remain and
  // "a" holds 3.
  storage.AddData(std::make_shared<CountingSnapshot>("a", 3));
  std::shared_ptr<const Json> first;
  auto routine =
      generic::Routine::Make(storage.GetSerializedData([&](const auto& state) { first = state; }, false));
  // With false one step does not finish the work: the callback has not run and OnSerialization
  // stays set until the routine ends.
  routine->MoveNext();
  EXPECT_FALSE(first);
  EXPECT_TRUE(storage.OnSerialization);
  generic::RoutineExecute::RunToEnd(*routine);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, ParseJson(R"({"a": {"v": 3}, "b": {"v": 2}})"));
  EXPECT_FALSE(storage.OnSerialization);

  std::shared_ptr<const Json> second;
  auto again =
      generic::Routine::Make(storage.GetSerializedData([&](const auto& state) { second = state; }, true));
  again->MoveNext();
  // Comparing shared pointers compares addresses, so this proves that the cached object was handed
  // out and not an equal copy.
  EXPECT_EQ(second, first);

  OnlineStorage empty;
  bool called = false;
  auto none =
      generic::Routine::Make(empty.GetSerializedData([&](const auto& state) { called = !state; }, true));
  none->MoveNext();
  EXPECT_TRUE(called);
}

TEST(OnlineStorage, FillsOnlyFromDictionaries) {
  OnlineStorage storage;
  Json loaded = ParseJson(R"({"a": {"v": 5}, "b": 3})");
  storage.AddLoadedData(&loaded);
  CountingSnapshot a("a", 0), b("b", 9), c("c", 9);
  EXPECT_TRUE(storage.FillObjWithData(a));
  EXPECT_EQ(a.Value(), 5);
  EXPECT_FALSE(storage.FillObjWithData(b));
  EXPECT_FALSE(storage.FillObjWithData(c));
  // Still 9 and not -1, so FillFromDict was not even called for the number stored under "b".
  EXPECT_EQ(b.Value(), 9);
}

TEST(GoldProfile, ClampsAndNeverHoldsNotANumber) {
  GoldProfile gold;
  EXPECT_EQ(gold.Count(-1), generic::Quad::Zero);
  gold.Restore(generic::Quad::NaN, 3);
  EXPECT_EQ(gold.Gold(), generic::Quad::Zero);
  EXPECT_TRUE(gold.CheckChanges());
  gold.Set(3, generic::Quad(-5));
  // The amount -5 is raised to 0, which gold already was, so nothing changed. The earlier
  // CheckChanges must also have cleared its mark.
  EXPECT_FALSE(gold.CheckChanges());
  gold.Set(3, generic::Quad::Parse("1E+20000"));
  EXPECT_EQ(gold.Gold(), GoldProfile::MaxGoldThreshold());
  // Set ignores a value that is not a number and keeps the old amount, whereas Restore turned it
  // into zero.
  gold.Set(3, generic::Quad::NaN);
  EXPECT_EQ(gold.Gold(), GoldProfile::MaxGoldThreshold());
  // Gold answers to the id 3 given to Restore; another id is neither stored nor counted.
  gold.Set(4, generic::Quad(1));
  EXPECT_EQ(gold.Count(4), generic::Quad::Zero);
}

}  // namespace
}  // namespace orvik::model
