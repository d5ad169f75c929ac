// The party editing panel every card-battle deck screen shares: the party's slots (or a party of towers
// and trees with their descriptions), the facing opponent party, the powers of both, and the list of
// cards the player may take, in rows, optionally grouped under tier headers. It raises events and
// holds no rules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "model/battler/battler_party_card_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PictureUnderList;
class SpriteColorCache;
}  // namespace orvik::ui
namespace orvik::features::heroes {
class BattlerDeckHeroPortraitItem;
}

namespace orvik::features::battler {

// One row of the card list: cards, or a tier header when it holds none.
struct CardsRowData {
  std::vector<model::BattlerRowCardData> Cards;
  std::string Title;
  platform::Color Color = platform::colors::White;
};

class BattlerCardsPanel final : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Data = model::BattlerCardsPanelData;
  using Card = std::optional<model::BattlerPartyCardData>;
  using TierColors = std::pair<platform::Color, const ui::SpriteColorCache*>;

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _hint;
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _rowTemplate;
  platform::TemplateRef _tierTemplate;
  float _rowSize = 170;
  float _tierSize = 48;
  std::int32_t _rowCapacity = 5;
  // The wide layout's line of cards, when given: a panel that spans the wide screen holds more cards
  // a line than the tall column.
  platform::TemplateRef _wideRowTemplate;
  float _wideRowSize = 0;
  std::int32_t _wideRowCapacity = 0;
  generic::Ref<platform::Node> _tabsRoot;
  std::vector<generic::Ref<platform::CanvasImage>> _ownTabImages;
  std::vector<generic::Ref<platform::CanvasImage>> _sharedTabImages;
  std::vector<std::string> _tabSprites;
  std::vector<platform::Color> _tabColors;
  std::vector<generic::Ref<heroes::BattlerDeckHeroPortraitItem>> _portraits;
  generic::Ref<platform::Node> _ownRoot;
  generic::Ref<platform::Label> _powerLabel;
  std::vector<generic::Ref<heroes::BattlerDeckHeroPortraitItem>> _towerPortraits;
  std::vector<generic::Ref<platform::Label>> _towerDescriptions;
  generic::Ref<platform::Node> _towerRoot;
  std::vector<generic::Ref<heroes::BattlerDeckHeroPortraitItem>> _opponentPortraits;
  generic::Ref<platform::Node> _opponentRoot;
  generic::Ref<platform::Label> _opponentPower;
  generic::Ref<platform::Label> _currencyIcon;
  generic::Ref<platform::Label> _currencyCounter;
  generic::Ref<gui::ActionButton> _applyButton;
  generic::Ref<gui::ActionButton> _backButton;
  // Said over the card list while it offers no card: the text of key i on tab i, the last key past them.
  generic::Ref<platform::Label> _emptyText;
  std::vector<std::string> _emptyKeys;
  // The picture over that text, as the keys go by tab, where a tab's list is of a place of its own (the
  // army camp's); none keeps the list's own.
  std::vector<std::string> _emptyPictures;
  // The list's frame, which ends under its rows while they are fewer than its height holds, and what
  // draws the list's picture in the height that it leaves under them. The frame stands in a place of
  // its own, where the layout gives the place its height; the list may be drawn scaled inside it.
  generic::Ref<platform::Node> _listFrame;
  generic::Ref<ui::PictureUnderList> _underList;
  float portraitScale = 0.64F;
  bool AllowCrowns = false;

  generic::Enevt<std::int32_t> SelectedCardClicked;
  generic::Enevt<model::BattlerHeroUIInfo> CardClicked, OpponentCardClicked;
  generic::Enevt<> CardsCancelClicked, CardsApplyClicked, OwnTabClicked, SharedTabClicked;

  void ShowCards();
  void HideCards();
  bool IsShown() const;
  void UpdateCards(const Data& data, bool useTier, bool resetPosition,
                   std::optional<TierColors> cardsTierColors);
  void SetupTowerCards(const std::vector<Card>& selected);
  // True when a slot is free.
  bool SetupOwnCards(const std::vector<Card>& selected);
  void SetupOpponentCards(const std::optional<std::vector<Card>>& opponentParty,
                          std::int64_t opponentPartyValue);
  void SetupCards(const std::vector<Card>& selected, const std::vector<model::BattlerPartyCardData>& cards,
                  bool hasSpaces, bool useTier, bool resetPosition, platform::Color outTier,
                  const ui::SpriteColorCache* cardsTierColors);
  void SetCurrency(const std::string& text, const std::string& icon);
  void SetApplyButtonInteractable(bool value, bool visible, const std::optional<std::string>& title);
  void SetTabsState(bool showTabsRoot, std::int32_t tab);
  const std::vector<generic::Ref<heroes::BattlerDeckHeroPortraitItem>>& Portraits() const {
    return _portraits;
  }
  const std::vector<CardsRowData>& Rows() const { return _rows; }
  void OnOwnTabClick() { OwnTabClicked.Dispatch(); }
  void OnSharedTabClick() { SharedTabClicked.Dispatch(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<BattlerCardsPanel>& f);

 private:
  void OnSlotClicked(std::int32_t index) { SelectedCardClicked.Dispatch(index); }
  void OnOpponentClicked(std::int32_t index);
  generic::Steps ScrollToTop();
  void ShowEmptyText();
  // Stands the list's frame at its whole height, lays the list out in it, and raises the frame's
  // bottom edge to the rows' foot when they are fewer than it holds; a full or empty list keeps it.
  void FitListFrame();

  std::vector<CardsRowData> _rows;
  std::optional<std::vector<Card>> _opponent;
  bool _updated = false;
  std::int32_t _tab = 0;
  // The frame's bottom offsets at its whole height, as the template lays it out.
  std::optional<glm::vec2> _frameFullOffsetMin;
  std::shared_ptr<generic::IRoutine> _scroll;
};

}  // namespace orvik::features::battler
