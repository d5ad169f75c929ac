// The clan's army camp: the heroes lent to it, the player's own first, and the picker in which the
// player chooses heroes of their own to lend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "model/battler/battler_party_card_data.h"
#include "model/clans/shared_card_data.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::generic {
class IRoutine;
}  // namespace orvik::generic
namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::heroes {
class BattlerDeckHeroPortraitItem;
}  // namespace orvik::features::heroes
namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui
namespace orvik::features::battler {
class BattlerAddCardPanel;
}  // namespace orvik::features::battler

namespace orvik::features::clans {

class HeroSharingUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  generic::Ref<platform::RecyclingList> _campList;
  platform::TemplateRef _rowTemplate;
  platform::TemplateRef _titleTemplate;
  float _rowSize = 164;
  float _titleSize = 52;
  // The height of a title with its note, where the layout sets the note on a line of its own.
  float _notedTitleSize = 0;
  std::vector<platform::Color> _titleColors;
  std::vector<std::string> _titleKeys;
  // The notes beside the two titles where their section holds no hero while the other does.
  std::vector<std::string> _titleNoteKeys;
  float _cardScale = 1;
  std::int32_t _rowCapacity = 5;
  // The wide layout's line of cards, when given: the side panel is drawn small across the wide screen,
  // so its lines hold fewer, larger cards and stand taller.
  platform::TemplateRef _wideRowTemplate;
  float _wideRowSize = 0;
  // Across the wide screen a title with its note sets the note on a line under it, in a title this tall.
  platform::TemplateRef _wideTitleTemplate;
  float _wideNotedTitleSize = 0;
  std::int32_t _wideRowCapacity = 0;
  generic::Ref<gui::ActionButton> _backButton;
  generic::Ref<gui::ActionButton> _addHeroButton;
  generic::Ref<platform::Node> _addRoot;
  generic::Ref<platform::Label> _addCounter;
  std::vector<generic::Ref<heroes::BattlerDeckHeroPortraitItem>> _addSlots;
  generic::Ref<platform::RecyclingList> _addList;
  generic::Ref<gui::ActionButton> _addBackButton;
  generic::Ref<gui::ActionButton> _proceedButton;
  generic::Ref<battler::BattlerAddCardPanel> _cardPanel;
  // The camp drawn in the height that the picker's short list of heroes leaves under it.
  generic::Ref<ui::PictureUnderList> _addUnderList;
  // The camp with the clan's heroes in it, in the height that a short camp leaves under
  // its list, or while the clan's members lent none, the party's cards with what fills the section.
  generic::Ref<ui::PictureUnderList> _underList;
  generic::Ref<platform::Node> _heroPictureScene;
  generic::Ref<platform::Node> _heroPictureCards;
  // Shown while the camp holds no hero: what fills it.
  generic::Ref<platform::Node> _emptyText;

  generic::Enevt<> BackClicked;
  generic::Enevt<std::int32_t, std::optional<std::string>> CardClicked;
  generic::Enevt<> AddHeroClicked;
  generic::Enevt<> AddCardsBackClicked;
  generic::Enevt<model::BattlerHeroUIInfo> AddCardsSelected;
  generic::Enevt<std::int32_t> AddCardsCleared;
  generic::Enevt<> AddCardsProceedClicked;

  // Two sections, each a title row and the cards in rows of the row's capacity.
  void UpdateCards(const std::vector<model::SharedCardData>& own,
                   const std::vector<model::SharedCardData>& share, bool resetPosition);
  void ShowAddCards(const std::string& counter);
  void HideAddCards();
  // Slot i shows the i-th selected card or nothing; the candidates are greyed when not enabled and
  // marked when selected.
  void UpdateAddCards(const std::vector<std::optional<model::BattlerPartyCardData>>& selected,
                      const std::vector<model::BattlerPartyCardData>& cards, bool enoughCurrency,
                      const std::string& buttonText, bool resetPosition);
  battler::BattlerAddCardPanel* ViewCardPanel() const { return _cardPanel.Get(); }
  std::int32_t AddCardsCount() const { return static_cast<std::int32_t>(_addSlots.size()); }
  bool AddCardsVisible() const;

  // What the camp list holds: a row without cards is a section title.
  struct CampRow {
    std::vector<model::SharedCardData> Cards;
    bool Title = false;
    // A title whose section holds no hero while the other section does.
    bool None = false;
  };
  const std::vector<CampRow>& CampRows() const { return _campRows; }
  const std::vector<std::vector<model::BattlerRowCardData>>& AddRows() const { return _addRows; }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<HeroSharingUIView>& f);

 private:
  void OnBack() { BackClicked.Dispatch(); }
  void OnAddHero() { AddHeroClicked.Dispatch(); }
  void OnAddBack() { AddCardsBackClicked.Dispatch(); }
  void OnProceed() { AddCardsProceedClicked.Dispatch(); }
  void OnSlotClicked(std::int32_t index) { AddCardsCleared.Dispatch(index); }
  void Reload(const generic::Ref<platform::RecyclingList>& list, bool resetPosition,
              std::shared_ptr<generic::IRoutine>& scroll);
  generic::Steps ScrollToStart(generic::Ref<platform::RecyclingList> list);

  // The list's frame ends under its last row, so that its first hero is drawn large in the height
  // left where it has room; `fullOffsetMin` keeps the frame's bottom edge as the template lays it out.
  void FitList(platform::RecyclingList* list, std::optional<glm::vec2>& fullOffsetMin,
               const ui::PictureUnderList* under, std::size_t rows, float& spread);

  // The camp list's and the picker list's bottom edges as the template lays them out.
  std::optional<glm::vec2> _campFullOffsetMin;
  std::optional<glm::vec2> _addFullOffsetMin;
  // What each row of heroes takes over its own height, where the rows share a height too short for the
  // picture under them.
  float _campSpread = 0, _addSpread = 0;
  std::vector<CampRow> _campRows;
  std::vector<std::vector<model::BattlerRowCardData>> _addRows;
  std::shared_ptr<generic::IRoutine> _campScroll;
  std::shared_ptr<generic::IRoutine> _addScroll;
};

}  // namespace orvik::features::clans
