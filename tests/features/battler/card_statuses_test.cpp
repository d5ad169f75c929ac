/*
 * Checks how a battler card's statuses become icons, in two steps. The first test turns a status
 * mask, a proc value and an effect list straight into icon keys, with no card involved, and
 * compares whole vectors, so a key out of order fails as surely as a missing one. The second puts
 * effects on a card built in a CardWorld and reads back the sprites its row drew, first with five
 * effects and then after a single one replaces them.
 */
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "features/battler/card/card_statuses.h"

namespace orvik::features::battler {
namespace {

using battle_engine::CardStatusMask;
using battle_engine::Effect;
using testing::CardWorld;
using testing::MakeSnapshot;

// ORs the raw bits and casts back, so a case can name several statuses at once; an empty list
// gives 0 and a repeated flag changes nothing.
CardStatusMask Mask(std::initializer_list<CardStatusMask> flags) {
  std::int64_t bits = 0;
  for (auto f : flags) bits |= generic::EnumToRaw(f);
  return static_cast<CardStatusMask>(bits);
}

std::int64_t StatusKey(CardStatusMask mask) { return BattlerStatusCardStatusAppliedKey::GetKey(mask); }

TEST(BattlerCardStatusResolverTest, KeysInTheOrderTheIconsShow) {
  const auto group = BattlerCardStatusResolver::GroupedMasks().front();
  EXPECT_EQ(generic::EnumToRaw(group), 3768320);
  struct Case {
    CardStatusMask status;
    double proc;
    std::vector<Effect> effects;
    std::vector<std::int64_t> keys;
  };
  // Keys written as numbers are a value times 256 plus a small kind, so 10 * 256 + 2 is 2562. Six
  // immunities together fold into three keys, while burn and devour alone keep one each, devour
  // first although the mask names it second. A proc of 0.3 adds no key beside Silent, but -0.1
  // adds the debuffed one.
  const Case cases[] = {
      {CardStatusMask::Silent, 0.3, {}, {1024 * 256 + 1}},
      {Mask({CardStatusMask::BurnImmune, CardStatusMask::DevourImmune, CardStatusMask::DecayImmune,
             CardStatusMask::CorruptionImmune, CardStatusMask::ShapeshiftImmune,
             CardStatusMask::DebuffImmune}),
       0,
       {},
       {StatusKey(CardStatusMask::DebuffImmune), StatusKey(CardStatusMask::Hexproof), StatusKey(group)}},
      {Mask({CardStatusMask::BurnImmune, CardStatusMask::DevourImmune}),
       0,
       {},
       {StatusKey(CardStatusMask::DevourImmune), StatusKey(CardStatusMask::BurnImmune)}},
      {CardStatusMask::None,
       -0.1,
       {},
       {BattlerStatusStatsAlteredKey::GetKey(BattlerStatusStatType::PROC_CHANCE,
                                             BattlerStatusValueAlteration::Debuffed)}},
      {CardStatusMask::None,
       0,
       {Effect::Stun, Effect::Poison, Effect::Burn},
       {10 * 256 + 2, 40 * 256 + 2, 60 * 256 + 2}},
  };
  for (const Case& c : cases) {
    const battle_engine::EffectList effects(c.effects.begin(), c.effects.end());
    EXPECT_EQ(BattlerCardStatusResolver::ResolveStatuses(c.status, c.proc, &effects), c.keys)
        << generic::EnumToRaw(c.status);
  }
  // The ORed bits of HP and ATK must give the same key as MORE_THAN_ONE, so a change to both stats
  // needs one key, not two.
  const auto both = BattlerStatusStatsAlteredKey::GetKey(
      static_cast<BattlerStatusStatType>(generic::EnumToRaw(BattlerStatusStatType::HP) |
                                         generic::EnumToRaw(BattlerStatusStatType::ATK)),
      BattlerStatusValueAlteration::Buffed);
  EXPECT_EQ(both, BattlerStatusStatsAlteredKey::GetKey(BattlerStatusStatType::MORE_THAN_ONE,
                                                       BattlerStatusValueAlteration::Buffed));
}

TEST(BattlerCardStatusesTest, SlotsFillFromTheFirstAndTheRestHide) {
  CardWorld world;
  BattlerCard& card = world.MakeCard(0, 3);
  auto* row = card.Statuses();
  for (auto effect : {Effect::Poison, Effect::Bleed, Effect::Burn, Effect::Stun, Effect::Sleep}) {
    BattlerCardStatuses::StatusEffectEntry entry;
    entry._key._effect = generic::EnumToRaw(effect);
    entry._spriteName = "status_" + std::string(generic::EnumName(effect));
    row->_statusesEffectsEntries.push_back(entry);
  }
  auto snapshot = MakeSnapshot(7, 100);
  // The effects come in the reverse of the entries' order, so Poison in slot 0 shows that the row
  // does not simply follow the snapshot's list.
  snapshot.Effects = std::make_shared<const battle_engine::EffectList>(
      battle_engine::EffectList{Effect::Sleep, Effect::Stun, Effect::Burn, Effect::Bleed, Effect::Poison});
  card.SetScale(true, 1, false);
  card.SetData(snapshot, nullptr, {SnapshotType::Animated});
  auto sprite = [&](std::size_t i) {
    return row->_statuses[i]->_sprite->OwnerNode().GetComponent<platform::SpriteRenderer>();
  };
  EXPECT_EQ(sprite(0)->SpriteName(), "status_Poison");
  EXPECT_EQ(sprite(2)->SpriteName(), "status_Burn");
  EXPECT_TRUE(sprite(2)->Enabled());
  EXPECT_LT(row->_statuses[0]->OwnerNode().LocalScale().x, 0);  // an opponent's icons are mirrored back

  // The shorter list has to repaint slot 0 and switch off the renderers of slots 1 and 2, or old
  // icons would stay beside the stun.
  card.SetEffects({Effect::Stun}, SnapshotType::Animated);
  EXPECT_EQ(sprite(0)->SpriteName(), "status_Stun");
  EXPECT_FALSE(sprite(1)->Enabled());
  EXPECT_FALSE(sprite(2)->Enabled());
}

}  // namespace
}  // namespace orvik::features::battler
