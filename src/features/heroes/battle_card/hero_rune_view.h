// The rune panel of the expanded hero: opened on an empty socket it offers the player's runes to insert,
// opened on a filled one it shows the rune and its ways out (free, for bottles, or as a duplicate). It only
// shows what it is given and raises events; the runes mediator decides.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::model {
struct BattlerHeroAbilityInfo;
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattlerAbilityUIItem;
}

namespace orvik::features::heroes {

ORVIK_ENUM(EjectRuneMode, std::uint8_t, Free = 0, Paid = 1, Dublicate = 2)

class HeroRuneView final : public platform::LayoutFollower, public platform::IRecyclingListSource {
 public:
  static constexpr float kCellSize = 124;
  // The panel's top edge in portrait, where the screen's header overlaps it.
  static constexpr float kPortraitTopOffset = -61;
  // What the panel keeps under the ways out of a socketed rune.
  static constexpr float kBottomMargin = 20;

  std::vector<generic::Ref<platform::Node>> _insertElements;
  generic::Ref<platform::Label> _addAbilityText;
  generic::Ref<gui::ActionButton> _addRuneButton;
  generic::Ref<platform::Node> _dublicateRoot;
  generic::Ref<platform::RecyclingList> _grid;
  platform::TemplateRef _cellTemplate;
  std::vector<generic::Ref<platform::Node>> _removeElements;
  std::vector<generic::Ref<platform::Node>> _removeDublicateElements;
  generic::Ref<platform::Label> _ejectText, _ejectPaidText;
  generic::Ref<gui::ActionButton> _ejectButton, _ejectPaidButton, _ejectDubButton;
  generic::Ref<platform::Label> _titleText;
  platform::Color _startTitleColor{1, 1, 1, 1};
  generic::Ref<platform::Label> _runeTitleText;
  generic::Ref<gui::ActionButton> _closeButton;
  generic::Ref<platform::Node> _abilitiesRoot;
  platform::TemplateRef _abilityItem;
  generic::Ref<platform::ScrollRect> _abilitesScroller;
  // The shade under a panel shorter than its place, over what it leaves in view.
  generic::Ref<platform::Node> _shade;

  generic::Enevt<> CloseClicked;
  generic::Enevt<> AddClicked;
  generic::Enevt<EjectRuneMode> EjectClicked;
  generic::Enevt<std::int32_t> ItemClicked;

  void Toggle(bool value);
  void Hide() { Toggle(false); }
  void ShowAddRune();
  void ShowViewRune(bool isDublicate);
  void SetListDatas(std::vector<std::shared_ptr<const model::LootUIItemData>> list);
  // The abilities the rune grants; a new rune brings the list back to its start.
  void UpdateAbilities(std::int32_t runeId, const std::vector<model::BattlerHeroAbilityInfo>& infos);
  // The selected rune's line, its free-eject chance (0.35 is 35 %), its bottle price, and whether the
  // hero already carries it where the same rune may not sit twice.
  void UpdateRunes(const std::string& title, float chance, std::int32_t cost, bool same);
  bool AddMode() const { return _addMode; }

  // The chance as a whole percent, halves to the even neighbour.
  static std::string FormatChance(float chance);

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  const std::vector<generic::Ref<ui::BattlerAbilityUIItem>>& AbilityItems() const { return _items; }
  std::size_t ShownAbilities() const { return _shownAbilities; }
  std::int32_t ShownRuneId() const { return _runeId; }

  void Start() override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  static void Describe(platform::Fields<HeroRuneView>& f);

 private:
  void Wire();
  void RefreshTitles();
  void FitAbilities();
  void FitToContent();

  std::vector<std::shared_ptr<const model::LootUIItemData>> _data;
  std::vector<generic::Ref<ui::BattlerAbilityUIItem>> _items;
  std::size_t _shownAbilities = 0;
  bool _initialized = false;
  bool _wired = false;
  bool _addMode = false;
  std::int32_t _runeId = -1;
  // The panel's bottom offsets as laid out at its whole height.
  std::optional<glm::vec2> _fullOffsetMin;
};

}  // namespace orvik::features::heroes
