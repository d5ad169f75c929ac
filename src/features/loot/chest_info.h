// The chest info screen: one kind of held chest with its rarity, description, key and count, a
// preview of its contents, and the opening of one or many, which the game server decides.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/events/event_groups.h"
#include "model/loot/loot_ui_data.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IEvictionConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
class LongSlider;
}  // namespace orvik::gui

namespace orvik::model {
class IHeroesInfoHelper;
class ILootController;
class ILootDescriber;
class ILootHelper;
class IProgressProfile;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::loot {

class ChestInfoView final : public ui::InteractableView {
 public:
  static constexpr const char* NoneKey = "LOOT_HINT_POPUP_NONE";
  static constexpr const char* CountKey = "LOOT_HINT_POPUP_COUNT";
  // From this many openable chests on, the open button offers the slider.
  static constexpr std::int64_t ShowSliderLimit = 10;

  generic::Enevt<> ViewContent;
  generic::Enevt<std::int64_t> OpenChest;
  generic::Enevt<> Close;

  // `key` is none for a chest that needs none.
  void SetData(const model::LootUIItemData& data, const model::LootUIItemData* key, bool readOnly);
  std::int64_t OpenCount() const { return _openCount; }
  bool SliderShown() const;
  bool OpenButtonInteractable() const;
  gui::LongSlider* Slider() const { return _slider.Get(); }

  void OnOpenChest();
  void OnSliderOpen();
  void OnSliderBack();
  void OnContent() { ViewContent.Dispatch(); }
  void OnBack() { Close.Dispatch(); }
  static void Describe(platform::Fields<ChestInfoView>& f);

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _count;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _rarityFrame;
  generic::Ref<platform::Node> _rarityRoot;
  generic::Ref<platform::Label> _rarityText;
  generic::Ref<platform::Node> _descriptionRoot;
  generic::Ref<platform::Label> _descriptionText;
  generic::Ref<platform::Node> _keyGroup;
  generic::Ref<gui::ImageBind> _keyIcon;
  generic::Ref<platform::CanvasImage> _keyFrame;
  generic::Ref<platform::Label> _keyName;
  generic::Ref<platform::Label> _keyCount;
  generic::Ref<platform::Node> _sliderRoot;
  generic::Ref<gui::LongSlider> _slider;
  generic::Ref<platform::Label> _sliderDescription;
  generic::Ref<platform::Button> _openButton;
  std::int64_t _openCount = 1;
  std::int64_t _chestId = -1;
};

class IChestInfoMediator {
 public:
  virtual ~IChestInfoMediator() = default;
  virtual void SetChest(std::int32_t chestId, bool readOnly) = 0;
};

class ChestInfoMediator final : public ui::BaseMediator<ChestInfoView>, public IChestInfoMediator {
 public:
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesHelper);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  std::int32_t ChestConfigId = 0;
  bool ReadOnly = false;

  void SetChest(std::int32_t chestId, bool readOnly) override {
    ChestConfigId = chestId;
    ReadOnly = readOnly;
  }
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void SetData();
  // Applies the server's answer to an opening of `count` chests; false, changing nothing, without
  // loot or once the chest is gone from the config.
  bool ProcessLoot(const std::optional<std::vector<config::LootData>>& loot, std::int32_t configId,
                   std::int64_t count);

 private:
  void Please(bool subscribe);
  void OnClose();
  void OnViewContent();
  void OnOpenChest(std::int64_t count);
};

// Opens the chest info screen for a held chest once the player has reached the chest's level.
class ShowChestInfoCommand final : public framework::Command<int, bool> {
 public:
  DEPENDENCY(IChestInfoMediator, Mediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(config::IEvictionConfig, EvictionConfig);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);

  void Execute(int chestId, bool readOnly) override;
};

}  // namespace orvik::features::loot
