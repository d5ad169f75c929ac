#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "ui/client/loader_interface.h"

namespace orvik::generic {
class IRoutine;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class Canvas;
class CanvasGroup;
class CanvasImage;
class Graphic;
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The screen that covers the game from the first frame until the HUD is ready: the artwork, the
// title, a progress bar with its label, a spinner, the logo stage, the login panel, the store hint and
// the error and ban panel, moved between with fades. It only presents; callers decide what to show.
// The maintenance and update notices and the account-deleted notice are screens of their own on its
// canvas.
class Loader final : public platform::Component, public ILoader {
 public:
  static Loader* Instance() { return gInstance; }
  // How the exit button ends the program; the shell sets it.
  static inline std::function<void()> QuitApplication;

  void Init(platform::Component* routineExecutor);

  bool IsShown() const override { return _isShown; }
  const std::string& Text() const override { return _textPrefix; }
  void SetText(std::string text) override { _textPrefix = std::move(text); }
  float Progress() const override;
  void SetProgress(float value);
  void Toggle(bool value) override;
  void ToggleProgressBar(bool value) override;
  generic::Steps Show(float speed) override;
  generic::Steps UpdateProgressBar(float progress, int frames, std::optional<std::string> text) override;
  void UpdateProgressBar(float progress, std::optional<std::string> text) override;

  void ResetLoader() override;
  generic::Steps Hide() override;
  void ToggleSpinner(bool value) override;
  generic::Steps ShowErrorMessage(std::string text, std::string title, bool showButton,
                                  std::string buttonKey) override;
  generic::Steps ShowError(std::optional<model::NetworkingException> exc,
                           std::optional<std::string> text) override;
  // The ban panel: its button opens the store page (reason 103), the support contact (the deleted
  // accounts) or closes the panel; the panel stays for the reasons whose button opens a page.
  generic::Steps ShowBanned(std::string icon, model::BanData ban, BanTexts text,
                            BanButton buttonData) override;

  const std::function<void()>& LoginClicked() const override { return _loginClicked; }
  void SetLoginClicked(std::function<void()> action) override { _loginClicked = std::move(action); }
  generic::Steps ShowLogo(std::string image) override;
  generic::Steps Pause() override;
  generic::Steps Resume() override;
  generic::Steps ShowLogin() override;
  // How the store hint and the ban panel open the game's store page; the shell sets it.
  static inline std::function<void()> OpenAppLink;
  static std::string GetErrorKey(const std::optional<model::NetworkingException>& e);

  void OnErrorClick();
  void OnExitClick();
  void OnLinkClick();
  void OnLoginClick();
  void OnRulesClicked();

  int ResetCount() const { return _resetCount; }
  bool ErrorShown() const;
  std::string_view LabelText() const;
  float FadeAlpha() const;
  bool SpinnerOn() const;
  bool LoginShown() const;
  float LoginAlpha() const;
  float LogoAlpha() const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<Loader>& f);

 private:
  static inline Loader* gInstance = nullptr;

  std::string ComposeLabel() const;
  void SetLabel(const std::string& text);
  void SetFlare(float fill, std::optional<float> scroll);
  generic::Steps Fade(float from, float to, float speed);
  generic::Steps Lerp(platform::CanvasGroup* group, bool forward);
  static generic::Steps RotateSpinnerRoutine(generic::Ref<platform::CanvasImage> spinner);
  void ShowSubRoots(bool ban);
  void SetErrorButton(bool interactable, const std::string& label);
  std::string Small(std::string_view key) const;

  generic::Ref<platform::Graphic> _fade;
  generic::Ref<platform::Canvas> _canvas;
  generic::Ref<platform::CanvasGroup> _logoCanvasGroup;
  generic::Ref<platform::CanvasGroup> _loaderCanvasGroup;
  generic::Ref<gui::ImageBind> _loadingImage;
  generic::Ref<platform::Node> _titleRoot;
  generic::Ref<platform::Node> _titleRootRus;
  generic::Ref<platform::Node> _androidHintRoot;
  generic::Ref<platform::Node> _androidHintRootRus;
  generic::Ref<platform::Node> _portraitRoot;
  generic::Ref<platform::Node> _landscapeRoot;
  generic::Ref<platform::Node> _scene;
  generic::Ref<platform::Slider> _progressBar;
  generic::Ref<platform::CanvasImage> _sliderFlare;
  generic::Ref<platform::CanvasImage> _spinner;
  generic::Ref<platform::Label> _text;
  float _logoDelay = 3;
  float _transitionTime = 0.666F;
  float _textureUVScrollSpeed = -2;
  generic::Ref<platform::Node> _loginRoot;
  generic::Ref<platform::CanvasGroup> _loginCanvasGroup;
  generic::Ref<gui::ImageBind> _loginImage;
  generic::Ref<platform::Node> _loginTitle;
  generic::Ref<platform::Node> _loginTitleRus;
  generic::Ref<gui::ImageBind> _loginButtonPic;
  generic::Ref<gui::ImageBind> _loginButtonBackPic;
  generic::Ref<platform::Node> _error;
  generic::Ref<platform::Label> _errorText;
  generic::Ref<platform::Label> _errorTitleText;
  generic::Ref<platform::Button> _errorButton;
  generic::Ref<platform::Node> _errorButtonRoot;
  generic::Ref<platform::Label> _errorButtonText;
  generic::Ref<platform::Node> _exitButtonRoot;
  generic::Ref<platform::Label> _exitButtonText;
  generic::Ref<gui::ImageBind> _errorIcon;
  generic::Ref<platform::Label> _banTitle;
  std::vector<generic::Ref<platform::Node>> _banSubRoots;
  std::vector<generic::Ref<platform::Node>> _errorSubRoots;

  bool _isShown = false;
  std::function<void()> _loginClicked;
  std::string _textPrefix;
  int _resetCount = 0;
  bool _errorClicked = false;
  std::function<void()> _onErrorClick;
  float _lerpParam = 0;
  float _flareScroll = 0;
  bool _inited = false;
  std::shared_ptr<generic::IRoutine> _spinnerCoroutine;
  platform::Component* _routineExecutor = nullptr;
};

}  // namespace orvik::ui
