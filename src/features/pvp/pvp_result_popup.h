// The result of a PvP run: a victory with what it brought and the opponent's hero, a defeat with the
// hero it cost, or the foe a letter found; and the tip shown to a player who lost.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "generic/lifetime/ref.h"
#include "model/pvp/pvp_records.h"
#include "ui/popups/popup.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui

namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class HeroAvatarSetter;
class IPopupManager;
}  // namespace orvik::ui

namespace orvik::features::pvp {

class PVPResultPopupArgs : public ui::PopupArgs {
 public:
  PVPResultPopupArgs(std::shared_ptr<const model::IPVPInfo> info, std::function<void()> onOk)
      : PVPInfo(std::move(info)), OnOk(std::move(onOk)) {}
  std::shared_ptr<const model::IPVPInfo> PVPInfo;
  std::function<void()> OnOk;
};

class PVPResultUIPopup final : public ui::PopupOf<PVPResultPopupArgs> {
 public:
  static constexpr const char* VictoryTitleKey = "POPUP_PVP_VICTORY_TITLE";
  static constexpr const char* VictoryMessageKey = "POPUP_PVP_VICTORY_MESSAGE";
  static constexpr const char* VictoryReceived = "POPUP_PVP_VICTORY_RECEIVED";
  static constexpr const char* DefeatTitleKey = "POPUP_PVP_DEFEAT_TITLE";
  static constexpr const char* DefeatMessageKey = "POPUP_PVP_DEFEAT_MESSAGE";
  static constexpr const char* TrackedMessageKey = "MAIL_PVP_TRACKED_OPEN_MESSAGE";

  void Awake() override;
  void OnDestroy() override;
  // The OK and back buttons alike: the OK action, then the popup closes.
  void OnOkClicked();

  static void Describe(platform::Fields<PVPResultUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<PVPResultPopupArgs> args) override;

 private:
  void ShowVictory(const model::IPVPInfo& info);
  void ShowDefeat(const model::IPVPInfo& info);

  std::function<void()> _onOk;
  std::vector<generic::Ref<gui::ActionButton>> _okButtons;
  generic::Ref<platform::Node> _background;
  generic::Ref<platform::Node> _victoryRoot;
  generic::Ref<platform::Label> _victoryTitle;
  generic::Ref<platform::Label> _victoryMessage;
  generic::Ref<platform::Label> _victoryReceived;
  generic::Ref<ui::HeroAvatarSetter> _victoryHero;
  generic::Ref<platform::Node> _defeatRoot;
  generic::Ref<platform::Label> _defeatTitle;
  generic::Ref<platform::Node> _defeatHeroRoot;
  generic::Ref<platform::Node> _defeatNoHeroRoot;
  generic::Ref<platform::Label> _defeatMessage;
  generic::Ref<ui::HeroAvatarSetter> _defeatHero;
  generic::Ref<platform::Node> _trackedRoot;
  generic::Ref<platform::Label> _trackedName;
  generic::Ref<gui::ImageBind> _trackedFlag;
};

class PVPTipsPopupArgs : public ui::PopupArgs {
 public:
  explicit PVPTipsPopupArgs(model::PVPTipType type) : TipType(type) {}
  model::PVPTipType TipType;
};

class PVPTipsUIPopup final : public ui::PopupOf<PVPTipsPopupArgs> {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnOkClicked() { Close(); }

  static void Describe(platform::Fields<PVPTipsUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<PVPTipsPopupArgs> args) override;

 private:
  generic::Ref<gui::ActionButton> _okButton;
  generic::Ref<platform::Label> _message;
  generic::Ref<gui::ImageBind> _tipImage;
  generic::Ref<gui::ImageBind> _heroImage;
};

// Queues the result of a run with its OK action; `actionOnClose` runs once the queue has run empty,
// after a tip that the OK action queued.
void ShowPVPPopup(ui::IPopupManager& popups, std::shared_ptr<const model::IPVPInfo> pvpInfo,
                  std::function<void()> onOk, std::function<void()> actionOnClose);
// Queues a tip; `actionOnClose` runs once the queue has run empty.
void ShowPVPTipsPopup(ui::IPopupManager& popups, model::PVPTipType tipType,
                      std::function<void()> actionOnClose = {});

}  // namespace orvik::features::pvp
