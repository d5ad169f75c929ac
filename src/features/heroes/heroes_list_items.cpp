/*
 * Lays out the heroes list as plain records and picks the player's own name and avatar.
 * BuildListEntries adds the entries from top to bottom and notes each hero's entry index on the
 * way; IndexOf and StructureChanged later read those notes.
 */
#include "features/heroes/heroes_list_items.h"

#include "model/players/avatar.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"

namespace orvik::features::heroes {

PlayerInfo OwnPlayerInfo(const model::IUserProfile& profile, const model::IProfileHelper* helper) {
  // The icon stays empty without a helper, without a found avatar, or when UseXelAvatar() holds.
  PlayerInfo info{profile.Nickname(), {}};
  // The profile keeps the icon's id; its picture is the icon table's, found by the profile helper.
  if (helper != nullptr)
    if (const auto avatar = helper->AvatarInfo(profile.PlayerIcon(), false);
        avatar && !avatar->UseXelAvatar())
      info.AvatarIcon = avatar->Icon();
  return info;
}

std::optional<std::size_t> ListEntries::IndexOf(std::int32_t heroId) const {
  // Searches in list order, so an id listed twice gives its first entry.
  for (const auto& [id, index] : HeroIndex) {
    if (id == heroId) return index;
  }
  return std::nullopt;
}

ListEntries BuildListEntries(const std::vector<std::int32_t>& ordinary,
                             const std::optional<std::vector<std::int32_t>>& hidden, bool showHint,
                             const ListHeights& heights) {
  ListEntries list;
  // An absent and an empty hidden list both give no rows.
  if (hidden) {
    const std::size_t n = hidden->size();
    for (std::size_t first = 0; first < n; first += 4) {
      ListItemData row;
      row.Type = ElementType::Row;
      RowAlignment alignment;
      // Ten hidden heroes make rows of 4, 4 and 2: Top, Middle and Bottom. Five make Top and
      // Bottom, and four or fewer a single Once row. The outer rows get 20 extra height each, and
      // a lone row both shares, 40.
      if (n < 5) {
        alignment = RowAlignment::Once;
        row.Height = heights.Row + 40;
      } else if (first == 0) {
        alignment = RowAlignment::Top;
        row.Height = heights.Row + 20;
      } else if (first + 4 < n) {
        alignment = RowAlignment::Middle;
        row.Height = heights.Row;
      } else {
        alignment = RowAlignment::Bottom;
        row.Height = heights.Row + 20;
      }
      // DataId carries the alignment for a row but the hero's id for a hero entry, so read it
      // together with Type.
      row.DataId = static_cast<std::int32_t>(alignment);
      for (std::size_t i = first; i < n && i < first + 4; ++i) {
        row.HeroIds.push_back((*hidden)[i]);
        // The row is not pushed yet, so the present size is the index it will get; all its heroes
        // share that index.
        list.HeroIndex.emplace_back((*hidden)[i], list.Entries.size());
        ++list.HeroesInRows;
      }
      list.Entries.push_back(std::move(row));
    }
  }
  for (std::int32_t id : ordinary) {
    list.HeroIndex.emplace_back(id, list.Entries.size());
    list.Entries.push_back({id, {}, heights.Hero, ElementType::Hero});
  }
  if (showHint) list.Entries.push_back({0, {}, heights.Hint, ElementType::Hint});
  list.HintShown = showHint;
  list.Entries.push_back({0, {}, heights.Bottom, ElementType::Bottom});
  return list;
}

bool StructureChanged(const ListEntries& old, std::size_t ordinary, std::size_t hidden, bool showHint) {
  // Compares counts, not ids: swapping one hero for another of the same kind returns false.
  return old.OrdinaryCount() != ordinary || old.HeroesInRows != hidden || old.HintShown != showHint;
}

}  // namespace orvik::features::heroes
