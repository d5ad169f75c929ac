// The battle card configs built from small inline tables, with a text lookup that shows its keys and
// stand-ins for the player's heroes, loot texts, realm periods and elite levels.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

#include "../../../config/fixtures/fixture_tables.h"
#include "../../support/service_fakes.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_ui_config.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"
#include "config/talents/talents_config.h"
#include "localization/localization_interface.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_elite.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/loot_describer.h"
#include "model/players/user_profile.h"

namespace orvik::features::battler::testing {

// "[KEY]" for every key, and "[KEY](a|b)" for a formatted one, so that a test sees which texts
// were chosen and with what.
class KeyTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override {
    // An empty key gives an empty text instead of "[]", so fields without a key stay blank.
    if (key.empty()) return {};
    // The map is keyed by std::string with the default comparison, so a string_view must be
    // converted before the lookup.
    auto found = texts.find(std::string(key));
    return found != texts.end() ? found->second : "[" + std::string(key) + "]";
  }
  // Any key that is not empty counts as present, even one missing from `texts`, since Get has an
  // answer for it.
  bool HasKey(std::string_view key) const override { return !key.empty(); }
  std::string Language() const override { return "english"; }
  // A text of `texts` is formatted as the game formats it; a key shows with its arguments.
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    if (auto found = texts.find(std::string(key)); found != texts.end()) {
      // The number of arguments is known only at run time, so they are gathered in a dynamic store
      // and passed to vformat.
      fmt::dynamic_format_arg_store<fmt::format_context> store;
      for (const std::string& argument : arguments) store.push_back(argument);
      try {
        return fmt::vformat(found->second, store);
      } catch (const fmt::format_error&) {
        // A text whose placeholders do not fit the arguments, such as "{} of {}" with a single
        // argument, comes back unformatted instead of throwing into the test.
        return found->second;
      }
    }
    // The key KEY with the arguments a and b becomes "[KEY](a|b)"; without arguments it is
    // "[KEY]()", so a formatted text can still be told from a plain Get.
    std::string out = Get(key) + "(";
    for (size_t i = 0; i < arguments.size(); ++i) out += (i > 0 ? "|" : "") + arguments[i];
    return out + ")";
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view separator) const override {
    std::string out;
    // The separator goes before each key but the first, so the keys A and B joined by ", " give
    // "[A], [B]". An empty key adds no text but keeps its separator.
    for (size_t i = 0; i < keys.size(); ++i) out += (i > 0 ? std::string(separator) : "") + Get(keys[i]);
    return out;
  }
  // Texts that differ from the "[KEY]" form, such as descriptions carrying tag literals.
  std::map<std::string, std::string> texts;
};

// Describes the loot ids it holds, with "Desc <id>" as their description; none for the others.
class SomeLoot final : public model::ILootDescriber {
 public:
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t id, bool, bool canUse) override {
    // A hint opened without the right to use the loot leaves no trace here. Repeated ids are kept
    // in the order of the calls.
    if (canUse) usable.push_back(id);
  }
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, generic::Quad count,
                                                           bool) override {
    // Loot unknown to the test gives null, so the caller's path for a missing item can be tested
    // as well.
    if (!known.contains(id)) return nullptr;
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    data->Count = count;
    data->Desc = "Desc " + std::to_string(id);
    return data;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                config::LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }

  // Empty at first, so a test must add an id before GetLootUIItemData describes it.
  std::set<std::int32_t> known;
  // The hints asked for with their use.
  std::vector<std::int32_t> usable;
};

// The player "me" of realm 1.
class Me final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return realm; }
  // This stays empty even when a test fills `clan`, so the two answers do not follow each other.
  std::optional<std::string> ClanId() const override { return std::nullopt; }
  // `player` is not filled from `id` and `realm`; a test that reads the player's own fields must
  // set them itself.
  const model::Player& CurrentPlayer() const override { return player; }
  // The reference is to `player` itself, so clan data written through it is seen by CurrentPlayer
  // too.
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  // Nickname, icon and location all return the id, and their setters do nothing, so a value set
  // through them does not come back.
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  std::string id = "me";
  std::int32_t realm = 1;
  model::Player player;
  std::optional<model::ClanBaseData> clan;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// Every card in one plain frame.
class DefaultFrames final : public model::IHeroFrameRegistry {
 public:
  // Each overload of GetFrameSpriteData returns this same frame whatever hero or elite data it
  // gets, and none returns an empty optional, so callers do not meet a missing frame.
  const model::HeroFrameData& GetDefaultData() const override { return _default; }
  std::optional<model::HeroFrameData> GetFrameSpriteData(std::int32_t, std::int32_t, bool, std::int32_t,
                                                         model::EliteData,
                                                         const std::string&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroInfo&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry*,
                                                         bool) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry*, bool,
                                                         model::EliteData) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroData&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::BattlerHeroEntry&,
                                                         model::EliteData) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::BattlerCardData&,
                                                         const config::BattlerHeroEntry&,
                                                         model::EliteData) const override {
    return _default;
  }

 private:
  model::HeroFrameData _default{"portrait-common"};
};

// Gives the same elite data for all arguments. A test that cares about the elite level sets
// `answer` before the code under test asks for it.
class FixedElites final : public model::IHeroesEliteHelper {
 public:
  model::EliteData Calculate(std::int32_t, std::int32_t, std::int32_t) const override { return answer; }
  model::EliteData answer;
};

// A card row must give its cells in this order, 23 of them, separated by semicolons. The literal
// ends in a newline because the rows are appended directly to it.
inline constexpr std::string_view kCardsHeader =
    "id;iconid;animatedavatar;customframe;cardtype;lootid;initialrarity;classid;raceid;commonabilities;"
    "battlerabilities;bosssiegeabilities;hp;atk;def;wis;agi;power;ishidden;isenabled;nameid;"
    "initialblessing;"
    "talents\n";
// Ability rows have 15 cells, with races and classes last, after isenabled.
inline constexpr std::string_view kAbilitiesHeader =
    "id;nameid;descrid;iconid;effecttype;type;proc;source;param1;param2;param3;param4;isenabled;races;"
    "classes\n";
// The 14 flag columns shared by the class and race tables. There is no semicolon or newline at the
// end, because each table goes on with columns of its own.
inline constexpr std::string_view kTraitsFlags =
    "israge;isinconspicuous;isstrong;isguildbreaker;isdefender;isdebuffimmune;isbuffimmune;isdevourimmune;"
    "isburnimmune;iscorruptionimmune;isshapeshiftimmune;isdecayimmune;islazy;ishasty";

// The configs over the given card and ability rows (without headers), with two classes (Warrior
// strong; Ranger hasty), four races (Elf plain, Human hunting elves, Dwarf immune to all five hexes,
// Insect to four), rarity 100 tripling and two stars multiplying by 1.5, and an alliance of two warriors.
struct BattlerWorld {
  // With `heroes`, hero cards are linked to their clicker heroes by loot id.
  BattlerWorld(std::string_view cards, std::string_view abilities, std::string_view constants = "key;value\n",
               std::string_view tags = "id;value\n", const config::IHeroesConfig* heroes = nullptr) {
    // Must be set before the pass over battlerConfig below, which links the cards. The pointer
    // comes from the caller; the heroesConfig member of this struct is not used for it.
    battlerConfig.HeroesConfig = heroes;
    config::testing::FixtureTables battler;
    // The two leagues form a chain: 10 names 20 as its next league, 20 names 10 as its previous
    // one, and 0 stands at both open ends. The five tables after them have a header and no rows,
    // so this world has no runes, chests, place rewards or weeks.
    battler.Add(config::tables::ConstantsConfigTable, constants)
        .Add(config::tables::BattlerHeroesConfigTable, std::string(kCardsHeader) + std::string(cards))
        .Add(config::tables::BattlerHeroAbilsConfigTable,
             std::string(kAbilitiesHeader) + std::string(abilities))
        .Add(config::tables::BattlerLeaguesConfigTable,
             "id;nameid;descrid;iconid;players;tonext;toprevious;nextleague;previousleague;currencyicon;"
             "currencyinfo;chestperwin;ishidden;isenabled\n"
             "10;BB_LEAGUE_10;BB_LEAGUE_10_D;league_copper;100;10;0;20;0;;CUR;1;0;1\n"
             "20;BB_LEAGUE_20;BB_LEAGUE_20_D;league_silver;100;10;10;0;10;;CUR;1;0;1\n")
        .Add(config::tables::BattlerRunesConfigTable,
             "id;lootid;commonabilities;battlerabilities;bosssiegeabilities;pulloutcost;pulloutchance;"
             "ishidden;"
             "isenabled\n")
        .Add(config::tables::RunesConfirmationConfigTable, "loot;name\n")
        .Add(config::tables::BattlerChestsConfigTable, "id;packs;iconid\n")
        .Add(config::tables::BattlerPlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n")
        .Add(config::tables::BattlerWeeksConfigTable, "id;week;10;20;30;40;50;ishidden;isenabled\n");
    // The tables are read here, so all of them must have been added before this call.
    config::testing::ConfigurePass(battlerConfig, battler);

    // A std::string is needed because the headers below are put together with +, which does not
    // join a literal and a string_view.
    const std::string flags(kTraitsFlags);
    config::testing::FixtureTables ui;
    // The 0 and 1 cells follow the order of kTraitsFlags. Warrior has its 1 in the third place,
    // isstrong, and Ranger in the fourteenth, ishasty. Dwarf has 1 in places 8 to 12, and Insect
    // lacks the eleventh of these, isshapeshiftimmune. Human also has ishunter_undead set, though
    // no undead race is listed. A column added to the flags needs a new cell in each of these six
    // rows.
    ui.Add(config::tables::BattlerHeroClassConfigTable,
           "id;nameid;" + flags +
               ";mainparam\n"
               "10;BB_CLASS_WARRIOR;0;0;1;0;0;0;0;0;0;0;0;0;0;0;ATK\n"
               "30;BB_CLASS_RANGER;0;0;0;0;0;0;0;0;0;0;0;0;0;1;AGI\n")
        .Add(config::tables::BattlerHeroRaceConfigTable,
             "id;nameid;" + flags +
                 ";ishunter_elf;ishunter_undead\n"
                 "50;BB_RACE_ELF;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\n"
                 "20;BB_RACE_HUMAN;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1\n"
                 "60;BB_RACE_DWARF;0;0;0;0;0;0;0;1;1;1;1;1;0;0;0;0\n"
                 "70;BB_RACE_INSECT;0;0;0;0;0;0;0;1;1;1;0;1;0;0;0;0\n")
        .Add(config::tables::BattlerHeroRarityConfigTable, "id;value\n0;1\n100;3\n")
        .Add(config::tables::BattlerHeroStarsConfigTable, "id;value\n0;1\n2;1.5\n")
        .Add(config::tables::LocaleTagsConfigTable, tags);
    config::testing::ConfigurePass(uiConfig, ui);

    config::testing::FixtureTables bonuses;
    // Both bonuses are in group 7 and ask for the class Warrior, one with 2 and the other with 4
    // in param2, so one group has two steps to reach. Their param3 and bonuses cells are empty.
    bonuses.Add(
        config::tables::BattlerBonusesConfigTable,
        "id;group;nameid;descrid;iconid;condition;param1;param2;param3;bonuses;locked;ishidden;isenabled\n"
        "1;7;BB_BONUS_1;BB_BONUS_1_D;bonus_warrior;class;Warrior;2;;;0;0;1\n"
        "2;7;BB_BONUS_2;BB_BONUS_2_D;bonus_warrior;class;Warrior;4;;;0;0;1\n");
    config::testing::ConfigurePass(bonusesConfig, bonuses);

    config::testing::FixtureTables global;
    // These are the same constants that battlerConfig received, so one argument of the constructor
    // serves both configs.
    global.Add(config::tables::ConstantsConfigTable, constants)
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(globalConfig, global);
  }

  // A working hero with the given progress.
  void Own(std::int32_t heroId, model::HeroState state = model::HeroState::Active) {
    // Just the id and the state are set; the rest of the hero keeps its defaults.
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = state;
    owned.Push(hero.ToJson());
    // The whole list is restored on each call, so heroes add up: Own(5) followed by Own(6)
    // restores both. Calling it twice with one id pushes two entries for that hero.
    heroes.Restore(owned);
  }

  config::BattlerConfig battlerConfig;
  config::BattlerUIConfig uiConfig;
  config::BattlerBonusesConfig bonusesConfig;
  config::GlobalConfig globalConfig;
  // The constructor fills neither this config nor talentsConfig, so a test that needs their rows
  // must configure them itself.
  config::HeroesConfig heroesConfig;
  config::TalentsConfig talentsConfig;
  model::HeroesProfile heroes;
  generic::Json owned;
  KeyTexts texts;
  SomeLoot loot;
  FixedElites elites;
  DefaultFrames frames;
  features::testing::FakeServerClock clock;
  // Built from `clock`, which must therefore stay declared before it.
  features::testing::FakeRealms realms{clock};
};

}  // namespace orvik::features::battler::testing
