// The game tables' header and cell rules, a small file each.
#include <gtest/gtest.h>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/config_table.h"

namespace orvik::config {
namespace {

// Loads a table without checking or processing it. The definition's factory decides the concrete
// class, and the static_casts further down rely on that; a kind without a factory gets the plain
// ConfigTable.
std::unique_ptr<ConfigTable> Read(const TableDefinition& kind, std::string_view text) {
  auto table = kind.make != nullptr ? kind.make(kind) : std::make_unique<ConfigTable>(kind);
  table->LoadData(generic::CsvUtils::LoadTable(text, false), {"t.csv"});
  return table;
}

// Goes straight to Process without calling Validate, for tests that read the processed result. The
// caller owns the table, and references into its data last only as long as it does.
std::unique_ptr<ConfigTable> Load(const TableDefinition& kind, std::string_view text) {
  auto table = Read(kind, text);
  table->Process();
  return table;
}

// "passes", "reported" (the reporting form), or where and why it failed: "row,column message".
std::string Outcome(const TableDefinition& kind, std::string_view text) {
  auto table = Read(kind, text);
  try {
    // False without an exception is the milder failure: the table noted the fault and went on, so
    // no row or column is available here.
    return table->Validate() ? "passes" : "reported";
  } catch (const ConfigValidationException& error) {
    // Rows and columns count from 0, with the header not counted as a row. A fault of the header
    // or of the table as a whole has -1,-1. The message is added only when the exception carries
    // one.
    return std::to_string(error.Row()) + "," + std::to_string(error.Column()) +
           (error.ShortMessage() ? " " + *error.ShortMessage() : "");
  }
}

std::string Lines(std::string_view header, std::initializer_list<std::string_view> rows) {
  std::string text(header);
  // The inner assignment puts the line break in before the row, so the header and each row end up
  // on lines of their own.
  for (std::string_view row : rows) (text += "\n") += row;
  return text + "\n";
}

// Columns are counted from 0 in the expected outcomes: id is 0, abilities 9 and shardlootid 18.
constexpr std::string_view kHeroesHeader =
    "id;sortid;nameid;descrid;iconid;animatedavatar;backgroundid;cost;dps;abilities;type;baseelement;"
    "initialrarity;initialstars;starspackid;shardscount;sacrificepoints;showbygold;shardlootid;herolootid;"
    "ishidden;isenabled;ispremium;enemypvp;isnotforwar";
// Builds a row for kHeroesHeader in which only three cells vary. The fixed cells are all
// acceptable, so a failure must come from the id, the abilities or the shard. A change to the
// header's columns needs the same change here.
std::string Hero(std::string_view id, std::string_view abilities, std::string_view shard) {
  return std::string(id) + ";1;N;D;I;;B;10;1e6;" + std::string(abilities) + ";1;1;1;0;1;5;1.5;1;" +
         std::string(shard) + ";0;0;1;0;;0";
}

// One table text and the exact string that Outcome must give for it. The kind is a pointer to a
// shared definition and is not owned.
struct Case {
  const TableDefinition* kind;
  std::string text;
  std::string outcome;
};

TEST(Definitions, HeroTables) {
  // Shard loot ids must be unique, except 0, which may repeat. An empty ability list is fine, but
  // a trailing comma is not. The effect type decides how its value is read: type 16 wants loot
  // such as L:5:2 and refuses the 2.5 that type 2 accepts. In the blessing table the row with id 0
  // may hold junk, while other rows must not name the same loot twice. Revive columns must begin
  // in the right order, though an extra column may follow, and the gem table accepts arbitrary
  // header names.
  const Case cases[] = {
      {&tables::HeroesConfigTable, Lines(kHeroesHeader, {Hero("1", "101:5,102:10", "0"), Hero("2", "", "0")}),
       "passes"},
      {&tables::HeroesConfigTable, Lines(kHeroesHeader, {Hero("1", "", "7"), Hero("2", "", "7")}), "1,18 7"},
      {&tables::HeroesConfigTable, Lines(kHeroesHeader, {Hero("-1", "", "0")}), "0,0 -1"},
      {&tables::HeroesConfigTable, Lines(kHeroesHeader, {Hero("1", "101:5,", "0")}), "0,9 101:5,"},
      {&tables::HeroAbilitiesConfigTable,
       "id;nameid;descrid;iconid;cost;effecttype;effectvalue;requiredheroes;ishidden;isenabled\n"
       "1;n;d;i;1;16;L:5:2;3, 4;0;1\n2;n;d;i;1;2;2.5;;0;1\n",
       "passes"},
      {&tables::HeroAbilitiesConfigTable,
       "id;nameid;descrid;iconid;cost;effecttype;effectvalue;requiredheroes;ishidden;isenabled\n"
       "1;n;d;i;1;16;2.5;;0;1\n",
       "0,6 2.5"},
      {&tables::HeroAbilitiesConfigTable,
       "id;nameid;descrid;iconid;cost;effecttype;effectvalue;requiredheroes;ishidden;isenabled\n"
       "1;n;d;i;1;2;2.5;3,x;0;1\n",
       "0,7 3,x"},
      {&tables::HeroBlessingConfigTable, "id;loot;bonus\n0;junk;junk\n1;L:5:1,L:6:2;0.5\n", "passes"},
      {&tables::HeroBlessingConfigTable, "id;loot;bonus\n1;L:5:1,L:5:2;0.5\n", "0,1"},
      {&tables::ReviveConfigTable, "cost;hours\n1;2\n", "-1,-1 Invalid header"},
      {&tables::ReviveConfigTable, "hours;cost;extra\n1;2;junk\n", "passes"},
      {&tables::InfinityGemConfigTable, "a;b;c;d;e\n1;2;x;y;z\n2;2;x;y;z\n", "passes"},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the added text tells which table and
  // input failed.
  for (const Case& check : cases)
    EXPECT_EQ(Outcome(*check.kind, check.text), check.outcome) << check.kind->name << "\n" << check.text;
}

TEST(Definitions, InfinityGemRepeatsAreReportedAndRefusedByProcessing) {
  auto table = std::make_unique<InfinityGemConfigTable>(tables::InfinityGemConfigTable);
  table->LoadData(generic::CsvUtils::LoadTable("a;b;c;d;e\n1;2;x;y;z\n1;2;x;y;z\n", false));
  // No listener is attached yet, and processing itself refuses the repeated first column by
  // throwing.
  EXPECT_THROW(table->Process(), ConfigValidationException);
  std::vector<std::string> reports;
  // A local struct cannot use the function's variables, so it is handed a pointer to the list.
  struct Listener {
    std::vector<std::string>* reports;
    void On(const ConfigTable*, int row, int column, std::string message) {
      reports->push_back(std::to_string(row) + "," + std::to_string(column) + " " + message);
    }
  } listener{&reports};
  // Once the listener is attached, Validate passes the fault to it and returns false, where
  // processing threw before.
  table->ValidationFailed.Please(true, &listener, &Listener::On);
  EXPECT_FALSE(table->Validate());
  // Exactly one report is expected, at row 1, because the second of the two equal rows is the one
  // that repeats.
  EXPECT_EQ(reports, std::vector<std::string>{"1,0 Can't validate as UniqueInt"});
}

// Builds levels 1 to count, all enabled except the one numbered disabled. The default 0 disables
// none, since numbering starts at 1. The extra text is appended as it stands and must bring its
// own line break.
std::string Levels(int count, int disabled = 0, std::string_view extra = {}) {
  std::string text = "level;nameid;setting;blockid;mobs;bosses;primalmob;chest;ishidden;isenabled\n";
  for (int level = 1; level <= count; ++level) {
    text += std::to_string(level) + ";L;1;;1,2;3;0;0;0;" + (level == disabled ? "0" : "1") + "\n";
  }
  return text += extra;
}

TEST(Definitions, LevelAndConstantTables) {
  // The level table needs 100 rows and also 100 enabled ones, so switching off level 37 fails with
  // a different message. A conversion ratio may use a decimal comma, as in 0,5. Constant keys are
  // compared without case, so "Speed" and "speed" clash at the second row, and a key may not
  // contain a space. A constant needs a value, unless its key starts with # like the note row.
  // Boss hp accepts exponent notation such as 1e6 but not a word.
  const Case cases[] = {
      {&tables::LevelsConfigTable, Levels(99), "-1,-1 Invalid levels count - need 100, but was 99"},
      {&tables::LevelsConfigTable, Levels(100), "passes"},
      {&tables::LevelsConfigTable, Levels(100, 37), "-1,-1 Need 100 defined levels!"},
      // Every row is read by the level config, so every row is checked.
      {&tables::LevelsConfigTable, Levels(100, 0, "101;L;1;;1;y;0;0;0;1\n"), "100,5"},
      {&tables::LevelRewardsConfigTable, "lvl_id;pack_id;isenabled\n150;3;1\n0;3;1\n", "passes"},
      {&tables::LevelRewardsConfigTable, "lvl_id;pack_id;isenabled\n120;3;1\n", "0,0"},
      {&tables::LevelRewardsConfigTable, "lvl_id;isenabled\n",
       "-1,-1 Headers are not valid! Missing value PACK_ID!"},
      {&tables::ElementsConfigTable,
       "id;nameid;convertsclickdamage;convertsdps;conversionratio;ishidden;isenabled\n1;n;0;1;0,5;0;1\n",
       "passes"},
      {&tables::ElementsConfigTable,
       "id;nameid;convertsclickdamage;convertsdps;conversionratio;ishidden;isenabled\n4;n;0;1;0,5;0;1\n",
       "0,0"},
      {&tables::LevelsFortsConfigTable, "id;iconid\n1;x\n", "passes"},
      {&tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n0;1;-1\n", "0,2"},
      {&tables::ConstantsConfigTable, "key;value\n#note;\nspeed;5\n", "passes"},
      {&tables::ConstantsConfigTable, "key;value\nSpeed;1\nspeed;2\n", "1,0"},
      {&tables::ConstantsConfigTable, "key;value\na b;1\n", "0,0"},
      {&tables::ConstantsConfigTable, "key;value\nlimit;\n", "0,1"},
      {&tables::DailyBossesConfigTable,
       "id;settingid;bossid;iconid;hp;armor;power;ishidden;isenabled\n1;1;1;i;1e6;0;1;0;1\n", "passes"},
      {&tables::DailyBossesConfigTable,
       "id;settingid;bossid;iconid;hp;armor;power;ishidden;isenabled\n1;1;1;i;lots;0;1;0;1\n", "0,4"},
  };
  for (const Case& check : cases)
    EXPECT_EQ(Outcome(*check.kind, check.text), check.outcome) << check.kind->name << "\n" << check.text;

  // Speed appears twice here, which validation would refuse; processing tolerates it. Three rows
  // leave two entries, and the first value, 5, is kept over the later 6.
  auto constants = Load(tables::ConstantsConfigTable, "key;value\n#note;\nspeed;5\nSpeed;6\n");
  // The cast holds because the definition's factory built this class, and the reference stays
  // valid while the table lives.
  const auto& data = *static_cast<const ConstantsConfigTable&>(*constants).Data();
  EXPECT_EQ(data.size(), 2u);
  EXPECT_EQ(data.at("speed"), "5");
  auto tags = Load(tables::LocaleTagsConfigTable, "text;tag\n{p1};BattlerAbilParam1\n");
  const auto& literal = static_cast<const LocaleTagsConfigTable&>(*tags);
  EXPECT_EQ(*literal.GetLiteralTag(LocaleTag::BattlerAbilParam1), "{p1}");
  // A tag that no row defines gives a null pointer, so callers have to test the result before
  // using it.
  EXPECT_EQ(literal.GetLiteralTag(LocaleTag::BattlerAbilId), nullptr);
}

constexpr std::string_view kLootHeader = "id;type;nameid;rarityid;ishidden;isenabled;sortid;cansend";

// A std::string and not a view, so that the cases can append rows to it with +.
const std::string kOffers =
    "id;type;value;minlevel;maxlevel;price;adsprice;isenabled;getkey;gotkey;offericon;bonusicon;nameid;"
    "descriptionid";
// The same columns as kOffers, with value moved in front of id and type, to check a row whose
// value is met before its type.
const std::string kOffersValueFirst =
    "value;id;type;minlevel;maxlevel;price;adsprice;isenabled;getkey;gotkey;offericon;bonusicon;nameid;"
    "descriptionid";

TEST(Definitions, LootAndShopTables) {
  // Loot type 9 may appear in several rows, but type 1 only once, so the second row fails at its
  // type column. Content amounts are a number or a bracketed range such as (1-5); a single number
  // in brackets, a space before the colon and a negative amount are refused. Pack lists allow
  // spaces after commas but no trailing comma. A recycle pack may leave out its count, as the 4 in
  // "3:2, 4" does. The filter column may stand anywhere but must exist, while its cell may be
  // empty. A wrong marketplace type is reported and does not throw.
  const Case cases[] = {
      {&tables::LootConfigTable, Lines(kLootHeader, {"1;9;a;1;0;1;;", "2;9;b;1;0;1;3;1"}), "passes"},
      {&tables::LootConfigTable, Lines(kLootHeader, {"1;1;a;1;0;1;;", "2;1;b;1;0;1;;"}), "1,1"},
      {&tables::LootConfigTable, Lines(kLootHeader, {"1;10;a;1;0;1;;"}), "0,1"},
      {&tables::InappTicketsTable, Lines("id;type;inapp_id;default_price", {"1;27;sku;"}), "0,3"},
      {&tables::SiegeBossSummonConfigTable, Lines("id;type;bossid", {"1;25;x"}), "0,2"},
      {&tables::LootContentConfigTable,
       "id;value;previewsprite;ishidden;isenabled\n1;12:3;;0;1\n2;12:(1-5);;0;1\n", "passes"},
      {&tables::LootContentConfigTable, "id;value;previewsprite;ishidden;isenabled\n1;12:(5);;0;1\n", "0,1"},
      {&tables::LootContentConfigTable, "id;value;previewsprite;ishidden;isenabled\n1;12 :3;;0;1\n", "0,1"},
      {&tables::LootContentConfigTable, "id;value;previewsprite;ishidden;isenabled\n1;12:-3;;0;1\n", "0,1"},
      {&tables::LootPacksConfigTable, "id;contents;ishidden;isenabled\n1;1:10, 2:20;0;1\n", "passes"},
      // The pack reader refuses any piece that is not a content and a weight; so does the check.
      {&tables::LootPacksConfigTable, "id;contents;ishidden;isenabled\n1;1:10,junk;0;1\n", "0,1"},
      {&tables::LootPacksConfigTable, "id;contents;ishidden;isenabled\n1;1:-5;0;1\n", "0,1"},
      {&tables::BankPacksConfigTable, "id;contents;ishidden;isenabled\n1;1:10,;0;1\n", "0,1"},
      {&tables::RecyclePacksConfigTable, "level;packs;ishidden;isenabled\n5;3:2, 4;0;1\n", "passes"},
      {&tables::RecyclePacksConfigTable, "level;packs;ishidden;isenabled\n5;0:2;0;1\n", "0,1"},
      {&tables::RecipesConfigTable,
       "id;nameid;iconid;basechance;maxchance;ingredients;result;priority;isenabled;ishidden\n",
       "-1,-1 No header filter"},
      {&tables::RecipesConfigTable,
       "filter;id;nameid;iconid;basechance;maxchance;ingredients;result;priority;isenabled;ishidden\n"
       "Loot;1;n;i;0.5;1;x;y;0;1;0\n;2;n;i;0.5;1;x;y;0;1;0\n",
       "passes"},
      {&tables::OffersConfigTable, kOffers + "\n1;2;15;1;9;0;0;1;;;;;;\n", "passes"},
      {&tables::OffersConfigTable, kOffers + "\n1;1;15;1;9;0;0;1;;;;;;\n", "0,2"},
      {&tables::OffersConfigTable, kOffersValueFirst + "\n-;1;1;1;9;0;0;1;;;;;;\n", "passes"},
      {&tables::MarketplaceMainConfigTable,
       "itemid;depositprice;minprice;type;includetowishes\n1;1;1;Loot;1\n", "passes"},
      {&tables::MarketplaceMainConfigTable,
       "itemid;depositprice;minprice;type;includetowishes\n1;1;1;loot;1\n", "reported"},
      {&tables::VipAccountConfigTable,
       "id;nameid;iconid;bonuses;ishidden;isenabled\n1;n;i;1:0.5, 2:1.5;0;1\n", "passes"},
      {&tables::VipAccountConfigTable, "id;nameid;iconid;bonuses;ishidden;isenabled\n1;n;i;1;0;1\n", "0,3"},
      {&tables::VipAccountConfigTable, "id;nameid;iconid;bonuses;ishidden;isenabled\n1;n;i;;0;1\n", "0,3"},
      {&tables::ScreeningGroupsConfigTable,
       "id;name;playertypes;artifactofferprob;novicepackofferprob;bankofferprob;bonusofferprob;adsperday\n"
       "1;g;0, 7;0.1;0.1;0.1;0.1;3\n2;h;;0;0;0;0;0\n",
       "passes"},
      {&tables::ScreeningGroupsConfigTable,
       "id;name;playertypes;artifactofferprob;novicepackofferprob;bankofferprob;bonusofferprob;adsperday\n"
       "1;g;8;0.1;0.1;0.1;0.1;3\n",
       "0,2"},
  };
  for (const Case& check : cases)
    EXPECT_EQ(Outcome(*check.kind, check.text), check.outcome) << check.kind->name << "\n" << check.text;
}

TEST(Definitions, RatingSiegeAndRealmTables) {
  // A place is one number or a closed range: 4-10 passes, while 4- and -4 fail. Broken loot passes
  // in a row whose isenabled is 0. A flag of 2 is refused, but the position given is the loot
  // column, 2, and not the flag's own, 4. Rating boss constants that differ only in case are
  // reported, where the general constants table throws. A race must be a known name, so "Goblins"
  // passes and "goblin" does not. A realm header with a blank column name and no rows is accepted.
  const Case cases[] = {
      {&tables::WeeklyRatingsPlaceRewardsConfigTable,
       "id;place;loot;ishidden;isenabled\n1;3;L:1:5;0;1\n2;4-10;L:1:5;0;1\n3;1;broken,;0;0\n", "passes"},
      {&tables::WeeklyRatingsPlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n1;4-;L:1:5;0;1\n",
       "0,1"},
      {&tables::WeeklyRatingsPlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n1;-4;L:1:5;0;1\n",
       "0,1"},
      {&tables::WeeklyRatingsPlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n1;3;x;0;1\n", "0,2"},
      {&tables::WeeklyRatingsPlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n1;3;L:1:5;0;2\n",
       "0,2"},
      {&tables::LabyrinthScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n1;2,5;7:2;0;1\n",
       "passes"},
      {&tables::MissionsConfigTable,
       "id;nameid;descriptionid;time;reward;rewardvalue;iconid;idlemarkerspritename;"
       "inprogressmarkerspritename;"
       "finishedmarkerspritename;spawnlevel;unlocklevel;ishidden;isenabled\n1;n;d;60;31;1;i;a;b;c;1;1;0;1\n",
       "0,4"},
      {&tables::RatingBossConstantsConfigTable, "key;value\na;1\nA;2\n", "reported"},
      {&tables::LairsConfigTable,
       "id;nameid;race;descrid;iconid;bossesid;rewardsid;treesid;ishidden;isenabled\n1;n;Goblins;d;i;1,2;3;4;"
       "0;1\n",
       "passes"},
      {&tables::LairsConfigTable,
       "id;nameid;race;descrid;iconid;bossesid;rewardsid;treesid;ishidden;isenabled\n1;n;goblin;d;i;1,2;3;4;"
       "0;1\n",
       "0,2"},
      {&tables::RealmConfigTable, "id;nameid;labyrinthenabled\n7;n;2024-05-01\n", "passes"},
      {&tables::RealmConfigTable, "id;nameid;labyrinthenabled\n7;n;soon\n", "0,2"},
      {&tables::RealmConfigTable, "id; \n", "passes"},
  };
  for (const Case& check : cases)
    EXPECT_EQ(Outcome(*check.kind, check.text), check.outcome) << check.kind->name << "\n" << check.text;

  // Clan place rewards are column 9 of this header, and the empty cells in the rows below keep the
  // two flags at the end in place.
  const char* weekly =
      "id;nameid;descrid;iconid;stattype;currencyicon;currencyinfo;serverid;buttonicon;clanplacerewards;"
      "clanscorerewards;clanmemberplacerewards;clanmemberscorerewards;placerewards;scorerewards;"
      "ishidden;isenabled\n";
  // This list tolerates an empty piece between commas, unlike the hero ability list, which refuses
  // a trailing comma. A piece that is no number still fails, as the next check shows.
  EXPECT_EQ(
      Outcome(tables::WeeklyRatingsConfigTable, std::string(weekly) + "1;n;d;i;1;c;c;s;b;1, 2,,3;;;;;;0;1\n"),
      "passes");
  EXPECT_EQ(
      Outcome(tables::WeeklyRatingsConfigTable, std::string(weekly) + "1;n;d;i;1;c;c;s;b;1,x;;;;;;0;1\n"),
      "0,9");
}

TEST(Definitions, RealmsAreProcessedWithTheirDefaults) {
  // Realm 7 leaves cells empty and realm 8 fills them, and some columns are missing altogether, so
  // both ways of falling back to a default are covered.
  auto table = Load(tables::RealmConfigTable,
                    "id;nameid;customchats;labyrinthenabled;ishidden;isenabled;siegesoffset\n"
                    "7;n;en, de;;0;1;\n8;m;;;1;1;0\n");
  const auto& realms = static_cast<const RealmConfigTable&>(*table);
  const RealmConfig seven = realms.GetConfig(7);
  // The empty cell gives the default 3, while the written 0 of realm 8 is kept as 0.
  EXPECT_EQ(seven.SiegeOffset, 3);
  // There is no column for this value, and it comes out equal to the realm's id.
  EXPECT_EQ(seven.SiegeSetting, 7);
  // Chat names are trimmed and put in upper case: "en, de" becomes EN and DE.
  EXPECT_EQ(seven.CustomChats, (std::unordered_set<std::string>{"EN", "DE"}));
  // An empty date becomes the year 5000 and a missing leagues column the largest date, so both
  // features lie in the far future unless a date is given.
  EXPECT_EQ(seven.LabyrinthSince, generic::DateTime(5000, 1, 1));
  EXPECT_EQ(seven.LeaguesSince, generic::DateTime::MaxValue());
  EXPECT_TRUE(seven.Enabled);
  const RealmConfig eight = realms.GetConfig(8);
  EXPECT_EQ(eight.SiegeOffset, 0);
  // Realm 8 has isenabled 1 but is also hidden, and hidden wins.
  EXPECT_FALSE(eight.Enabled);
  // An unknown id gets an enabled default realm carrying that id, not an error. The lookup adds
  // nothing to the table, as the count of two below confirms.
  const RealmConfig unknown = realms.GetConfig(999);
  EXPECT_EQ(unknown.Id, 999);
  EXPECT_TRUE(unknown.Enabled);
  EXPECT_EQ(unknown.NewbieMin, 2147483647);
  EXPECT_EQ(realms.GetAll().size(), 2u);
}

TEST(Definitions, PvpQuestTitleAndAchievementTables) {
  // Quest types are not checked, so "Nonsense" passes, but filled loot must be readable and ids
  // must be unique. Title alignment ignores case: GOOD and bad are accepted, neutral is not, and
  // an empty effect fails in the next column. Achievement lists accept "-" and even "3,x", where a
  // number leads, but not a lone "x". Nick icon ids may be text, while the hidden flag must not be
  // 2. The runes confirmation table takes whatever header it is given and wants a number in its
  // cell.
  const Case cases[] = {
      {&tables::QuestsConfigTable, "id;isenabled\n0;1\n", "passes"},
      {&tables::QuestsConfigTable, "id;type;loot;isenabled;progress\n1;Nonsense;;1;0\n2;x;L:1:1;0;3\n",
       "passes"},
      {&tables::QuestsConfigTable, "id;loot;isenabled\n1;x;1\n", "0,1"},
      {&tables::QuestsConfigTable, "id;isenabled\n1;1\n1;1\n", "1,0"},
      {&tables::TitlesConfigTable,
       "id;nameid;disid;iconid;alignment;effect;param1;param2;param3;open;duration\n1;n;d;i;GOOD;special;5;;;"
       "0;10\n",
       "passes"},
      {&tables::TitlesConfigTable,
       "id;nameid;disid;iconid;alignment;effect;param1;param2;param3;open;duration\n1;n;d;i;neutral;special;;"
       ";;0;10\n",
       "0,4"},
      {&tables::TitlesConfigTable,
       "id;nameid;disid;iconid;alignment;effect;param1;param2;param3;open;duration\n1;n;d;i;bad;;;;;0;10\n",
       "0,5"},
      {&tables::StatsAchievementsConfigTable, "id;achievements;content\n1;-;x\n2;3,x;y\n", "passes"},
      {&tables::StatsAchievementsConfigTable, "id;achievements;content\n1;x;x\n", "0,1"},
      {&tables::NickIconsConfigTable, "id;icon;animatedavatar;hidden\nabc;i;;1\n", "passes"},
      {&tables::NickIconsConfigTable, "id;icon;animatedavatar;hidden\nabc;i;;2\n", "0,3"},
      {&tables::RunesConfirmationConfigTable, "anything\n17\n", "passes"},
      {&tables::RunesConfirmationConfigTable, "anything\nabc\n", "0,0"},
      {&tables::SgamesBaseCombinationsConfigTable, "id;symbols\n1;x\n",
       "-1,-1 Headers are not valid! Missing value REWARD!"},
      {&tables::PVPItemsConfigTable,
       "id;nameid;descrid;iconid;basecost;maxlevel;bonustype;bonusvalue;abilities;ishidden;isenabled\n"
       "1;n;d;i;1.5;10;6;1;;0;1\n",
       "0,6"},
  };
  for (const Case& check : cases)
    EXPECT_EQ(Outcome(*check.kind, check.text), check.outcome) << check.kind->name << "\n" << check.text;
}

TEST(Definitions, BattlerAndSiegeTables) {
  // The week columns are named by number and each needs a filled list. Rune ability lists may be
  // empty and may be separated by spaces or commas, but a pullout chance of 0 is refused. Ability
  // types ignore case, so "reactive" passes. Repeated stars are only reported. The talent table
  // refuses text in the additional last column, and upgrade items must not name the same loot
  // twice. Siege points do not take the exponent form, so 1e3 fails here although hero dps accepts
  // 1e6.
  const Case cases[] = {
      {&tables::BattlerWeeksConfigTable, "id;week;10;20;30;40;50;ishidden;isenabled\n1;2;1, 2;3;4;5;6;0;1\n",
       "passes"},
      {&tables::BattlerWeeksConfigTable, "id;week;10;20;30;40;50;ishidden;isenabled\n1;2;;3;4;5;6;0;1\n",
       "0,2"},
      {&tables::BattlerRunesConfigTable,
       "id;lootid;commonabilities;battlerabilities;bosssiegeabilities;pulloutcost;pulloutchance;ishidden;"
       "isenabled\n"
       "1;2;;3 4;5,6;0;0.5;0;1\n",
       "passes"},
      {&tables::BattlerRunesConfigTable,
       "id;lootid;commonabilities;battlerabilities;bosssiegeabilities;pulloutcost;pulloutchance;ishidden;"
       "isenabled\n"
       "1;2;;;;0;0;0;1\n",
       "0,6"},
      {&tables::BattlerHeroAbilsConfigTable, "id;type;nameid\n1;Active;n\n2;reactive;n\n", "passes"},
      {&tables::BattlerHeroAbilsConfigTable, "id;type;nameid\n1;Sometimes;n\n", "0,1"},
      {&tables::BattlerHeroStarsConfigTable, "stars;multiplier\n0;1\n1;1.5\n1;2\n", "reported"},
      {&tables::TalentTalentConfigTable,
       "id;nameid;iconid;hp;atk;def;wis;agi;quasy;classid;raceid;commonabilities;addpassive;extra\n"
       "1;n;i;;5;;;;;;;1,2;;x\n",
       "0,13"},
      {&tables::TalentUpgradeConfigTable, "id;items\n1;L:5:1,L:5:2\n", "0,1"},
      {&tables::BossSiegeBossesConfigTable,
       "id;bossname;bosstype;players;heroid;points;ishidden;isenabled\n1;b;1;5;9;1e3;0;1\n", "0,5"},
  };
  for (const Case& check : cases)
    EXPECT_EQ(Outcome(*check.kind, check.text), check.outcome) << check.kind->name << "\n" << check.text;
}

}  // namespace
}  // namespace orvik::config
