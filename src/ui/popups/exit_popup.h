#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class BackKeyTable;

// Asks whether to leave the game.
class IExitPopup {
 public:
  virtual ~IExitPopup() = default;
  virtual void Show(std::optional<std::string> ok, std::optional<std::string> no,
                    std::optional<std::string> text, std::optional<std::string> title, bool isNoVisible,
                    std::function<void()> onOk, std::function<void()> onNo) = 0;
};

// The question whether to leave the game. It stands outside the popup queue, over everything, and is
// reached through its static operations, so that start-up can use it before any screen exists.
class ExitPopup final : public platform::Component, public IExitPopup {
 public:
  // Leaves the game; the shell sets it. Without one, yes only hides the question.
  static void SetQuit(std::function<void()> quit);

  // Nothing happens while no exit popup exists. A missing text takes its localised default.
  static void ShowStatic(std::optional<std::string> ok, std::optional<std::string> no,
                         std::optional<std::string> text, std::optional<std::string> title, bool isNoVisible,
                         std::function<void()> onOk, std::function<void()> onNo);
  static bool IsVisible();
  static void Hide();
  static ExitPopup* Instance();
  // The back key's exit question: hidden when it shows, else asked with its defaults, the no button
  // shown and no actions, so that yes leaves the game.
  static void InstallBackKeys(BackKeyTable& table);

  void Show(std::optional<std::string> ok, std::optional<std::string> no, std::optional<std::string> text,
            std::optional<std::string> title, bool isNoVisible, std::function<void()> onOk,
            std::function<void()> onNo) override;
  void Toggle(bool shown);

  void OnYesClick();
  void OnNoClick();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ExitPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Button> _yesButton;
  generic::Ref<platform::Button> _noButton;
  generic::Ref<platform::Label> _yesText;
  generic::Ref<platform::Label> _noText;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Label> _title;
  std::function<void()> _onOk;
  std::function<void()> _onNo;
};

}  // namespace orvik::ui
