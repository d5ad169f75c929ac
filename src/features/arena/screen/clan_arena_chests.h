// The parts of the clan arena screen that show its prize chests: a slot of the chest row, the league's
// special chest that fills with victories, and the chest popup with its info and prize faces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/clans/chest_info.h"
#include "platform/scene/component.h"

namespace orvik::config {
struct ArenaChestEntry;
struct PVPExpendableEntry;
}  // namespace orvik::config
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class CanvasGroup;
class Graphic;
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::arena {

// One slot of the chest row: a won chest's picture and timer, or the empty slot.
class ClanArenaChest final : public platform::Component {
 public:
  static constexpr const char* ReadyKey = "CLAN_ARENA_GET_PRIZE";

  generic::Enevt<std::int32_t> OnClick;

  void UpdateChest(const std::optional<model::ChestInfo>& chest, bool anyOpened, bool anyOpening);
  std::int32_t Index() const { return _index; }
  bool HasChest() const { return _chest.has_value(); }
  std::string TimerText() const;
  bool SelectionShown() const;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ClanArenaChest>& f);

 private:
  void Clicked() { OnClick.Dispatch(_index); }
  void ShowTimer();

  generic::Ref<platform::Button> _button;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Node> _glow, _emptySlot, _selection, _timerRoot;
  generic::Ref<platform::Label> _timer;
  std::int32_t _index = 0;
  std::optional<model::ChestInfo> _chest;
};

// The league's special chest: a bar of the victories it needs and, once full, its collect button
// sliding in with a growing glow.
class ClanArenaSpecialChest final : public platform::Component {
 public:
  // How far the collect button stands to the right while the chest fills.
  static constexpr float ButtonOffset = 230;

  generic::Enevt<> OnSpecial;

  void SetData(std::int32_t wins, const config::ArenaChestEntry* specialChest);
  void UpdateSpecialChest(float progress, bool isButtonEnabled, float openingState);
  bool ButtonEnabled() const;
  float ButtonX() const;
  std::string ProgressText() const;

  void Awake() override;
  static void Describe(platform::Fields<ClanArenaSpecialChest>& f);

 private:
  void Clicked() { OnSpecial.Dispatch(); }

  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _name, _progressText;
  generic::Ref<platform::Slider> _backgroundBar, _progressBar;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Node> _buttonRoot, _glow;
  generic::Ref<platform::Graphic> _glowBackground;
  generic::Ref<platform::CanvasGroup> _progressGroup;
  std::int32_t _wins = 0;
  std::optional<float> _buttonY;
};

// The chest popup: a chest's name and description with its button, which opens, collects or cracks it
// as its state says, or the prize a chest has just given.
class ClanArenaChestPopup final : public platform::Component {
 public:
  static constexpr const char* OpenKey = "CLAN_ARENA_BUTTON_OPEN";
  static constexpr const char* PrizeTitleKey = "CLAN_ARENA_PRIZE_TITLE";

  generic::Enevt<> OnChest;
  generic::Enevt<> OnCancel;

  void ShowChestInfo(const config::ArenaChestEntry& chestEntry, model::ChestInfo chestInfo, bool anyOpening);
  // A currency's prize is its icon, its name and its amount; an item's its own icon, name and text.
  void ShowChestPrize(const std::string& currencyIcon, const std::string& currencyName,
                      const generic::Quad& count, const config::PVPExpendableEntry* expendableEntry,
                      const std::string& chestIcon);
  void Hide();
  bool IsChestRootVisible() const;
  // What the popup shows now, for its callers and tests.
  std::string ButtonText() const;
  bool ButtonGreen() const { return _green; }
  bool TimeRowShown() const;
  std::string TitleText() const;
  std::string PrizeNameText() const;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ClanArenaChestPopup>& f);

 private:
  void Chest() { OnChest.Dispatch(); }
  void Cancel() { OnCancel.Dispatch(); }
  void Refresh();
  void SetButton(bool green, std::string text);

  generic::Ref<platform::Node> _root, _cancelRoot, _timeRow, _currencyPrize, _expendablePrize, _separator;
  generic::Ref<platform::Button> _button, _cancelButton, _fadeBack;
  generic::Ref<platform::Graphic> _greenFace, _magentaFace;
  generic::Ref<platform::Label> _title, _description, _timeText, _currencyCount, _currencyName,
      _expendableName, _expendableDescription, _expendableCount;
  generic::Ref<gui::ImageBind> _icon, _currencyIcon, _expendableIcon;
  std::optional<model::ChestInfo> _info;
  bool _anyOpening = false;
  bool _green = true;
};

}  // namespace orvik::features::arena
