/*
 * Puts the main castle ahead of its outposts and pairs each with the person shown as its owner.
 * Ordered gives the sequence that Datas relies on, as Datas takes the first entry for the main
 * castle and reads both the king and the admins from that castle's member list.
 */
#include "features/realms/castles/castle_owners.h"

#include <algorithm>
#include <string>

#include "model/players/profile_helper.h"
#include "model/realm/realm_entities_controller.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::realms::castle_owners {

using config::RealmEntityType;
using model::ClanMember;
using model::ClanRank;

namespace {

// The first member with the leader's rank wins; a castle without members to look through has no
// leader.
std::optional<ClanMember> LeaderOf(const Entity& castle) {
  if (!castle || !castle->DarkCastleAddition) return std::nullopt;
  for (const ClanMember& member : castle->DarkCastleAddition->OwnerClanMembers)
    if (member.Rank == ClanRank::Leader) return member;
  return std::nullopt;
}

}  // namespace

std::vector<Entity> Ordered(const model::IRealmEntitiesController& entities) {
  std::vector<Entity> list = entities.SelfEntities(RealmEntityType::DarkCastle);
  if (list.size() != 4) return {};
  auto main =
      std::find_if(list.begin(), list.end(), [](const Entity& e) { return e && e->Id.IsMainDarkCastle(); });
  if (main == list.end()) return {};
  // The main castle is copied out before the erase, which invalidates `main`. The outposts keep
  // the order they came in.
  std::vector<Entity> castles{*main};
  list.erase(main);
  castles.insert(castles.end(), list.begin(), list.end());
  return castles;
}

std::optional<std::vector<CastleUIItemData>> Datas(const std::vector<Entity>& castles,
                                                   const model::IProfileHelper& profiles) {
  if (castles.empty() || !castles[0]->DarkCastleAddition) return std::nullopt;
  const auto& members = castles[0]->DarkCastleAddition->OwnerClanMembers;
  const std::optional<ClanMember> leader = LeaderOf(castles[0]);
  std::vector<const ClanMember*> admins;
  for (const ClanMember& member : members)
    if (member.Rank == ClanRank::Admin) admins.push_back(&member);
  // Sorting by ID ties each admin to the same outpost even if the members arrive in another order.
  std::stable_sort(admins.begin(), admins.end(),
                   [](const ClanMember* a, const ClanMember* b) { return a->ID < b->ID; });
  auto display = [&profiles](const ClanMember* member) {
    if (member == nullptr) return CastleUserUIData();
    auto avatar = profiles.AvatarInfo(member->Avatar, false);
    return CastleUserUIData(ui::UIHelper::FormattedPlayerName(member->Name, member->PlayerType),
                            avatar.get());
  };
  std::vector<CastleUIItemData> datas;
  CastleUIItemData king;
  king.Owner = display(leader ? &*leader : nullptr);
  king.Captured = castles[0]->DarkCastleAddition->Captured;
  king.BattleIsActive = castles[0]->Battle.has_value();
  datas.push_back(std::move(king));
  for (std::size_t i = 1; i < castles.size(); ++i) {
    const Entity& outpost = castles[i];
    CastleUIItemData data;
    // Outposts start at 1 and admins at 0. With two admins, outposts 1 and 2 get admins 0 and 1,
    // and outpost 3 gets a default owner.
    data.Owner = display(i - 1 < admins.size() ? admins[i - 1] : nullptr);
    // An outpost without the addition counts as not captured.
    data.Captured = outpost->DarkCastleAddition && outpost->DarkCastleAddition->Captured;
    data.BattleIsActive = outpost->Battle.has_value();
    datas.push_back(std::move(data));
  }
  return datas;
}

}  // namespace orvik::features::realms::castle_owners
