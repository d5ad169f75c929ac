/*
 * Parses single rows and cells into loot entries and checks the tolerance of each reader: items,
 * chests, pack contents, packs and rewards. Rows are matched to fields through a header, so column
 * order does not matter and missing columns fall back to defaults. Malformed cells are treated
 * differently by each kind: some throw a FormatError, some give an empty pack, and reward text
 * yields no value, so callers must know which to expect.
 */
#include "config/loot/loot_entries.h"

#include <gtest/gtest.h>

#include "config/definitions/table_kinds.h"
#include "generic/debug/errors.h"

namespace orvik::config {
namespace {

using Row = std::vector<std::string>;

TEST(LootConfigEntry, ReadsColumnsByNameAndKeepsIconsApart) {
  // The columns are out of their usual order and include an unknown one, which is ignored. Blanks
  // around a number are trimmed, and a blank cell reads as 0 or false.
  const Row header = {"iconid", "extra", "smalliconid", "id", "type", "sortid", "cansend", "isenabled"};
  LootConfigEntry entry =
      LootConfigEntry::Parse(Row{"amulet", "x", "amulet", "43", " 9 ", " ", "", "1"}, header);
  EXPECT_EQ(entry.ID(), 43);
  EXPECT_EQ(entry.Base.Type(), LootType::Artifact);
  EXPECT_EQ(entry.Base.SortId(), 0);
  EXPECT_FALSE(entry.Base.CanSend());
  EXPECT_TRUE(entry.IsEnabled);
  // A small icon equal to the icon is the icon; a missing preview icon is the icon too.
  EXPECT_EQ(entry.Description.IconID(), "amulet");
  EXPECT_EQ(entry.Description.SmallIconID(), "amulet");
  EXPECT_EQ(entry.Description.PreviewIconID(), "amulet");
  EXPECT_EQ(entry.Description.NameID(), "");

  // A row without the type and isenabled columns gives type None and a disabled entry, so an item
  // has to be enabled explicitly.
  LootConfigEntry bare = LootConfigEntry::Parse(Row{"5"}, Row{"id"});
  EXPECT_EQ(bare.Base.Type(), LootType::None);
  EXPECT_FALSE(bare.IsEnabled);
  EXPECT_EQ(bare.Description.SmallIconID(), "");

  // Only the integer 1 is true; a cell that is no integer fails.
  EXPECT_FALSE(LootConfigEntry::Parse(Row{"2"}, Row{"ishidden"}).IsHidden());
  EXPECT_THROW(LootConfigEntry::Parse(Row{"yes"}, Row{"ishidden"}), generic::FormatError);
}

TEST(ChestConfigEntry, ContentIsAFixedPackAndABlankKeyIsNone) {
  const Row header = {"id", "content", "keyid"};
  ChestConfigEntry chest = ChestConfigEntry::Parse(Row{"50", "L:0:100,3:2", ""}, header);
  ASSERT_EQ(chest.PackFormats().Count(), 2u);
  EXPECT_FALSE(chest.PackFormats().IsRandom());
  // The second element "3:2" has no "L:" prefix, so it is pack 3 with count 2; "L:0:100" before it
  // is loot 0. Neither states a value, and it defaults to 1.
  EXPECT_EQ(chest.PackFormats()[1].LootFormat, LootFormat(true, 3, 2, 0));
  EXPECT_EQ(chest.PackFormats()[1].Value, 1);
  EXPECT_FALSE(chest.KeyLootId());
  // The check lets a blank key cell pass, so the reader takes it as no key.
  EXPECT_FALSE(ChestConfigEntry::Parse(Row{"50", "3", "   "}, header).KeyLootId());
  EXPECT_EQ(ChestConfigEntry::Parse(Row{"50", "3,x", "44"}, header).KeyLootId(), 44);
  // One unreadable element empties the whole pack, the valid 3 included, without throwing; the key
  // of the same row is still read.
  EXPECT_EQ(ChestConfigEntry::Parse(Row{"50", "3,x", "44"}, header).PackFormats().Count(), 0u);
}

TEST(LootContentEntry, ValueCellsGiveTheirRanges) {
  const Row header = {"Value", "ID"};
  // Each value is the loot id 7 followed by a count. A maximum below the minimum is raised to it,
  // so 4:1 gives 4 to 4, and a fourth part makes the reader keep just the first number, so 1:2:3
  // gives 1 to 1.
  struct Case {
    const char* value;
    int min, max;
  } cases[] = {{"7:3", 3, 3},     {"7:1:4", 1, 4}, {"7:4:1", 4, 4},
               {"7:(2-5)", 2, 5}, {"7:-3", 3, 3},  {"7:1:2:3", 1, 1}};
  for (const Case& c : cases) {
    LootContentEntry entry =
        LootContentEntry::Parse(Row{c.value, "12"}, header, tables::LootContentConfigTable.columns);
    EXPECT_EQ(entry.ID.Value, 12) << c.value;
    EXPECT_EQ(entry.LootID, 7) << c.value;
    EXPECT_EQ(entry.MinCount, c.min) << c.value;
    EXPECT_EQ(entry.MaxCount, c.max) << c.value;
  }
  // The count is required: a lone id throws.
  EXPECT_THROW(LootContentEntry::Parse(Row{"7", "1"}, header, tables::LootContentConfigTable.columns),
               generic::FormatError);

  LootContentEntry range;
  range.MinCount = 1;
  range.MaxCount = 4;
  // The middle of 1 and 4 is 2.5, which is rounded up to 3.
  EXPECT_EQ(range.MiddleCount(), 3);
  range.MinCount = range.MaxCount = 2;
  EXPECT_EQ(range.MiddleCount(), 2);
  range.MinCount = range.MaxCount = 0;
  EXPECT_EQ(range.MiddleCount(), 0);
}

TEST(LootPackEntry, ContentsIgnoreBlanksAndRoundTripThroughARow) {
  const Row header = {"id", "contents", "ishidden", "isenabled", "note"};
  const auto& declared = tables::LootPacksConfigTable.columns;
  LootPackEntry pack = LootPackEntry::Parse(Row{"4", "12 : 50 ,13:-2", "0", "1", "x"}, header, declared, {});
  // Blanks around the parts are dropped and the negative weight -2 becomes 0, so the content stays
  // in the list without any chance.
  const LootPackContents expected = {{12, 50}, {13, 0}};
  EXPECT_EQ(pack.Contents(), expected);
  EXPECT_TRUE(pack.IsEnabled);
  // Writing gives the cleaned form, not the original text, and the undeclared "note" column comes
  // out blank, so its "x" is lost.
  EXPECT_EQ(LootPackEntry::ToRow(header, declared, pack), (Row{"4", "12:50,13:0", "0", "1", ""}));

  LootPackEntry server =
      LootPackEntry::ParseFromServer(Row{"4", "12:50", "0", "1", ""}, header, declared, {});
  // A pack from the server keeps its parsed contents apart: Contents is empty, and the single
  // 12:50 is found only in StoredContents.
  EXPECT_TRUE(server.Contents().empty());
  EXPECT_EQ(server.StoredContents().size(), 1u);
  EXPECT_THROW(LootPackEntry::Parse(Row{"4", "12", "0", "1", ""}, header, declared, {}),
               generic::FormatError);
}

TEST(LootReward, ParsesPacksChestsAndLoot) {
  EXPECT_EQ(LootReward::Parse("15")->LootPackID(), 15);
  EXPECT_EQ(LootReward::Parse("CC7")->LootChestID(), 7);
  auto loot = LootReward::Parse("l:5:3");
  ASSERT_TRUE(loot);
  EXPECT_EQ(loot->LootID(), 5);
  EXPECT_EQ(loot->MinCount(), 3);
  EXPECT_EQ(loot->MaxCount(), 3);
  auto range = LootReward::Parse("L:5:(2-4)");
  ASSERT_TRUE(range);
  EXPECT_EQ(range->MinCount(), 2);
  EXPECT_EQ(range->MaxCount(), 4);
  EXPECT_EQ(range->ToString(), "Loot Reward with id='L:5:(2-4)'");
  // The reward syntax is stricter than that of content cells: a reversed range, a missing count,
  // an extra part or a blank before the count gives no reward at all.
  for (const char* text : {"L:5:(4-2)", "l:5", "l:5:3:1", "cc", "l:5: 3", "", " ", "x"}) {
    EXPECT_FALSE(LootReward::Parse(text)) << text;
  }
  try {
    (void)LootReward::Parse("15")->LootID();
    // Reached only if the accessor did not throw. A reward is exactly one kind, and asking for
    // another kind's id is an error, not a default.
    FAIL();
  } catch (const generic::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "[LootReward] This is not a loot");
  }
  EXPECT_THROW((void)loot->LootChestID(), generic::NotSupportedError);
}

}  // namespace
}  // namespace orvik::config
