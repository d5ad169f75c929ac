// The profile editor's rules against small stand-ins: what it offers, what a rename costs and how the
// answer lands in the user profile.
#include "features/accounts/profile_editor/login_or_edit_profile_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "../../../config/fixtures/fixture_tables.h"
#include "../../loot/loot_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/pvp/pvp_config.h"
#include "engine/language/language_utils.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "generic/random/random.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/players/avatar.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "platform/image/image.h"
#include "platform/render/texture.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::accounts {
namespace {

// Drives the real profile editor controller through fakes that keep their state in plain public
// fields, so a test can set a balance or a table and read back the effect. Open starts a flow
// through the controller, the popup fake keeps the arguments it was handed, and the test then
// plays the player by calling the callbacks inside them. The outcome is read from the user
// profile, the bottle count, the input lock and the count of close calls. One flow has to be
// answered or cancelled before the next is opened.
constexpr const char* Acc = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
const std::string Xel = std::string("xel://") + Acc;

// Nick icons "1" (moth) and "2" (skull) are offered, "3" is hidden; two nicknames, one for English.
struct Config final : config::IPVPConfig {
  // NickIcons are keyed by id while the popup deals in sprite names, so "2" and "avatar_skull" are
  // the same picture seen from two sides. The last field hides an icon from the offer. The flags
  // go into a sorted set, so they come out as DEU, FRA, GBR whatever order is written here.
  Config() {
    icons["1"] = {"1", "avatar_moth", "", false};
    icons["2"] = {"2", "avatar_skull", "", false};
    icons["3"] = {"3", "avatar_lantern", "", true};
    nicks = {{"Gloomwalker", "English", "2"}, {"Nachtwandler", "German", ""}};
    set = {"DEU", "GBR", "FRA"};
  }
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
  // Just the fixture's device locale maps to a real flag; another locale gives "WOR", so a wrong
  // locale reaching this call shows up in the tests.
  std::string LocaleToFlag(std::string_view locale) const override {
    return locale == "en_GB" ? "GBR" : "WOR";
  }
  std::string LanguageToFlag(std::string_view) const override { return {}; }
  // An id that is not in the table gives an empty sprite name, which is how "99" looks in the
  // unknown icon test.
  std::string GetIcon(std::string_view id, bool) const override {
    auto found = icons.find(std::string(id));
    return found == icons.end() ? "" : found->second.Icon;
  }
  std::string GetAnimatedAvatar(std::string_view) const override { return {}; }

  // The getters above return references, so even the empty answers need members that live as long
  // as the config.
  std::string text;
  std::map<std::string, std::pair<std::string, int32_t>> names;
  std::map<std::string, std::vector<std::string>> lists;
  std::map<std::string, std::string> texts;
  std::set<std::string> set;
  std::map<std::string, std::map<std::string, int32_t>> weights;
  std::map<std::string, config::PlayerIconEntry> icons;
  std::set<config::NickName> nicks;
};

struct Interaction final : model::IGameplayController {
  bool IsBossLevel() const override { return false; }
  model::GameMode CurrentMode() const override { return model::GameMode::Clicker; }
  // Input is on while nobody holds it off. Two owners that each switched it off must each switch
  // it on again before this turns true.
  bool Enabled() const override { return owners.empty(); }
  bool Scrolling() const override { return false; }
  void SetScrolling(bool) override {}
  // An owner is listed at most once, so switching off twice and on once leaves it released.
  // Switching on for an owner that holds nothing changes nothing.
  void ToggleInteraction(bool enable, const void* owner) override {
    if (enable) {
      std::erase(owners, owner);
    } else if (std::find(owners.begin(), owners.end(), owner) == owners.end()) {
      owners.push_back(owner);
    }
  }
  void ResetInteraction() override { owners.clear(); }
  void OnGamePaused(bool) override {}
  void SwitchToClicker(bool) override {}
  void SwitchToPVP(model::PVPReason) override {}
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t, bool) override {}
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {}
  void SwitchToArena(std::int32_t) override {}
  void SwitchToRatingBoss(std::int32_t) override {}
  void SurrenderCurrentFight() override {}
  std::vector<const void*> owners;
};

// Stands in for the bottle purse and its shop offer. When the balance is short, the call counts an
// offer and stores what would happen after a purchase in retry, so a test can raise held and run
// it later.
struct Bottles final : model::IMagicBottlesHelper {
  void SpendBottlesOrShowPopup(std::int64_t price, std::function<void()> onSuccess) override {
    if (TryToSpendMagicBottles(price)) {
      onSuccess();
    } else {
      // The balance is read again when retry runs, not when the offer is made. The callback is
      // captured by value because the caller's copy is gone by then.
      ++offers, retry = [this, price, onSuccess] {
        if (TryToSpendMagicBottles(price)) onSuccess();
      };
    }
  }
  // Unlike the spending call above, this one leaves the balance alone both now and in its retry;
  // paying is left to the callback.
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) override {
    if (held >= price) {
      onEnough();
    } else {
      ++offers, retry = [this, price, onEnough] {
        if (held >= price) onEnough();
      };
    }
  }
  // A balance equal to the price is enough. A short one is refused whole, with held unchanged.
  bool TryToSpendMagicBottles(std::int64_t price) override {
    if (held < price) return false;
    held -= price;
    return true;
  }
  std::int64_t held = 0;
  int offers = 0;
  std::function<void()> retry;
};

// Shows nothing: it keeps the arguments of each enqueued popup so the test can answer in the
// player's place.
struct Popups final : ui::IPopupManager {
  bool AnyPopupVisible() const override { return false; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()>,
               bool) override {
    EXPECT_EQ(type, std::type_index(typeid(LoginOrEditProfilePopup)));
    // The cast gives null if the arguments are of another type. The shared pointer kept here lets
    // a test use the arguments after the controller has let go of them.
    shown.push_back(std::dynamic_pointer_cast<LoginOrEditProfilePopupArgs>(args));
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  std::vector<std::shared_ptr<LoginOrEditProfilePopupArgs>> shown;
};

class ProfileEditorTest : public ::testing::Test {
 protected:
  ProfileEditorTest() {
    editor.GameplayController = &interaction;
    editor.UserProfile = &profile;
    editor.PlayerProfile = &player;
    editor.PVPConfig = &config;
    editor.PopupManager = &popups;
    editor.MagicBottlesHelper = &bottles;
    editor.LootController = &held;
    editor.LootConfig = &loot;
    // Bottles are also a loot item, and 10 is its id here; the take-back test looks for the refund
    // under held.held[10].
    loot.bottleId = 10;
    editor.AccountId = [] { return std::string(Acc); };
    editor.AccountAvatarUrl = [this] { return avatarUrl; };
    // With no picture set, the caller gets its own placeholder back. The counter lets a test prove
    // that the picture was not requested at all.
    editor.AccountPicture = [this](const std::shared_ptr<platform::Texture>& placeholder) {
      ++pictureAsked;
      return picture ? picture : placeholder;
    };
    editor.Language = [] { return std::string("english"); };
    editor.DeviceLocale = [] { return std::string("en_GB"); };
    // A draw that gives index 0 makes the default predictable: the first nickname in set order is
    // Gloomwalker. Tests of the real draw set Pick to null.
    editor.Pick = [](std::size_t) { return std::size_t{0}; };
    // The starting profile is complete, so no default is needed unless a test blanks a field.
    profile.SetNickname("Mordra");
    profile.SetPlayerIcon("1");
    profile.SetPlayerLocation("DEU");
  }
  // Opens the editor and returns what the popup was given.
  LoginOrEditProfilePopupArgs& Open(bool create = false) {
    // The count starts anew with each flow, so closed == 1 means once since the latest Open, not
    // once in the whole test.
    closed = 0;
    auto onClosed = [this] { ++closed; };
    if (create) {
      editor.ShowCreateProfile(onClosed);
    } else {
      editor.ShowEditProfile(onClosed);
    }
    // The reference points into an object owned by popups.shown, so it stays valid when a later
    // Open makes the vector grow.
    return *popups.shown.back();
  }

  Config config;
  Interaction interaction;
  model::UserProfile profile;
  model::PlayerProfile player;
  Popups popups;
  Bottles bottles;
  loot::testing::HeldLoot held;
  loot::testing::FewChests loot;
  // Declared after the fakes it points to, so it is destroyed before them.
  LoginOrEditProfileController editor;
  std::string avatarUrl;
  std::shared_ptr<platform::Texture> picture;
  int pictureAsked = 0;
  int closed = 0;
};

// Two counted renames put the price at 500, where the paid rename test sees 250 after one. The
// lock on the input has to last from opening until the cancel.
TEST_F(ProfileEditorTest, EditModeOffersTheProfileAndItsPriceWithInputOffUntilTheFlowEnds) {
  profile.Data().NameChangesCount = 2;
  LoginOrEditProfilePopupArgs& args = Open();
  EXPECT_FALSE(args.CreateMode);
  EXPECT_EQ(args.Name, "Mordra");
  EXPECT_EQ(args.Icon, "avatar_moth");
  EXPECT_EQ(args.Flag, "DEU");
  EXPECT_EQ(args.NameChangeCost, 500);
  EXPECT_EQ(args.Icons, (std::vector<std::string>{"avatar_moth", "avatar_skull"})) << "hidden icons stay out";
  EXPECT_EQ(args.Flags, (std::vector<std::string>{"DEU", "FRA", "GBR"}));
  EXPECT_EQ(args.AccId, Acc);
  EXPECT_EQ(args.AvatarTexture, nullptr) << "an account without a picture offers none";
  // This comes from the device locale, en_GB to GBR, and not from the DEU stored in the profile.
  EXPECT_EQ(player.OriginalLocation, "GBR");
  EXPECT_FALSE(interaction.Enabled());

  args.OnCancelClicked();
  EXPECT_TRUE(interaction.Enabled());
  EXPECT_EQ(closed, 1);
  // A second click on the same arguments must not reach a flow that has already ended.
  args.OnCancelClicked();
  EXPECT_EQ(closed, 1) << "the close action runs once";
  EXPECT_EQ(profile.Nickname(), "Mordra");
}

// A nickname of one space counts as blank. The draw takes Gloomwalker, its third field names icon
// "2", and that id gives the sprite avatar_skull; the flag follows the device locale.
TEST_F(ProfileEditorTest, ABlankProfileTakesTheDefaultsOfItsLanguageAndTheDevice) {
  profile.SetNickname(" ");
  profile.SetPlayerIcon("");
  profile.SetPlayerLocation("");
  LoginOrEditProfilePopupArgs& args = Open(true);
  EXPECT_TRUE(args.CreateMode);
  EXPECT_TRUE(interaction.Enabled()) << "create mode leaves the input alone";
  EXPECT_EQ(args.NameChangeCost, 0);
  EXPECT_EQ(args.Name, "Gloomwalker");
  // The defaults are written into the profile on opening, before the player has answered anything.
  EXPECT_EQ(profile.Nickname(), "Gloomwalker");
  EXPECT_EQ(profile.PlayerIcon(), "2") << "the nickname's own icon";
  EXPECT_EQ(args.Icon, "avatar_skull");
  EXPECT_EQ(profile.PlayerLocation(), "GBR");

  // With both tables empty there is still a name to offer, while the icon id stays empty.
  config.nicks.clear();
  config.icons.clear();
  EXPECT_EQ(editor.GenerateDefault().Name, LoginOrEditProfileController::FallbackNickname);
  EXPECT_EQ(editor.GenerateDefault().IconId, "");
}

// A nickname without an icon of its own takes an avatar drawn from the account's id: the same player is
// offered the same one in every launch, whatever the shared generator holds, and players differ.
TEST_F(ProfileEditorTest, TheDefaultAvatarIsThePlayersOwnInEveryLaunch) {
  // Without the fixed draw the controller falls back on its own, which is what this test is about.
  editor.Pick = nullptr;
  config.nicks = {{"Wanderer", "", ""}};
  for (const char* id : {"4", "5", "6", "7", "8", "9"})
    config.icons[id] = {id, std::string("hero_") + id, "", false};
  // A launch is simulated by reseeding the shared generator. If the avatar were drawn from that
  // generator, a different seed could change it for the same account.
  auto defaultFor = [&](std::string account, std::uint64_t launch) {
    generic::random_utils::SetSeed(launch);
    editor.AccountId = [account] { return account; };
    return editor.GenerateDefault();
  };
  const ProfileDefaults first = defaultFor(Acc, 1);
  EXPECT_EQ(first.Name, "Wanderer");
  for (std::uint64_t launch = 2; launch <= 6; ++launch) {
    const ProfileDefaults again = defaultFor(Acc, launch);
    EXPECT_EQ(again.IconId, first.IconId) << "launch " << launch;
    EXPECT_EQ(again.IconSprite, first.IconSprite) << "launch " << launch;
  }
  // The ids differ just in their last two characters, 10 to 33, so the draw has to spread even
  // near-identical accounts. Eight icons are on offer, 1, 2 and 4 to 9, as 3 is hidden.
  std::set<std::string> worn;
  for (int player = 0; player < 24; ++player)
    worn.insert(defaultFor("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1" + std::to_string(10 + player), 1).IconId);
  EXPECT_GE(worn.size(), 4U) << "the players' avatars are spread over the icons";
  // The generator is shared by the whole process, so it is left on a fixed seed rather than on the
  // last launch number.
  generic::random_utils::SetSeed(7);
}

// The shipped default names are offered in the language the game runs in, as its settings name it, each
// with its own avatar; a name for every language stands beside them.
TEST_F(ProfileEditorTest, TheShippedNamesOfTheGamesLanguageAreOffered) {
  // The names, flags, countries and constants tables get a header and no rows; the nick icons and
  // nicknames come from the shipped files, so this test depends on their content.
  config::PVPConfig shipped;
  config::testing::ConfigurePass(
      shipped,
      config::testing::FixtureTables()
          .Add(config::tables::PVPNamesConfigTable, "name;group;level\n")
          .Add(config::tables::PVPFlagsConfigTable, "group;flags;countrycodes\n")
          .Add(config::tables::PVPCountriesConfigTable, "country;disabled;enabled\n")
          .Add(config::tables::ConstantsConfigTable, "key;value\n")
          .AddFile(config::tables::NickIconsConfigTable, "../../../content/tables/datatable.datatable4.csv")
          .AddFile(config::tables::NickNamesConfigTable, "../../../content/tables/datatable.datatable3.csv"));
  // The editor already points at the fake config, so the shipped tables are copied into it.
  config.nicks = shipped.NickNames();
  config.icons = shipped.NickIcons();
  // An empty language means the name is for every language. A misspelt one would keep its name
  // from being offered without any error, so each is checked against the known ones.
  for (const config::NickName& nick : config.nicks) {
    const std::string& language = std::get<1>(nick);
    EXPECT_TRUE(language.empty() || engine::LanguageUtils::IsKnownLanguage(language))
        << std::get<0>(nick) << " is offered in '" << language << "', which the game never runs in";
  }
  editor.Language = [] { return std::string(engine::LanguageUtils::English); };
  editor.Pick = nullptr;
  std::map<std::string, std::set<std::string>> offered;  // name: the avatars it came with
  std::map<std::string, int> worn;                       // avatar: how many newcomers wear it
  // Each round is another newcomer, with an account id ending in 100 to 159. Names and avatars are
  // tallied together to show that they vary apart from each other.
  for (int player = 0; player < 60; ++player) {
    editor.AccountId = [player] {
      return "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e" + std::to_string(100 + player);
    };
    const ProfileDefaults defaults = editor.GenerateDefault();
    offered[defaults.Name].insert(defaults.IconId);
    ++worn[defaults.IconId];
  }
  EXPECT_EQ(offered.size(), 3U) << "Delver, Lampbearer and Wanderer";
  // No name brings one avatar with it: newcomers drawn one name would else all wear one face.
  for (const auto& [name, avatars] : offered)
    EXPECT_GE(avatars.size(), 3U) << name << " takes an avatar drawn";
  // A quarter of 60 newcomers is 15, the most that one avatar may take.
  for (const auto& [icon, players] : worn)
    EXPECT_LE(players, 15) << icon << " is worn by a quarter of newcomers";
}

// Icon "99" is in no table, so opening the editor has to replace it. The account picture comes
// first and the default icon is the fallback.
TEST_F(ProfileEditorTest, AnUnknownIconIsReplacedByTheAccountPictureWhenThereIsOne) {
  profile.SetPlayerIcon("99");
  avatarUrl = "https://pictures.example/me.png";
  picture = std::shared_ptr<platform::Texture>(platform::Texture::FromImage(platform::Image(4, 4)).release());
  LoginOrEditProfilePopupArgs& args = Open();
  EXPECT_EQ(profile.PlayerIcon(), Xel);
  EXPECT_EQ(args.Icon, Xel);
  EXPECT_EQ(args.AvatarTexture, picture);
  args.OnCancelClicked();

  // The texture in picture stays set; clearing the address alone is enough for the account to
  // count as having no picture. The icon is set to "99" again because the first opening has
  // overwritten it.
  avatarUrl.clear();
  profile.SetPlayerIcon("99");
  LoginOrEditProfilePopupArgs& plain = Open();
  EXPECT_EQ(profile.PlayerIcon(), "2") << "without a picture: the default icon";
  EXPECT_EQ(plain.Icon, "avatar_skull");
  EXPECT_EQ(pictureAsked, 1) << "the picture is kept between flows";
}

// The scene's placeholders, as the game's avatar cache serves them.
struct Placeholders final : model::IUserAvatarsCache {
  // The small size gives null, so asking for the wrong one fails the comparison with portrait.
  std::shared_ptr<platform::Texture> GetPlaceholder(bool big) override { return big ? portrait : nullptr; }
  std::shared_ptr<platform::Texture> GetUserAvatar(const std::string&, bool) override { return nullptr; }
  void PreloadUserAvatars(const std::vector<std::string>&, bool) override {}
  std::shared_ptr<platform::Texture> portrait =
      std::shared_ptr<platform::Texture>(platform::Texture::FromImage(platform::Image(8, 8)).release());
};

// The account has an address, but its file name marks it as the backend's stub. The popup must
// then get the big placeholder from the avatar cache, without a request for the account's picture.
TEST_F(ProfileEditorTest, AnAccountWithTheBackendsStubPictureShowsTheScenesBigPlaceholder) {
  Placeholders placeholders;
  editor.AvatarsCache = &placeholders;
  profile.SetPlayerIcon(Xel);
  avatarUrl = "https://pictures.example/small_stub_128x96.png";
  LoginOrEditProfilePopupArgs& args = Open();
  EXPECT_EQ(args.AvatarTexture, placeholders.portrait) << "the drawn portrait, not the SDK's silhouette";
  EXPECT_EQ(pictureAsked, 0) << "the stub is not asked for";
  args.OnCancelClicked();
}

// The popup answers with sprite names, while the profile stores ids: avatar_skull must arrive as
// "2". Three flows run on one profile, so the rename count carries over from one to the next.
TEST_F(ProfileEditorTest, TheAnswerStoresTheIconIdAndTheFlagWithoutCloneAndCountsOnlyRealRenames) {
  // A free rename counts; the avatar and flag go in as an id and a clean flag.
  Open().OnResultClicked(false, "Vesper", "avatar_skull", "FRA(Clone)", 0);
  EXPECT_EQ(profile.Nickname(), "Vesper");
  EXPECT_EQ(profile.PlayerIcon(), "2");
  EXPECT_EQ(profile.PlayerLocation(), "FRA");
  EXPECT_EQ(profile.Data().NameChangesCount, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(interaction.Enabled());

  // The same name with a price shown is free and counts nothing; the account picture stays as it is.
  Open().OnResultClicked(false, "Vesper", Xel, "DEU", 250);
  EXPECT_EQ(profile.PlayerIcon(), Xel);
  EXPECT_EQ(profile.Data().NameChangesCount, 1);
  // The purse is empty, so an attempt to charge the 250 would have ended in an offer.
  EXPECT_EQ(bottles.offers, 0);

  // Create mode never pays nor counts.
  Open(true).OnResultClicked(true, "Ashen", "avatar_moth", "DEU", 750);
  // The 750 cannot be paid from an empty purse, yet the name is stored, so the price was not
  // looked at.
  EXPECT_EQ(profile.Nickname(), "Ashen");
  EXPECT_EQ(profile.Data().NameChangesCount, 1);
}

// After one rename the price is 250, and 300 bottles leave 50. That rename raises the price to
// 500, which 50 cannot cover, so the second flow ends as a cancel.
TEST_F(ProfileEditorTest, APaidRenameSpendsTheBottlesOrEndsAsACancelWhenTheyAreShort) {
  profile.Data().NameChangesCount = 1;
  bottles.held = 300;
  LoginOrEditProfilePopupArgs& paid = Open();
  paid.OnResultClicked(false, "Vesper", "avatar_moth", "DEU", paid.NameChangeCost);
  EXPECT_EQ(bottles.held, 50);
  EXPECT_EQ(profile.Nickname(), "Vesper");
  EXPECT_EQ(profile.Data().NameChangesCount, 2);
  EXPECT_EQ(closed, 1);

  LoginOrEditProfilePopupArgs& shortOf = Open();
  shortOf.OnResultClicked(false, "Nyx", "avatar_skull", "FRA", shortOf.NameChangeCost);
  EXPECT_EQ(bottles.offers, 1) << "the offer to buy more is made";
  EXPECT_EQ(profile.Nickname(), "Vesper");
  // The whole answer is dropped, not just the name: the new icon is not stored either.
  EXPECT_EQ(profile.PlayerIcon(), "1");
  EXPECT_EQ(profile.Data().NameChangesCount, 2);
  EXPECT_TRUE(interaction.Enabled());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(editor.FlowOpen());

  // The purse's spending call would take 500 in its retry and leave 500. The full 1000 shows that
  // the controller asked through the checking call, and that its callback does nothing once the
  // flow is over.
  bottles.held = 1000;
  bottles.retry();
  EXPECT_EQ(bottles.held, 1000) << "a purchase after giving up spends nothing";
  EXPECT_EQ(profile.Nickname(), "Vesper");
  EXPECT_EQ(closed, 1);
}

// TakeBackLastEdit restores name, icon, flag and rename count together. Restoring the count
// matters for the price, as the next rename would otherwise cost more.
TEST_F(ProfileEditorTest, AnEditTheServerRefusedIsTakenBackWithTheBottlesOfItsRename) {
  // A paid rename with a new picture and flag: all of it stands as before, and the bottles come back.
  profile.Data().NameChangesCount = 1;
  bottles.held = 300;
  LoginOrEditProfilePopupArgs& paid = Open();
  paid.OnResultClicked(false, "Vesper", "avatar_skull", "FRA", paid.NameChangeCost);
  ASSERT_EQ(bottles.held, 50);
  editor.TakeBackLastEdit();
  EXPECT_EQ(profile.Nickname(), "Mordra");
  EXPECT_EQ(profile.PlayerIcon(), "1");
  EXPECT_EQ(profile.PlayerLocation(), "DEU");
  EXPECT_EQ(profile.Data().NameChangesCount, 1);
  // The refund arrives as loot under the bottle id and not in the purse fake, so bottles.held is
  // no place to look for it.
  EXPECT_EQ(held.held[10], 250) << "the bottles the rename spent";
  editor.TakeBackLastEdit();
  EXPECT_EQ(held.held[10], 250) << "an edit is taken back once";

  // A free one gives back no bottles; a first profile goes back to no name, to be made again.
  Open().OnResultClicked(false, "Nyx", "avatar_skull", "DEU", 0);
  editor.TakeBackLastEdit();
  EXPECT_EQ(profile.Nickname(), "Mordra");
  EXPECT_EQ(profile.Data().NameChangesCount, 1);
  // Opening with an empty name writes a default into the profile first. The take-back must still
  // return to the empty name from before that, or the player would count as already having a
  // profile name.
  profile.SetNickname("");
  Open(true).OnResultClicked(true, "Ashen", "avatar_moth", "DEU", 0);
  editor.TakeBackLastEdit();
  EXPECT_EQ(profile.Nickname(), "");
  EXPECT_EQ(held.held[10], 250);
}

// Each refusal spoils one field and leaves the other two good, so every field is shown to be
// required by itself. Blanks alone count as missing.
TEST_F(ProfileEditorTest, TheCheckWantsANameAnIconAndAFlag) {
  LoginOrEditProfilePopupArgs& args = Open();
  EXPECT_TRUE(args.CheckResult("Vesper", "avatar_moth", "DEU"));
  EXPECT_FALSE(args.CheckResult("  ", "avatar_moth", "DEU"));
  EXPECT_FALSE(args.CheckResult("Vesper", "", "DEU"));
  EXPECT_FALSE(args.CheckResult("Vesper", "avatar_moth", " "));
}

}  // namespace
}  // namespace orvik::features::accounts
