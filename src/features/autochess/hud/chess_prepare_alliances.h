// The alliances that the player's board is building while a round is prepared: one row an alliance
// with its levels filled to the player's cards, the round's title, and a mark when there are none.
// Its panel is as tall as what it lists, up to its own length, past which the rows scroll.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Label;
class RectTransform;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattleBonusItem;
}

namespace orvik::features::autochess {

struct ChessAllianceProgress;

class ChessPrepareAlliancesPanel final : public platform::Component {
 public:
  static constexpr const char* RoundKey = "CHESS_PREPARE_ROUND";

  generic::Ref<platform::Node> _prepareAlliancesRoot;
  generic::Ref<platform::Node> _prepareAlliancesListRoot;
  platform::TemplateRef _prepareAlliancesItem;
  generic::Ref<platform::Node> _prepareAlliancesEmpty;
  generic::Ref<platform::Label> _prepareAlliancesRound;
  // The panel drawn behind the title and the rows, and the view the rows scroll in; a layout that
  // draws its panel full or lets its rows stand gives neither.
  generic::Ref<platform::RectTransform> _background;
  generic::Ref<platform::ScrollRect> _scroller;

  // Rows are made on demand and kept; those beyond the list hide. A row's tap reports its alliance.
  void SetPrepareAlliances(std::int32_t round, const std::vector<ChessAllianceProgress>& rows,
                           std::function<void(std::int32_t)> onClick = {});
  void ShowPrepareAlliances();
  void HidePrepareAlliances();
  bool Visible() const;
  std::size_t RowsMade() const { return _prepareAlliances.size(); }
  ui::BattleBonusItem* Row(std::size_t i) const;

  void OnRectChanged() override;

  static void Describe(platform::Fields<ChessPrepareAlliancesPanel>& f);

 private:
  void OnRowClick(std::int32_t group);
  // Sizes the panel to the title and the rows, up to the panel's own length, and lets the rows scroll
  // only when they are longer than their view. A hidden panel has no layout yet: it fits when shown.
  void FitToContent();

  std::vector<generic::Ref<ui::BattleBonusItem>> _prepareAlliances;
  std::function<void(std::int32_t)> _onClick;
};

}  // namespace orvik::features::autochess
