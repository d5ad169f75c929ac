/*
 * Builds the list of built-in heroes and works out a running hero's price, damage and state from
 * its config. GetHeroConfigs assembles each entry through small helpers that derive text keys from
 * names. UpdateHero then reads such a config together with the hero's level, the coins and the
 * artifact effects, and calls GetHeroDps for the current and the next level. An ability's price
 * carries meaning in both halves: it adds to the cost of a hero, and only abilities with a price
 * above zero raise its damage.
 */
#include "onboarding/clicker/tiny_clicker_utils.h"

#include <string>

#include "model/formulas/core_math.h"
#include "onboarding/clicker/tiny_clicker_data.h"

namespace orvik::onboarding::tiny_clicker_utils {

namespace {

using Ability = std::shared_ptr<const TinyClickerAbilityConfig>;
using config::HeroType;

// The description key of an ability: numbered and level abilities end in "_DESCR", the others in "_DESC".
std::string DescrKey(const std::string& name, bool descr) {
  // Cuts five characters without checking them, so the name has to end in "_NAME".
  // "HERO_ABILITY_LVL200_NAME" becomes "HERO_ABILITY_LVL200_DESCR" with the flag set, and
  // "HERO_ABILITY_ZEUS_01_NAME" becomes "HERO_ABILITY_ZEUS_01_DESC" without it.
  std::string stem = name.substr(0, name.size() - std::string("_NAME").size());
  return stem + (descr ? "_DESCR" : "_DESC");
}

Ability Make(int level, const char* name, const char* icon, Quad price, bool numbered) {
  return std::make_shared<TinyClickerAbilityConfig>(level, name, DescrKey(name, numbered), icon, price);
}

// A numbered ability, "HERO_ABILITY_<n>_NAME".
Ability Numbered(int level, int n, const char* icon, std::int64_t price) {
  std::string name = "HERO_ABILITY_" + std::to_string(n) + "_NAME";
  return std::make_shared<TinyClickerAbilityConfig>(level, name, DescrKey(name, true), icon, Quad(price));
}

// The price is text because it can exceed a 64-bit integer. Left out, it is zero, which makes the
// ability free and keeps it out of the damage count in GetHeroDps.
Ability Named(int level, const char* name, const char* icon, const char* price = "0") {
  return Make(level, name, icon, Quad::Parse(price), false);
}

// The config is filled through a pointer that nothing else holds yet, and is not altered after it
// joins the list.
void Add(HeroConfigs& p, int id, std::string name, std::string descr, std::string icon, Quad price, Quad dps,
         std::vector<Ability> abilities, HeroType type, int rarity, std::optional<std::string> ava) {
  auto config = std::make_shared<TinyClickerHeroConfig>();
  config->Id = id;
  config->Type = type;
  config->Name = std::move(name);
  config->Descr = std::move(descr);
  config->Icon = std::move(icon);
  config->Avatar = std::move(ava);
  config->Rarity = rarity;
  config->Price = price;
  config->Dps = dps;
  config->Abilities = std::move(abilities);
  p.push_back(std::move(config));
}

// Heroes 1 to 90: "HERO_<n>_NAME", an icon "UI_hero0<k>", common, no avatar.
void Numbered(HeroConfigs& p, int id, int nameId, int icon, std::int64_t price, std::int64_t dps,
              std::vector<Ability> abilities, HeroType type = HeroType::DPS) {
  // The text number is separate from the id because they differ for hero 1, which uses the texts
  // of number 10: its name is "HERO_10_NAME" and its icon "UI_hero01". The fixed zero in the icon
  // name suits icons 1 to 9 only.
  std::string n = std::to_string(nameId);
  Add(p, id, "HERO_" + n + "_NAME", "HERO_" + n + "_DESCR", "UI_hero0" + std::to_string(icon), Quad(price),
      Quad(dps), std::move(abilities), type, 0, std::nullopt);
}

}  // namespace

// Replaces whatever the list held. Entries are not in id order, as 2202 comes after 3030, so look
// a hero up by its id and not by position.
void GetHeroConfigs(HeroConfigs& t) {
  t.clear();
  // This ability and the next are single objects shared by the heroes built in this call. Both
  // cost nothing, so reaching level 200 or 1000 changes neither the price nor the damage computed
  // below.
  Ability l200 = Make(200, "HERO_ABILITY_LVL200_NAME", "level_200", Quad(), true);
  Ability l1000 = Make(1000, "HERO_ABILITY_LVL1000_NAME", "level_1000", Quad(), true);
  // Takes the list by value and appends the two shared abilities, so they come last in each hero
  // that uses it.
  auto with = [&](std::vector<Ability> list) {
    list.push_back(l200);
    list.push_back(l1000);
    return list;
  };
  // The one click-damage hero, and the one built without the shared level 200 and 1000 abilities.
  Numbered(
      t, 1, 10, 1, 5, 1,
      {Numbered(10, 1, "dpc_100", 100), Numbered(25, 2, "ability_1", 250), Numbered(50, 3, "dpc_100", 1000),
       Numbered(75, 4, "dpc_100", 8000), Numbered(100, 5, "dpc_150", 80000),
       Numbered(125, 6, "dpc_200", 400000), Numbered(150, 7, "dpc_250", 4000000)},
      HeroType::ClickDamage);
  Numbered(t, 20, 20, 2, 50, 5,
           with({Numbered(10, 8, "hero_20_10", 500), Numbered(25, 9, "dps_100_sword_25", 1250),
                 Numbered(50, 10, "dps_100_sword_50", 5000), Numbered(75, 11, "dps_150_sword_75", 40000),
                 Numbered(100, 12, "dpc_bonus_005", 400000)}));
  Numbered(
      t, 30, 30, 3, 250, 22,
      with({Numbered(10, 13, "hero_30_10", 2500), Numbered(25, 14, "dps_100_shot_25", 6250),
            Numbered(50, 15, "hero_30_50", 25000), Numbered(75, 16, "ability_2", 200000),
            Numbered(100, 17, "dpc_bonus_005", 2000000), Numbered(125, 18, "dps_150_shot_125", 10000000)}));
  Numbered(
      t, 40, 40, 4, 1000, 75,
      with({Numbered(10, 19, "dps_100_sword_10", 10000), Numbered(25, 20, "dps_100_sword_25", 25000),
            Numbered(50, 21, "dps_100_sword_50", 100000), Numbered(75, 22, "dps_150_sword_75", 800000)}));
  Numbered(t, 50, 50, 5, 4000, 245,
           with({Numbered(23, 23, "hero_50_10", 40000), Numbered(24, 24, "dps_100_axe_25", 100000),
                 Numbered(25, 25, "dps_100_axe_50", 400000), Numbered(26, 26, "dps_all_25", 3200000),
                 Numbered(27, 27, "dpc_bonus_005", 32000000)}));
  Numbered(t, 60, 60, 6, 20000, 975,
           with({Numbered(28, 28, "hero_60_10", 200000), Numbered(29, 29, "dps_all_20", 500000),
                 Numbered(30, 30, "dps_all_20", 2000000), Numbered(31, 31, "dps_all_20", 16000000),
                 Numbered(32, 32, "dpc_bonus_005", 160000000)}));
  Numbered(
      t, 70, 70, 7, 100000, 3725,
      with({Numbered(33, 33, "dps_100_hammer_10", 1000000), Numbered(34, 34, "dps_100_hammer_25", 2500000),
            Numbered(35, 35, "dps_100_hammer_50", 10000000),
            Numbered(36, 36, "dps_150_hammer_75", 80000000)}));
  Numbered(
      t, 80, 80, 8, 400000, 10860,
      with({Numbered(37, 37, "dps_100_sword_10", 4000000), Numbered(38, 38, "dps_100_sword_25", 10000000),
            Numbered(39, 39, "dps_100_sword_50", 40000000), Numbered(40, 40, "dps_all_25", 320000000)}));
  Numbered(
      t, 90, 90, 9, 2500000, 47150,
      with({Numbered(41, 41, "dps_100_sword_10", 25000000), Numbered(42, 42, "dps_100_sword_25", 62500000),
            Numbered(43, 43, "dps_100_sword_50", 250000000),
            Numbered(44, 44, "dps_150_sword_75", INT64_C(2000000000))}));
  // Big numbers are written both with a decimal comma and with a decimal point in this table, so
  // Quad::Parse has to accept either.
  Add(t, 295, "HERO_LIGHT_ANGEL_NAME", "HERO_LIGHT_ANGEL_DESC", "UI_hero_light_angel",
      Quad::Parse("1,68E+47"), Quad::Parse("1,23E+42"),
      with({Named(0, "HERO_ABILITY_DAILY_LIGHT_ANGEL_NAME", "hero_gods_aurora_1"),
            Named(1, "HERO_ABILITY_ANGELS_COMBO_NAME", "set_angels"),
            Named(10, "HERO_ABILITY_SCIENCE_COMBO_ACTIVE_NAME", "set_scientist"),
            Named(25, "HERO_ABILITY_LIGHT_ANGEL_02_NAME", "hero_angel_dps_heaven", "2.32701738243718E+49"),
            Named(50, "HERO_ABILITY_LIGHT_ANGEL_03_NAME", "hero_science_bonus", "2.79242085892462E+50"),
            Named(100, "HERO_ABILITY_LIGHT_ANGEL_05_NAME", "hero_angel_dps_heaven", "2.79242085892462E+53"),
            Named(150, "HERO_ABILITY_LIGHT_ANGEL_06_NAME", "hero_angel_dps_rune", "2.79242085892462E+55")}),
      HeroType::DPS, 50, "LightAngel");
  Add(t, 375, "HERO_GOD_ZEUS_NAME", "HERO_GOD_ZEUS_DESCR", "UI_hero_gods_zeus", Quad::Parse("5E+96"),
      Quad::Parse("5E+90"),
      with({Named(0, "HERO_ABILITY_DAILY_ZEUS_NAME", "hero_gods_zeus_1"),
            Named(1, "HERO_ABILITY_SET_GODS_NAME", "set_gods"),
            Named(10, "HERO_ABILITY_ZEUS_01_NAME", "hero_gods_zeus_10", "2.77777777777778E+98"),
            Named(25, "HERO_ABILITY_ZEUS_02_NAME", "hero_gods_zeus_25", "6.94444444444445E+98"),
            Named(50, "HERO_ABILITY_ZEUS_03_NAME", "hero_science_bonus", "8.33333333333333E+99"),
            Named(125, "HERO_ABILITY_ZEUS_05_NAME", "hero_gods_zeus_50", "8.33333333333333E+102"),
            Named(150, "HERO_ABILITY_ZEUS_06_NAME", "hero_gods_zeus_50", "8.33333333333333E+104")}),
      HeroType::DPS, 50, "Zeus");
  // None of this hero's abilities has a price, so its damage grows with level alone: level 50
  // gives 50 times the base. The same holds for the heroes after it.
  Add(t, 470, "HERO_GRASSHOPER_NAME", "HERO_GRASSHOPER_DESCR", "UI_hero_grasshoper", Quad::Parse("5,0E+140"),
      Quad::Parse("5,0E+130"),
      with({Named(10, "HERO_ABILITY_GRASSHOPER_01_NAME", "hero_grasshoper_10"),
            Named(25, "HERO_ABILITY_GRASSHOPER_02_NAME", "hero_grasshoper_25"),
            Named(50, "HERO_ABILITY_GRASSHOPER_03_NAME", "hero_grasshoper_50"),
            Named(75, "HERO_ABILITY_GRASSHOPER_04_NAME", "hero_grasshoper_50")}),
      HeroType::DPS, 50, "Grasshopper");
  // These magnitudes are far beyond a double, which ends near 1.8E+308, so they must stay text
  // parsed into a Quad and cannot become numeric literals.
  Add(t, 3000, "HERO_GOD2_1_XIN_NAME", "HERO_GOD2_1_XIN_DISCR", "UI_hero_gods2_1_xing",
      Quad::Parse("1E+1025"), Quad::Parse("1E+1000"),
      with({Named(0, "HERO_ABILITY_GOD2_1_XIN_01_NAME", "hero_gods2_1_xing_1"),
            Named(1, "HERO_ABILITY_SET_GOD2_CHINA_NAME", "set_china_gods"),
            Named(10, "HERO_ABILITY_GOD2_1_XIN_02_NAME", "hero_gods2_1_xing_10"),
            Named(25, "HERO_ABILITY_GOD2_1_XIN_03_NAME", "hero_gods2_1_xing_25"),
            Named(50, "HERO_ABILITY_GOD2_1_XIN_04_NAME", "hero_event_bonus"),
            Named(125, "HERO_ABILITY_GOD2_1_XIN_06_NAME", "hero_gods2_1_xing_50"),
            Named(150, "HERO_ABILITY_GOD2_1_XIN_07_NAME", "hero_gods2_1_xing_50")}),
      HeroType::DPS, 250, "China_Xing");
  Add(t, 3030, "HERO_GOD2_2_NAGA_NAME", "HERO_GOD2_2_NAGA_DISCR", "UI_hero_gods2_2_naga",
      Quad::Parse("1E+1325"), Quad::Parse("1E+1300"),
      with({Named(0, "HERO_ABILITY_GOD2_2_NAGA_01_NAME", "hero_gods2_2_naga_1"),
            Named(1, "HERO_ABILITY_SET_GOD2_CHINA_NAME", "set_china_gods"),
            Named(10, "HERO_ABILITY_GOD2_2_NAGA_02_NAME", "hero_gods2_2_naga_10"),
            Named(25, "HERO_ABILITY_GOD2_2_NAGA_03_NAME", "hero_gods2_2_naga_25"),
            Named(50, "HERO_ABILITY_GOD2_2_NAGA_04_NAME", "hero_event_bonus"),
            Named(125, "HERO_ABILITY_GOD2_2_NAGA_06_NAME", "hero_gods2_2_naga_50"),
            Named(150, "HERO_ABILITY_GOD2_2_NAGA_07_NAME", "hero_gods2_2_naga_50")}),
      HeroType::DPS, 250, "Naga");
  Add(t, 2202, "HERO_BS_EVENT_BOSS_03_NAME", "HERO_BS_EVENT_BOSS_03_DESCR", "UI_hero_bsevent_boss_03",
      Quad::Parse("1E+974"), Quad::Parse("1E+950"),
      with({Named(1, "HERO_ABILITY_EVENT_BONUS_NAME", "hero_event_bonus"),
            Named(10, "HERO_ABILITY_BS_EVENT_01_NAME", "dps_150_sword_75"),
            Named(25, "HERO_ABILITY_BS_EVENT_02_NAME", "dps_150_hammer_75"),
            Named(50, "HERO_ABILITY_BS_EVENT_03_NAME", "dps_150_hammer_75"),
            Named(75, "HERO_ABILITY_BS_EVENT_04_NAME", "dps_150_axe_75")}),
      HeroType::DPS, 150, "Lich_small");
}

// Damage is level times base, times one plus the number of priced abilities reached. Hero 20 has a
// base of 5 and priced abilities at 10 and 25: level 24 gives 24 * 5 * 2 = 240, level 25 gives 25
// * 5 * 3 = 375. Level 0 gives zero.
Quad GetHeroDps(const TinyClickerHero& hero, int level) {
  Quad base = Quad(level) * hero.Config->Dps;
  int n = 0;
  for (const auto& ability : hero.Config->Abilities)
    if (ability->Price > Quad() && ability->Level <= level) ++n;
  return base * Quad(1 + n);
}

// Recomputes the derived fields from the level and config, which must be set. The result depends
// on coins and artifacts too, so it goes stale when either changes, not just when the hero levels
// up.
void UpdateHero(TinyClickerHero& hero, Quad coins, const TinyClickerArtifactActions& actions) {
  const int level = hero.Level;
  // The cost of a single step, from this level to the next. Truncation comes before the discount,
  // so the final price can still carry a fraction.
  Quad price = Quad::Truncate(model::core_math::HeroUpgradeCost(hero.Config->Price, level, level + 1));
  if (price < Quad()) price = Quad();
  for (const auto& ability : hero.Config->Abilities)
    if (ability->Level <= level + 1) price += ability->Price;
  // The reduction is a share of one: 0.25 leaves a factor of 0.75, turning 100 into 75, and 0
  // leaves the price as it is. It covers the ability prices as well, since they are already in the
  // sum.
  float factor = 1.0F - actions.GetAction(config::ArtifactEffectType::HeroesPriceReduction);
  hero.Price = price * Quad(static_cast<double>(factor));
  hero.Dps = GetHeroDps(hero, level);
  // Shows what the next level would bring, including an ability reached exactly there: hero 20 at
  // level 24 has 240 now and 375 next.
  hero.NextDps = GetHeroDps(hero, level + 1);
  hero.LevelLimit = tiny_clicker_data::GetRarityData(hero.Config->Rarity).LevelLimit;
  // Compares the discounted price, so it must follow the assignment above. Coins equal to the
  // price are enough.
  bool affordable = hero.Price <= coins;
  // Level 0 means not hired yet. Hidden is not among the outcomes, so a hidden hero leaves that
  // state on its first update. The tutorial waits on these states: a hired hero is Owned or
  // Upgradable whatever the coins.
  if (level < 1)
    hero.State = affordable ? TinyHeroState::Ownable : TinyHeroState::Available;
  else
    hero.State = affordable ? TinyHeroState::Upgradable : TinyHeroState::Owned;
}

}  // namespace orvik::onboarding::tiny_clicker_utils
