// The autochess profile screen: one player's standing in one rating period (name, realm, clan, rank,
// rating and best rating) and the configured statistics in a plain block and a per-race block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/networking/chess_history_records.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct ChessRankEntry;
struct ChessStatEntry;
struct RealmConfig;
}  // namespace orvik::config
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::autochess {

// One statistic of the profile: its icon, name and value.
class ChessProfileStatUIItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _name, _score;

  void Set(const std::string& icon, const std::string& name, const std::string& score);
  void Hide();
  static void Describe(platform::Fields<ChessProfileStatUIItem>& f);
};

class ChessProfileUIView final : public ui::InteractableView {
 public:
  generic::Enevt<> CloseClicked;

  void Show();
  void Hide();
  void SetPlayer(const model::PlayerChessStatsData& player, const config::RealmConfig& realm,
                 const config::ChessRankEntry* rank);
  // Plain statistics to the main block and per-race ones to the race block, each by entry id; a block
  // with more statistics than items grows copies of its first item.
  void SetStats(const std::vector<model::ChessStat>& stats,
                const std::vector<std::shared_ptr<const config::ChessStatEntry>>& entries);

  void OnBackClick() { CloseClicked.Dispatch(); }
  static void Describe(platform::Fields<ChessProfileUIView>& f);

  const std::vector<generic::Ref<ChessProfileStatUIItem>>& MainStats() const { return _mainStats; }
  const std::vector<generic::Ref<ChessProfileStatUIItem>>& RaceStats() const { return _raceStats; }

 private:
  std::string Valued(const std::string& text) const;

  std::vector<generic::Ref<ChessProfileStatUIItem>> _mainStats, _raceStats;
  platform::Color _valueColor{0.95F, 0.85F, 0.6F, 1};
  generic::Ref<platform::Label> _userName, _userClan, _userRealm, _chessRank, _chessScore, _chessMaxScore;
  generic::Ref<gui::ImageBind> _chessRankIcon;
};

}  // namespace orvik::features::autochess
