/*
 * Checks that VipStats turns the user's VIP rank into modifiers on a real ClickerStats and takes
 * them off again. The rank is set on the user profile, and the Authenticated event or a call to
 * Refresh then makes VipStats look up that rank's entry in the bank and apply its bonuses. The
 * bank here knows rank 2 alone, so other ranks stand for having no bonuses. The results are read
 * from the stats next to a hero modifier that VipStats must leave alone.
 */
#include "core/clicker/vip_stats.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "config/bank/bank_config.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "core/clicker/clicker_stats.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/players/user_profile.h"

namespace orvik::core {
namespace {

// Only the VIP levels of a bank.
class VipLevels final : public config::IBankConfig {
 public:
  // A rank that has no entry gives null, which is the case that rank 5 exercises below.
  std::shared_ptr<const config::VipAccountEntry> GetVipAccountEntry(int32_t id) const override {
    auto found = levels.find(id);
    return found == levels.end() ? nullptr : found->second;
  }
  std::shared_ptr<const config::BankEntry> GetEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::BankEntry> FindEntryByProductID(const std::string&) const override {
    return nullptr;
  }
  std::shared_ptr<const config::BankEntry> FindEntryByType(config::BankItemType) const override {
    return nullptr;
  }
  // The interface returns a reference, so the empty list has to be a member that outlives the
  // call.
  const std::vector<std::shared_ptr<const config::BankEntry>>& Entries() const override { return none; }
  std::vector<std::shared_ptr<const config::BankEntry>> Products() const override { return {}; }
  bool HasEntry(int32_t) const override { return false; }

  std::map<int32_t, std::shared_ptr<const config::VipAccountEntry>> levels;
  std::vector<std::shared_ptr<const config::BankEntry>> none;
};

class VipStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    tables.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, tables);
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    stats.OnInjected();
    auto level = std::make_shared<config::VipAccountEntry>();
    // Covers the different treatments in one rank: DPS is a plain factor, crit chance is added,
    // the hero souls bonus comes on top of 1, and the gold bonus is one that is not applied.
    level->Bonuses = {{StatType::DPS, 1.5},
                      {StatType::CritChance, 0.05},
                      {StatType::GoldMultiplier, 3},
                      {StatType::HeroSoulsMultiplier, 0.25}};
    bank.levels[2] = level;
    vip.NetworkingNotifier = &networking;
    vip.ClickerStats = &stats;
    vip.UserProfile = &user;
    vip.BankConfig = &bank;
    // The stats must be injected first, since VipStats writes its modifiers into them.
    vip.OnInjected();
    // A base of 100 DPS makes the VIP factor visible; a factor on zero would leave zero.
    stats.SetModifier("hero-modifier_1", StatType::DPS, model::ModifierType::Additive, Quad(100),
                      Element::Neutral);
  }
  void TearDown() override {
    // Disposed in the reverse of the injection order, so the stats are still alive while VipStats
    // lets go.
    vip.OnDispose();
    stats.OnDispose();
  }

  Quad Value(StatType stat) { return stats.GetStatValue(stat, Element::Neutral); }

  config::GlobalConfig globalConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  ClickerStats stats;
  model::UserProfile user;
  VipLevels bank;
  VipStats vip;
};

TEST_F(VipStatsTest, TheRanksBonusesComeWithAuthenticationAndGoWithTheRank) {
  // The rank has to be in the profile before the event arrives, because the bonuses are applied
  // from it at that moment.
  user.SetVipAccountLevel(2);
  networking.Notify<model::NetworkingEvents::Authenticated>();
  // 100 * 1.5 = 150.
  EXPECT_EQ(Value(StatType::DPS), Quad(150));
  EXPECT_EQ(Value(StatType::CritChance), Quad(0.05));
  // The configured 0.25 is a raise, not a factor: 1 + 0.25 = 1.25. Used directly as a factor it
  // would cut the stat to a quarter.
  EXPECT_EQ(Value(StatType::HeroSoulsMultiplier), Quad(1.25));
  // Stats that the rank does not raise are left as they are.
  EXPECT_EQ(Value(StatType::GoldMultiplier), Quad(1));
  EXPECT_EQ(stats.GetModifierValue("vip_account_dps"), Quad(1.5));

  // A rank without a level of its own, and rank 0, take every VIP modifier off.
  stats.SetModifier("vip_account_old", StatType::ClickDamage, model::ModifierType::Additive, Quad(9),
                    Element::Neutral);
  // Rank 5 has no entry. The refresh must also remove "vip_account_old", which no current bonus
  // names, so the removal goes by the ids' common start and not by a list of bonuses. Click damage
  // falls back to its base of 1.
  user.SetVipAccountLevel(5);
  vip.Refresh();
  EXPECT_EQ(Value(StatType::DPS), Quad(100));
  EXPECT_EQ(Value(StatType::ClickDamage), Quad(1));
  // Puts the bonuses of rank 2 back, so that the step to rank 0 has something to remove.
  user.SetVipAccountLevel(2);
  vip.Refresh();
  user.SetVipAccountLevel(0);
  vip.Refresh();
  EXPECT_EQ(Value(StatType::DPS), Quad(100));
  EXPECT_EQ(Value(StatType::CritChance), Quad(0));
  EXPECT_EQ(Value(StatType::HeroSoulsMultiplier), Quad(1));
}

}  // namespace
}  // namespace orvik::core
