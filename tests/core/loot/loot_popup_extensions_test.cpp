/*
 * Checks the helpers that turn loot into inline text icons and that choose which issued loot a
 * popup shows. A tag is looked up by kind or by catalogue entry, and MakeTextSprite builds on it
 * by replacing the tag with its sprite text.
 */
#include "core/loot/loot_popup_extensions.h"

#include <gtest/gtest.h>

#include "localization/tag_localization.h"

namespace orvik::core {
namespace {

using config::LootBaseData;
using config::LootType;
using localization::TagLocalization;

TEST(LootPopupExtensions, TagsAndSprites) {
  const std::string coins = TagLocalization::ReplaceTags("@coins@");
  EXPECT_EQ(loot_popup::MakeTextSprite(LootType::Gold), coins);
  EXPECT_EQ(loot_popup::MakeTextSprite(LootType::Gold, 32), "<size=32>" + coins + "</size>");
  // Asked by kind alone, trash gives an empty string; asked by entry, the id decides, so 55 has a
  // tag and 57 has none.
  EXPECT_EQ(loot_popup::MakeTextTag(LootType::Trash), "");

  const LootBaseData horn(55, LootType::Trash, 0, false, false);
  const LootBaseData other(57, LootType::Trash, 0, false, false);
  const LootBaseData shard(301, LootType::HeroShard, 0, false, false);
  const LootBaseData soul(2, LootType::Soul, 0, false, false);
  EXPECT_EQ(loot_popup::MakeTextTag(&horn), "@bugle@");
  EXPECT_EQ(loot_popup::MakeTextTag(&other), std::nullopt);
  // A missing tag becomes empty text here, so the result can be joined to a string without a
  // check.
  EXPECT_EQ(loot_popup::MakeTextSprite(&other), "");
  EXPECT_EQ(loot_popup::MakeTextTag(&shard), "@packbox@");
  EXPECT_EQ(loot_popup::MakeTextTag(&soul), "@soul@");
  EXPECT_EQ(loot_popup::MakeTextTag(nullptr), std::nullopt);
}

TEST(LootPopupExtensions, WhatThePopupsShow) {
  const auto entry = [](std::int32_t id, LootType type, bool hidden = false) {
    return std::make_shared<const LootBaseData>(id, type, 0, false, hidden);
  };
  const model::IssuedLootCollection issued(
      {model::LootIssuedData(entry(0, LootType::Gold), generic::Quad(5), {}, {}),
       model::LootIssuedData(entry(40, LootType::Trash), generic::Quad(1), {}, {}),
       model::LootIssuedData(entry(42, LootType::Trash, true), generic::Quad(1), {}, {}),
       model::LootIssuedData(entry(50, LootType::Chest), generic::Quad(1), {}, {}),
       model::LootIssuedData(entry(70, LootType::Rune), generic::Quad(1), {}, {})},
      model::LootIssueSource::Chest);
  auto ids = [](const model::IssuedLootCollection& c) {
    std::vector<std::int32_t> out;
    for (const auto& e : c.Entries()) out.push_back(e.Id());
    return out;
  };
  // The hidden item 42 and the rune are dropped in both cases; passing false also drops the gold
  // and the chest, leaving 40.
  EXPECT_EQ(ids(loot_popup::SliceForPopup(issued, true)), (std::vector<std::int32_t>{0, 40, 50}));
  EXPECT_EQ(ids(loot_popup::SliceForPopup(issued, false)), (std::vector<std::int32_t>{40}));
  // A null entry is accepted and counts as not shown.
  EXPECT_FALSE(loot_popup::CanBeShownInPopup(nullptr));
}

}  // namespace
}  // namespace orvik::core
