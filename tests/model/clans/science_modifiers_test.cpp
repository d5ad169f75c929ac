/*
 * Checks the clan science modifiers: the shared default, the reading of single keys, and their
 * place in the session reply. Parse takes a pointer that may be null and hands back a shared
 * read-only object. Input without content yields the one default instance, so comparing pointers
 * is enough to recognise it.
 */
#include "model/clans/science_modifiers.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "model/session/clicker_session_data.h"

namespace orvik::model {
namespace {

using generic::Json;
using generic::ParseJson;

TEST(ScienceModifiers, AnEmptyOrMissingRecordIsTheSharedDefault) {
  Json empty = ParseJson("{}");
  Json list = ParseJson("[1]");
  // These checks compare pointers, not contents: null, an empty object and a list must all give
  // the very same instance.
  EXPECT_EQ(ScienceModifiers::Parse(nullptr), ScienceModifiers::Default());
  EXPECT_EQ(ScienceModifiers::Parse(&empty), ScienceModifiers::Default());
  EXPECT_EQ(ScienceModifiers::Parse(&list), ScienceModifiers::Default());
  EXPECT_EQ(ScienceModifiers::Default()->GoldModifier, 1);
  EXPECT_EQ(ScienceModifiers::Default()->PvpDamageModifier, 1);
}

TEST(ScienceModifiers, ReadsEachKeyKeepingDefaultsForTheRest) {
  // Numbers may arrive as text, and the crit damage is a whole number, so 30.9 becomes 30. An
  // unlock flag of 1 is true, but 2 is not.
  Json dict =
      ParseJson(R"({"mod_dps": "12.5", "mod_crit_damage": 30.9, "unlock_arena": 1, "unlock_royal_hunt": 2,
    "mod_pvph": null, "max_tree_id": 4})");
  std::shared_ptr<const ScienceModifiers> modifiers = ScienceModifiers::Parse(&dict);
  EXPECT_EQ(modifiers->DpsModifier, 12.5);
  EXPECT_EQ(modifiers->CritDamageModifier, 30);
  EXPECT_TRUE(modifiers->ArenaUnlocked);
  EXPECT_FALSE(modifiers->RoyalHuntUnlocked);
  // A null value and an absent key both leave the default of 1.
  EXPECT_EQ(modifiers->PvpHealthModifier, 1);
  EXPECT_EQ(modifiers->BossHpModifier, 1);
  EXPECT_EQ(modifiers->MaxTreeId, 4);
  // Dereferencing compares the contents here, where the checks in the test above compare identity.
  EXPECT_FALSE(*modifiers == *ScienceModifiers::Default());
}

TEST(ScienceModifiers, TheSessionReplyCarriesThem) {
  Json reply = ParseJson(R"({"state": {"data": {}, "created_at": "2024-01-02T03:04:05Z", "heroes": [],
    "base_heroes": [], "items": []}, "pvp_abilities": {}, "offers": [], "science_modifiers": {"mod_gold": 2}})");
  auto session = ClickerSessionData::Parse(reply);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->ScienceModifiers->GoldModifier, 2);
  // Erasing the key must not make the reply unreadable; the session then points to the shared
  // default.
  reply.AsObject().Erase("science_modifiers");
  EXPECT_EQ(ClickerSessionData::Parse(reply)->ScienceModifiers, ScienceModifiers::Default());
}

}  // namespace
}  // namespace orvik::model
