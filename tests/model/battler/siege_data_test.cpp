// The siege records: the masked boss read back, the list's order and merging by time, attack
// records, and the refill that restores one attack at a time.
#include "model/battler/siege_data.h"

#include <gtest/gtest.h>

#include "model/formulas/siege_config_mask.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

// Base time of the tests; other times are written as a distance from it, so which stamp is newer
// can be read off the line.
const DateTime kTen(2026, 5, 17, 10, 0);

// Builds a siege as the server sends it, with hp as the mark that tells two copies of one siege
// apart.
Json SiegeJson(const std::string& id, const DateTime& ends, const DateTime& updated, std::int64_t hp = 100) {
  const DateTime created(2026, 5, 16, 8, 37, 12);
  Json siege = Json::MakeObject();
  siege.Set("id", id);
  // The boss id 7 is masked with the same two times that are written below. If "updated_at"
  // differed from the time used here, the reader would unmask another id.
  siege.Set("boss_config_id", siege_mask::Mask(7, created, updated));
  siege.Set("created_at", created.ToString());
  siege.Set("updated_at", updated.ToString());
  siege.Set("expires_at", ends.ToString());
  siege.Set("current_hp", hp);
  return siege;
}

// Parse takes a pointer, and a temporary passed in here lives until the caller's full expression
// ends, which covers the call.
SiegeBase One(const Json& dict) { return SiegeBaseData::Parse(&dict); }

// Joins id and hit points, as in "a@50", so one comparison shows the order and which copy of a
// siege was kept.
std::vector<std::string> Ids(const SiegeBaseDatas& sieges) {
  std::vector<std::string> ids;
  for (const SiegeBase& siege : sieges) ids.push_back(siege->Id + "@" + std::to_string(siege->CurrentHp));
  return ids;
}

TEST(SiegeDataTest, ASummaryUnmasksItsBossAndTheListSortsByEndThenId) {
  Json list = Json::MakeArray();
  // Pushed in the wrong order on purpose of the sort: "b0" and "a1" end at the same time, so the
  // id decides, while "z" ends an hour earlier and comes first. The extra 41 seconds give this
  // siege a different mask from the others.
  list.Push(SiegeJson("b0", kTen, kTen + TimeSpan::FromSeconds(41)));
  list.Push(SiegeJson("a1", kTen, kTen));
  list.Push(SiegeJson("z", kTen - TimeSpan::FromHours(1), kTen));
  // An entry that is no object is skipped, and the three sieges around it are kept.
  list.Push(Json("not a siege"));
  const SiegeBaseDatas sieges = SiegeBaseDatas::Parse(&list, kTen);
  EXPECT_EQ(Ids(sieges), (std::vector<std::string>{"z@100", "a1@100", "b0@100"}));
  for (const SiegeBase& siege : sieges) EXPECT_EQ(siege->ConfigId, 7) << siege->Id;
  // A null list parses to an empty one.
  EXPECT_EQ(SiegeBaseDatas::Parse(nullptr, kTen).Count(), 0u);
}

TEST(SiegeDataTest, MergingKeepsTheNewerOfEachSiegeAndOfTheList) {
  SiegeBaseDatas held;
  // An unknown id is simply added, whatever its stamp.
  held.Merge(One(SiegeJson("a", kTen, kTen, 50)));
  // The same or an older time stamp leaves the held copy.
  held.Merge(One(SiegeJson("a", kTen, kTen, 40)));
  held.Merge(One(SiegeJson("a", kTen, kTen - TimeSpan::FromMinutes(1), 30)));
  EXPECT_EQ(Ids(held), (std::vector<std::string>{"a@50"}));
  held.Merge(One(SiegeJson("a", kTen, kTen + TimeSpan::FromMinutes(1), 20)));
  EXPECT_EQ(Ids(held), (std::vector<std::string>{"a@20"}));

  // A list stamped 10:00 merged into one stamped 10:05: held sieges stay, new ids come in, and a held
  // siege with an older stamp of its own is replaced.
  held.TimeStamp = kTen + TimeSpan::FromMinutes(5);
  Json older = Json::MakeArray();
  older.Push(SiegeJson("a", kTen, kTen, 99));
  older.Push(SiegeJson("b", kTen + TimeSpan::FromHours(1), kTen, 10));
  older.Push(SiegeJson("c", kTen - TimeSpan::FromHours(1), kTen + TimeSpan::FromMinutes(9), 5));
  held.Merge(SiegeBaseDatas::Parse(&older, kTen));
  // The result is sorted by end time: "c" at 9:00, "a" at 10:00, "b" at 11:00. The held "a" was
  // updated at 10:01 and the incoming one at 10:00, so 20 stays and 99 is dropped.
  EXPECT_EQ(Ids(held), (std::vector<std::string>{"c@5", "a@20", "b@10"}));
  // The list keeps the later of the two stamps, even though it took in sieges from the older list.
  EXPECT_EQ(held.TimeStamp, kTen + TimeSpan::FromMinutes(5));
  held.Delete("a");
  EXPECT_EQ(Ids(held), (std::vector<std::string>{"c@5", "b@10"}));
  held.Clear();
  EXPECT_EQ(held.Count(), 0u);
  // Clear resets the stamp along with the sieges; otherwise an empty list would still carry the
  // time of data it no longer holds.
  EXPECT_EQ(held.TimeStamp, DateTime::MinValue());
}

TEST(SiegeDataTest, AnAttackReplyNeedsItsSiegeAndIsNamedByTheClockWithoutAnId) {
  Json result = Json::MakeObject();
  result.Set("damage_dealt", 250);
  // Damage without a siege is not enough for a record, and the answer is null.
  EXPECT_EQ(SiegeAttackData::ParseValidation(&result, kTen), nullptr);
  Json scores = Json::MakeArray();
  Json row = Json::MakeObject();
  row.Set("user_id", "p1");
  row.Set("rank", 1);
  row.Set("points", 250);
  scores.Push(row);
  Json siege = SiegeJson("s", kTen, kTen);
  siege.Set("scores", scores);
  result.Set("siege", siege);
  const auto attack = SiegeAttackData::ParseValidation(&result, kTen);
  ASSERT_NE(attack, nullptr);
  // The reply carried no id, so the text of the time passed in takes its place.
  EXPECT_EQ(attack->Id, kTen.ToString());
  EXPECT_EQ(attack->Damage, 250);
  // The boss comes from the enclosed siege, where it was masked, and not from a field of the reply
  // itself.
  EXPECT_EQ(attack->BossConfigId, 7);
  ASSERT_EQ(attack->SiegeData->Players.size(), 1u);
  EXPECT_EQ(attack->SiegeData->Players[0].Score, 250);
  // Battle data and deck are optional: the reply had neither, and the record is still valid.
  EXPECT_EQ(attack->BattleData, nullptr);
  EXPECT_FALSE(attack->Deck);
  // A replay's boss comes unmasked.
  Json replay = Json::MakeObject();
  replay.Set("boss_config_id", 3);
  replay.Set("id", "x");
  EXPECT_EQ(SiegeAttackData::Parse(&replay)->BossConfigId, 3);
}

TEST(SiegeDataTest, TheRefillRestoresOneAttackACallCountingTheNextFromNow) {
  struct Case {
    std::int32_t attacks;
    DateTime restore;
    DateTime now;
    std::int32_t attacksAfter;
    DateTime restoreAfter;
  };
  const DateTime nine(2026, 5, 17, 9, 0);
  const DateTime half(2026, 5, 17, 11, 30);
  for (const Case& c : std::vector<Case>{
           {1, nine, half, 2, half + TimeSpan::FromHours(1)},
           {2, nine, half, 3, DateTime::MinValue()},
           {1, half, nine, 1, half},                                 // not yet
           {3, nine, half, 3, nine},                                 // full
           {0, DateTime::MinValue(), half, 0, DateTime::MinValue()}  // nothing pending
       }) {
    SiegeRefillData refill(c.attacks, c.restore, nine);
    refill.Update(c.now, 3);
    EXPECT_EQ(refill.Attacks, c.attacksAfter) << c.attacks;
    EXPECT_EQ(refill.RestoreTime, c.restoreAfter) << c.attacks;
  }
  // Without a record: the maximum, stamped a minute after the smallest time so any server record wins.
  SiegeRefillData none = SiegeRefillData::Parse(nullptr, 3);
  EXPECT_EQ(none, SiegeRefillData(3, DateTime::MinValue(), DateTime::MinValue() + TimeSpan::FromMinutes(1)));
  Json server = Json::MakeObject();
  server.Set("attacks_left", 1);
  server.Set("updated_at", DateTime::MinValue().ToString());
  // The server's stamp is MinValue itself, one minute older than the default's, so its single
  // attack is ignored. Only the stamp changes before the second merge, which then takes effect.
  none.Merge(SiegeRefillData::Parse(&server, 3));
  EXPECT_EQ(none.Attacks, 3);  // older than the default's stamp
  server.Set("updated_at", kTen.ToString());
  none.Merge(SiegeRefillData::Parse(&server, 3));
  EXPECT_EQ(none.Attacks, 1);
}

}  // namespace
}  // namespace orvik::model
