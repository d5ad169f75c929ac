/*
 * Reads two small session records from JSON: the account's permission flags and the running
 * abilities. The flags are packed as bits in one number, with a second key that affects one of
 * them, and unreadable input leaves the defaults. The abilities go into a map keyed by type, and
 * incomplete entries are left out.
 */
#include <gtest/gtest.h>

#include "model/abilities/abilities.h"
#include "model/players/player_records.h"

namespace orvik::model {
namespace {

using generic::ParseJson;

TEST(PlayerAccountData, ClearsOrSetsEachFlagByItsBitOfTheMask) {
  struct Case {
    const char* reply;
    PlayerAccountData expected;
  };
  // Starts from a default account, so a row names just the flags that differ from the defaults.
  auto with = [](auto change) {
    PlayerAccountData account;
    change(account);
    return account;
  };
  // Some bits clear a permission and others set a restriction. 1536 is 512 + 1024 and takes away
  // the name and icon changes; 416 is 32 + 128 + 256 and sets three restrictions. Bits 1 and 8
  // both switch the market off. "mhid" alone does nothing: hiding the market also needs bit 4.
  const Case cases[] = {
      {R"({"trump": 3})", with([](auto& a) { a.CanSendLoot = false, a.MarketPlaceEnabled = false; })},
      {R"({"trump": 8})", with([](auto& a) { a.MarketPlaceEnabled = false; })},
      {R"({"trump": 2})", with([](auto& a) { a.CanSendLoot = false; })},
      {R"({"trump": 64})", with([](auto& a) { a.CampUsingAllowed = false; })},
      {R"({"trump": 1536})", with([](auto& a) { a.CanChangeName = false, a.CanChangeIcon = false; })},
      {R"({"trump": 416})",
       with([](auto& a) { a.BossSharingDisabled = true, a.SendSquadsDisabled = true, a.ShopLocked = true; })},
      {R"({"trump": 0, "mhid": 1})", PlayerAccountData()},
      {R"({"trump": 4, "mhid": 1})", with([](auto& a) { a.MarketPlaceHidden = true; })},
      {R"({"trump": "x", "mhid": 1})", PlayerAccountData()},
      {R"({"trump": 18446744073709551615})", with([](auto& a) {
         a = PlayerAccountData{false, false, true, false, true, true, false, false, false};
       })},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerAccountData::Parse(ParseJson(c.reply)), c.expected) << c.reply;
}

TEST(AbilitiesSnapshot, KeepsOnlyEntriesWithAnIdAndBothTimes) {
  AbilitiesSnapshot snapshot = AbilitiesSnapshot::Parse(ParseJson(R"({"clicker_abilities": [
    {"config_id": 2, "created_at": "2024-01-01T00:00:00Z", "expires_at": "2024-01-01T01:00:00Z"},
    {"config_id": 3, "created_at": "2024-01-01T00:00:00Z"}, {"config_id": 0, "created_at": "2024-01-01T00:00:00Z",
    "expires_at": "2024-01-01T01:00:00Z"}, 5]})"));
  // One of four entries survives: the others lack an expiry, have config id 0, or are no object.
  ASSERT_EQ(snapshot.Data().size(), 1u);
  EXPECT_EQ(snapshot.Data().at(config::AbilityType::DPSIncrease).second, generic::DateTime(2024, 1, 1, 1, 0));
  EXPECT_TRUE(AbilitiesSnapshot::Parse(ParseJson("{}")).Data().empty());
}

}  // namespace
}  // namespace orvik::model
