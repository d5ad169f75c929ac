// The artifacts screen: the currency texts, the rows of owned artifacts, the upgrade step button, and
// the offer and reset panels. Its mediator fills it and hears every press through its events.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "features/artifacts/artifact_rows.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {
class SelectableListItem;
}

namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui

namespace orvik::features::artifacts {

class ArtifactsUIView;

// One row: an artifact with its upgrade button, or a header, the reset button or a separator.
class ArtifactUIItem final : public platform::Component {
 public:
  void SetData(ArtifactUIItemData data, ArtifactsUIView* owner);
  void Refresh();
  const ArtifactUIItemData& Data() const { return _data; }

  void OnUpgradeClick();
  void OnResetClick();
  static void Describe(platform::Fields<ArtifactUIItem>& f);

 private:
  generic::Ref<platform::Node> _itemRoot, _normalHeaderRoot, _resetButtonRoot, _hiddenHeaderRoot,
      _separatorRoot;
  generic::Ref<platform::Button> _upgradeButton;
  generic::Ref<platform::Label> _upgradeCaption, _nameText, _levelText, _descriptionText;
  generic::Ref<gui::ImageBind> _artifactIcon, _background;
  generic::Ref<ArtifactsUIView> _owner;
  ArtifactUIItemData _data;
};

// The offer: one icon slot an offered artifact; a chosen one can be bought, none chosen rerolls.
class PurchaseArtifactUISubview final : public platform::Component {
 public:
  generic::Enevt<model::ArtifactInfo> BuyArtifactClicked;
  generic::Enevt<> RerollClicked;
  generic::Enevt<> PopupClosed;

  bool IsShown() const { return _isShown; }
  int SelectedIndex() const { return _selectedIndex; }
  bool BuyEnabled() const;
  void Show(std::vector<model::ArtifactInfo> infos);
  // Prices by currency loot id: the price and whether the player can pay it.
  void Setup(bool canReroll, std::int64_t rerollCost,
             std::map<std::int32_t, std::pair<std::int64_t, bool>> costs);
  void ResetSelection() { _selectedIndex = -1; }
  void Hide();

  void Awake() override;
  void OnItemClick(int index);
  void OnBuyClick();
  static void Describe(platform::Fields<PurchaseArtifactUISubview>& f);

 private:
  void SwitchSelection(int index);

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _neutralText, _artifactNameText, _artifactDescriptionText, _buyForText,
      _buyCostLabel, _buyCaption;
  generic::Ref<platform::Button> _buyButton;
  std::vector<generic::Ref<ui::SelectableListItem>> _listItems;
  int _selectedIndex = -1;
  std::int64_t _rerollCost = 0;
  bool _canReroll = false;
  bool _isShown = false;
  std::map<std::int32_t, std::pair<std::int64_t, bool>> _costs;
  std::vector<model::ArtifactInfo> _infos;
};

// The reset confirmation with the refund of souls and hearts.
class ResetArtifactsUISubview final : public platform::Component {
 public:
  generic::Enevt<> OKButtonClicked;
  generic::Enevt<> PopupClosed;

  bool IsShown() const;
  void Show(std::int64_t souls, std::int64_t hearts);
  void Hide();
  void OnOkClick() { OKButtonClicked.Dispatch(); }
  static void Describe(platform::Fields<ResetArtifactsUISubview>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _soulsText, _heartsText;
};

class ArtifactsUIView final : public ui::InteractableView, public platform::ILayoutFollower {
 public:
  generic::Enevt<> PurchaseNewArtifactButtonClicked;
  generic::Enevt<> ResetArtifactsButtonClicked;
  generic::Enevt<> MultiplierButtonClicked;
  generic::Enevt<std::int32_t> UpgradeButtonClicked;

  void UpdateArtifacts(std::vector<ArtifactUIItemData> rows);
  // Refreshes every artifact row from its data.
  void Refresh();
  std::vector<ArtifactUIItemData>& Rows() { return _dataList; }
  const std::vector<ArtifactUIItem*>& Items() const { return _artifactItems; }

  void SetActiveSoulsText(const std::string& text);
  void SetInactiveSoulsText(const std::string& text);
  void SetHeartsText(const std::string& text);
  void SetShardsText(const std::string& text);
  void SetNoArtifactsTextVisible(bool visible);
  void SetPurchaseArtifactsButtonEnabled(bool enabled);
  void SetScrollEnabled(bool enabled);
  void SetMultiplierButtonState(const std::string& caption);
  void LockButtons(bool locked);

  PurchaseArtifactUISubview* PurchaseSubview() const { return _purchaseArtifactsUISubview.Get(); }
  ResetArtifactsUISubview* ResetSubview() const { return _resetArtifactsUISubview.Get(); }

  void OnPurchaseClick() { PurchaseNewArtifactButtonClicked.Dispatch(); }
  void OnMultiplierClick() { MultiplierButtonClicked.Dispatch(); }
  void OnResetArtifactsButtonClick() { ResetArtifactsButtonClicked.Dispatch(); }
  void OnUpgradeClick(std::int32_t id) { UpgradeButtonClicked.Dispatch(id); }
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  static void Describe(platform::Fields<ArtifactsUIView>& f);

 protected:
  void OnInitialize() override;

 private:
  ArtifactUIItem* MakeItem();
  // Raises the buttons under the list, and the ground with them, by `raise`.
  void RaiseTheFoot(float raise);

  generic::Ref<platform::Label> _activeSoulsText, _inactiveSoulsText, _heartsText, _shardsText,
      _noArtifactsText, _multiplierCaption;
  generic::Ref<platform::Button> _purchaseArtifactsButton, _multiplierButton;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Node> _content;
  generic::Ref<ui::PictureUnderList> _underList;
  // The buttons under the list and the screen's ground, which end under the list where the height it
  // leaves is too short for the picture; each one's bottom offsets as laid out at the screen's height.
  generic::Ref<platform::Node> _buttonsRow, _ground;
  std::optional<glm::vec2> _buttonsOffsetMin, _groundOffsetMin;
  // The list's frame's bottom offsets as laid out at the screen's height.
  std::optional<glm::vec2> _fullOffsetMin;
  platform::TemplateRef _artifactItemPrefab;
  generic::Ref<PurchaseArtifactUISubview> _purchaseArtifactsUISubview;
  generic::Ref<ResetArtifactsUISubview> _resetArtifactsUISubview;
  std::vector<ArtifactUIItemData> _dataList;
  std::vector<ArtifactUIItem*> _artifactItems;
  std::map<std::int32_t, ArtifactUIItem*> _artifactItemsDict;
  bool _locked = false;
};

}  // namespace orvik::features::artifacts
