/*
 * Turns one player's record and statistics into the labels and rows of the profile screen.
 * SetPlayer writes the header with localized captions and puts a dash where the clan or rank is
 * absent. SetStats joins the received values with the configured entries by id, splits and sorts
 * them, and hands each block to FillBlock, which reuses, copies or hides row items. The item
 * vectors keep their copies between calls, so a later fill starts from the grown list.
 */
#include "features/autochess/profile/chess_profile_view.h"

#include <algorithm>
#include <map>

#include "config/chess/chess_entries.h"
#include "config/definitions/processed_tables.h"
#include "engine/extensions/color_extensions.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/widgets/bound_parts.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::autochess {

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

struct Shown {
  // Not null here: SetStats takes it from a map that leaves null entries out, and FillBlock
  // dereferences it without a test.
  std::shared_ptr<const config::ChessStatEntry> entry;
  // An absent value is drawn as a dash, while a real zero is drawn as 0.
  std::optional<std::int64_t> value;
};

// Fills the items with the block's statistics, growing copies of the first item when they are too few.
void FillBlock(std::vector<generic::Ref<ChessProfileStatUIItem>>& items, const std::vector<Shown>& block) {
  // The first item is the template for the copies, so without it the block stays as it is, even
  // when there are statistics to show.
  if (items.empty() || items.front().Get() == nullptr) return;
  // With 3 items and 5 statistics two copies are added; if the next call brings 2 statistics, the
  // items at indexes 2 to 4 are hidden below and kept for reuse.
  while (items.size() < block.size()) {
    platform::Node& first = items.front()->OwnerNode();
    platform::Node& copy = platform::Instantiate(first, first.Parent());
    items.emplace_back(copy.GetComponent<ChessProfileStatUIItem>());
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    ChessProfileStatUIItem* item = items[i].Get();
    if (item == nullptr) continue;
    if (i >= block.size()) {
      item->Hide();
      continue;
    }
    const Shown& stat = block[i];
    item->Set(stat.entry->IconId, Localized(stat.entry->NameId),
              stat.value ? std::to_string(*stat.value) : std::string("-"));
  }
}

}  // namespace

void ChessProfileStatUIItem::Set(const std::string& icon, const std::string& name, const std::string& score) {
  // An item hidden by an earlier, shorter block has to be switched on again.
  OwnerNode().SetActive(true);
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
  platform::SetText(_name, name);
  platform::SetText(_score, score);
}

void ChessProfileStatUIItem::Hide() { OwnerNode().SetActive(false); }

void ChessProfileStatUIItem::Describe(platform::Fields<ChessProfileStatUIItem>& f) {
  using Self = ChessProfileStatUIItem;
  // The icon may be left unbound, which is why Set tests it before use.
  f.Optional("_icon", &Self::_icon).Required("_name", &Self::_name).Required("_score", &Self::_score);
}

void ChessProfileUIView::Show() { OwnerNode().SetActive(true); }

void ChessProfileUIView::Hide() { OwnerNode().SetActive(false); }

std::string ChessProfileUIView::Valued(const std::string& text) const {
  return engine::color_extensions::Colorize(text, _valueColor);
}

void ChessProfileUIView::SetPlayer(const model::PlayerChessStatsData& player,
                                   const config::RealmConfig& realm, const config::ChessRankEntry* rank) {
  platform::SetText(_userName, ui::UIHelper::FormattedPlayerName(player.Name, player.PlayerType));
  platform::SetText(_userRealm, Localized("CHESS_PROFILE_SERVER") + " " + Localized(realm.NameKey));
  platform::SetText(
      _userClan, Localized("CHESS_PROFILE_CLAN") + " " +
                     (player.Clan ? ui::UIHelper::FormattedClanName(&*player.Clan, true) : std::string("-")));
  if (auto* icon = _chessRankIcon.Get()) {
    // Without a rank the icon's node is switched off, so a sprite from an earlier player doesn't
    // stay visible; a later call with a rank switches it on again.
    icon->OwnerNode().SetActive(rank != nullptr);
    if (rank != nullptr) icon->SetSpriteName(rank->IconID);
  }
  platform::SetText(_chessRank, Localized("CHESS_PROFILE_RANG") + " " +
                                    Valued(rank != nullptr ? Localized(rank->NameID) : std::string("-")));
  platform::SetText(_chessScore,
                    Localized("CHESS_PROFILE_RATING") + " " +
                        Valued(generic::BigNumber::Grouped(static_cast<double>(player.ChessRank.Points))));
  platform::SetText(
      _chessMaxScore,
      Localized("CHESS_PROFILE_MAXRATING") + " " +
          Valued(generic::BigNumber::Grouped(static_cast<double>(player.ChessRank.ReachedScore))));
}

void ChessProfileUIView::SetStats(const std::vector<model::ChessStat>& stats,
                                  const std::vector<std::shared_ptr<const config::ChessStatEntry>>& entries) {
  std::map<std::int32_t, std::shared_ptr<const config::ChessStatEntry>> byId;
  // When two entries share an id, the later one replaces the earlier.
  for (const auto& entry : entries)
    if (entry) byId[entry->Id] = entry;
  std::vector<Shown> main, race;
  for (const model::ChessStat& stat : stats) {
    auto found = byId.find(stat.Id);
    // A received statistic without a configured entry is dropped, and an entry without a received
    // statistic gets no row.
    if (found == byId.end()) continue;
    (found->second->StatSubKey > 0 ? race : main).push_back({found->second, stat.Value});
  }
  // If ids 7, 3 and 9 arrive and only entry 9 has a StatSubKey above 0, main ends as 3, 7 and race
  // as 9. The stable sort keeps statistics with the same id in the order they arrived.
  auto byEntryId = [](const Shown& x, const Shown& y) { return x.entry->Id < y.entry->Id; };
  std::stable_sort(main.begin(), main.end(), byEntryId);
  std::stable_sort(race.begin(), race.end(), byEntryId);
  FillBlock(_mainStats, main);
  FillBlock(_raceStats, race);
}

void ChessProfileUIView::Describe(platform::Fields<ChessProfileUIView>& f) {
  using Self = ChessProfileUIView;
  // Both item lists are bound here, and their first elements serve FillBlock as templates. The
  // rank icon is optional, so SetPlayer tests it for null.
  f.Required("_mainStats", &Self::_mainStats)
      .Required("_raceStats", &Self::_raceStats)
      .Optional("_valueColor", &Self::_valueColor)
      .Required("_userName", &Self::_userName)
      .Required("_userClan", &Self::_userClan)
      .Required("_userRealm", &Self::_userRealm)
      .Required("_chessRank", &Self::_chessRank)
      .Required("_chessScore", &Self::_chessScore)
      .Required("_chessMaxScore", &Self::_chessMaxScore)
      .Optional("_chessRankIcon", &Self::_chessRankIcon)
      .Method("OnBackClick", &Self::OnBackClick);
}

}  // namespace orvik::features::autochess
