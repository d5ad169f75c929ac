/*
 * Checks how ProfileHelper turns an avatar text or a player into the data a portrait draws from.
 * The fixture joins a helper to a config that knows one icon, a cache that records requests and
 * returns null textures, and a default user profile. An avatar info hands out a function rather
 * than a texture, so the tests read the record both before and after calling that function. The
 * last test builds its own helper, so that it can be destroyed while its avatar infos are still
 * held.
 */
#include "features/accounts/profile_helper.h"

#include <gtest/gtest.h>

#include "config/pvp/pvp_config.h"
#include "framework/events/notifier.h"
#include "model/players/user_profile.h"

namespace orvik::features::accounts {
namespace {

// Nick icons only: "7" is a known icon with an animated avatar.
struct NickIconsOnly final : config::IPVPConfig {
  float EncounterProbability() const override { return 0; }
  const std::string& ObstacleModelID() const override { return text; }
  float StartingDelay() const override { return 0; }
  int32_t MinPVPLevel() const override { return 0; }
  float Timer() const override { return 0; }
  float HPByLevelFactor() const override { return 0; }
  float HPByDamageFactorMin() const override { return 0; }
  float HPByDamageFactorMax() const override { return 0; }
  float HPByDamageFactorBattlesToWin() const override { return 0; }
  int32_t HPByLevelWeight() const override { return 0; }
  int32_t HPByDamageWeight() const override { return 0; }
  float ModifiedCritChance() const override { return 0; }
  float PVPAbilityProcChance() const override { return 0; }
  float PVPAbilityDuration() const override { return 0; }
  float PVPRegenProcValue() const override { return 0; }
  float PVPArmorProcValue() const override { return 0; }
  float PVPDodgeProcValue() const override { return 0; }
  int32_t ArenaHPByLevelWeight() const override { return 0; }
  int32_t ArenaHPByDamageWeight() const override { return 0; }
  int32_t ArenaBaseSettingID() const override { return 0; }
  bool RandomPvpEnabled() const override { return false; }
  const std::map<std::string, std::pair<std::string, int32_t>>& Names() const override { return names; }
  const std::map<std::string, std::vector<std::string>>& Flags() const override { return lists; }
  const std::map<std::string, std::string>& CountryCodesToFlags() const override { return texts; }
  const std::set<std::string>& AllFlags() const override { return set; }
  const std::map<std::string, std::vector<std::string>>& DisabledCountries() const override { return lists; }
  const std::map<std::string, std::map<std::string, int32_t>>& EnabledCountries() const override {
    return weights;
  }
  const std::map<std::string, config::PlayerIconEntry>& NickIcons() const override { return icons; }
  const std::set<config::NickName>& NickNames() const override { return nicks; }
  std::string LocaleToFlag(std::string_view) const override { return {}; }
  std::string LanguageToFlag(std::string_view) const override { return {}; }
  // Any id but "7" gives an empty text, which is what makes "99" an unknown icon in the tests. The
  // flag is ignored, so both variants of "7" resolve to the same name.
  std::string GetIcon(std::string_view id, bool) const override { return id == "7" ? "icon_7" : ""; }
  std::string GetAnimatedAvatar(std::string_view id) const override { return id == "7" ? "knight" : ""; }

  // Most getters above return references, so the empty values they hand out must live as long as
  // the config; a reference to a temporary would dangle. One map may serve several getters of the
  // same type, as lists does for Flags and DisabledCountries.
  std::string text;
  std::map<std::string, std::pair<std::string, int32_t>> names;
  std::map<std::string, std::vector<std::string>> lists;
  std::map<std::string, std::string> texts;
  std::set<std::string> set;
  std::map<std::string, std::map<std::string, int32_t>> weights;
  std::map<std::string, config::PlayerIconEntry> icons;
  std::set<config::NickName> nicks;
};

// Records which pictures were asked for; every texture is none.
struct RecordingAvatars final : model::IUserAvatarsCache {
  std::shared_ptr<platform::Texture> GetPlaceholder(bool big) override {
    asked.push_back(big ? "placeholder big" : "placeholder small");
    return nullptr;
  }
  // The size flag is left out of the record, so a test pins which id was asked for but not how
  // big.
  std::shared_ptr<platform::Texture> GetUserAvatar(const std::string& id, bool) override {
    asked.push_back("user " + id);
    return nullptr;
  }
  // Keeps only the number of ids, "preload 2" for two of them, so the order of the list does not
  // matter to a test.
  void PreloadUserAvatars(const std::vector<std::string>& ids, bool) override {
    asked.push_back("preload " + std::to_string(ids.size()));
  }
  std::vector<std::string> asked;
};

class ProfileHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user.NetworkingNotifier = &networking;
    helper.PVPConfig = &pvp;
    helper.UserProfile = &user;
    helper.AvatarsCache = &avatars;
  }
  // The helper holds plain pointers to these members. Members are destroyed in reverse order, so
  // the helper, declared last, goes before everything it points to.
  NickIconsOnly pvp;
  RecordingAvatars avatars;
  framework::Notifier<model::INetworkingEvent> networking;
  model::UserProfile user;
  ProfileHelper helper;
};

TEST_F(ProfileHelperTest, TheThreeKindsOfAvatar) {
  auto backend = helper.AvatarInfo("xel://abc-123", true);
  EXPECT_TRUE(backend->UseXelAvatar());
  EXPECT_FALSE(backend->UseEmptyAvatar());
  EXPECT_EQ(backend->Icon(), "");
  ASSERT_TRUE(backend->AvatarFunction());
  EXPECT_TRUE(avatars.asked.empty());  // fetched only when drawn
  backend->AvatarFunction()();
  EXPECT_EQ(avatars.asked, (std::vector<std::string>{"user abc-123"}));

  auto icon = helper.AvatarInfo("7", false);
  EXPECT_EQ(icon->Icon(), "icon_7");
  EXPECT_EQ(icon->AnimatedAvatar(), "knight");
  EXPECT_FALSE(icon->AvatarFunction());
  EXPECT_FALSE(icon->UseEmptyAvatar());

  // An unknown id and a blank text end the same way: marked as empty, yet still with a function to
  // call, so a caller need not check for a missing one.
  for (const std::string& empty : {std::string("99"), std::string("  ")}) {
    auto none = helper.AvatarInfo(empty, false);
    EXPECT_TRUE(none->UseEmptyAvatar()) << empty;
    EXPECT_FALSE(none->UseXelAvatar());
    ASSERT_TRUE(none->AvatarFunction());
  }
  // The cast names the player overload. A null player is accepted and draws the placeholder, in
  // the big size because of the true.
  helper.AvatarInfo(static_cast<const model::Player*>(nullptr), true)->AvatarFunction()();
  EXPECT_EQ(avatars.asked.back(), "placeholder big");
}

TEST_F(ProfileHelperTest, ManyAvatarsPreloadSmallListsOnce) {
  auto infos = helper.AvatarInfos({"xel://a", "", "7", "xel://a", "xel://b"}, true, true);
  EXPECT_EQ(infos.size(), 4U);  // the empty text, "xel://a", "7" and "xel://b"
  EXPECT_TRUE(infos.at("")->UseXelAvatar());
  EXPECT_EQ(avatars.asked, (std::vector<std::string>{"preload 2"}));

  std::vector<std::string> many;
  for (int i = 0; i < 87; ++i) many.push_back("xel://" + std::to_string(i));
  // The record still holds "preload 2" from the first call and has to be emptied before the next
  // check.
  avatars.asked.clear();
  // The 87 ids give 88 entries: one each, plus one the caller did not list. With the last flag
  // false the cache is asked for nothing.
  EXPECT_EQ(helper.AvatarInfos(many, true, false).size(), 88U);
  EXPECT_TRUE(avatars.asked.empty());
  EXPECT_EQ(helper.AvatarInfos({" "}, true, false).size(), 1U);
}

TEST_F(ProfileHelperTest, TheOwnPlayerWithoutAnother) {
  model::Player other;
  other.ID = "p1";
  other.Name = "Grim";
  other.Avatar = "7";
  other.Location = "FR";
  // A given player's own fields are used: Location becomes BindFlag, and the avatar text "7" is
  // resolved through the config to "icon_7". A null player falls back to the profile's current
  // player, as the last check shows.
  model::PlayerInfo info = helper.PlayerProfileInfo(&other, false);
  EXPECT_EQ(info.ID, "p1");
  EXPECT_EQ(info.Nickname, "Grim");
  EXPECT_EQ(info.BindFlag, "FR");
  EXPECT_EQ(info.Avatar->Icon(), "icon_7");
  EXPECT_EQ(helper.PlayerProfileInfo(nullptr, false).ID, user.CurrentPlayer().ID);
}

TEST_F(ProfileHelperTest, APortraitThatOutlivesTheHelperDrawsNothing) {
  auto owned = std::make_unique<ProfileHelper>();
  owned->PVPConfig = &pvp;
  owned->UserProfile = &user;
  owned->AvatarsCache = &avatars;
  auto backend = owned->AvatarInfo("xel://abc", false);
  auto empty = owned->AvatarInfo("", false);
  owned.reset();
  // A null result alone would prove little, because the recording cache returns null as well. The
  // empty record checked below shows that neither function reached the cache once the helper was
  // gone.
  EXPECT_EQ(backend->AvatarFunction()(), nullptr);
  EXPECT_EQ(empty->AvatarFunction()(), nullptr);
  EXPECT_TRUE(avatars.asked.empty());
}

}  // namespace
}  // namespace orvik::features::accounts
