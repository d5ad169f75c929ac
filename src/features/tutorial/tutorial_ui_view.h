// The tutorial screen: the authored visuals of every tutorial step, found by name and shown one step
// at a time over the game, and its mediator, through which the stages drive it.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/events/event_groups.h"
#include "model/tutorial/tutorial.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::model {
struct IUIEvent;
}
namespace orvik::platform {
class Label;
class Node;
}  // namespace orvik::platform

namespace orvik::features::tutorial {

// Hears a tutorial dialog's confirmation sent up the node hierarchy from its continue button.
class ITutorialPopupReceiver {
 public:
  virtual ~ITutorialPopupReceiver() = default;
  virtual void OnTutorialPopupClosedMessage() = 0;
};

// Hands the confirmation to the nearest receiver above `from`; a dialog with none above it is an
// authoring fault, logged as such.
void SendTutorialPopupClosed(platform::Node& from);

class TutorialUIView final : public ui::InteractableView, public ITutorialPopupReceiver {
 public:
  static constexpr const char* GlobalStagePrefix = "globalstage";
  static constexpr const char* StagePrefix = "stage";
  static constexpr const char* SubstagePrefix = "substage";

  generic::Enevt<> TutorialPopupClosed;
  generic::Enevt<> TutorialScreenClicked;

  // Hides the step shown, then shows the one asked for; false, showing nothing, when it is not authored.
  bool ShowStage(std::int32_t globalStage, std::int32_t stage, std::int32_t substage);
  void HideCurrentStage();
  void OnTutorialPopupClosed() { TutorialPopupClosed.Dispatch(); }
  void OnTutorialScreenClicked() { TutorialScreenClicked.Dispatch(); }
  void OnTutorialPopupClosedMessage() override { OnTutorialPopupClosed(); }

  bool StageShown() const { return _activeStageAndSubstage.Get() != nullptr; }
  static void Describe(platform::Fields<TutorialUIView>& f);

 private:
  void Init();

  generic::Ref<platform::Label> _currentStageText;
  // Global stage, stage and substage names, lower-cased, to the substage's node.
  std::map<std::string, std::map<std::string, std::map<std::string, generic::Ref<platform::Node>>>>
      _cachedTemplates;
  generic::Ref<platform::Node> _activeStageAndSubstage;
  bool _inited = false;
};

class TutorialUIMediator final : public ui::BaseMediator<TutorialUIView>, public model::ITutorialUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);

  static constexpr const char* HidesBothTag = "tutorial_hides_both_buttons";
  static constexpr const char* HidesLeftTag = "tutorial_hides_left_button";
  static constexpr const char* HidesRightTag = "tutorial_hides_right_button";

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  bool ShowStageUI(std::int32_t globalStage, std::int32_t stage, std::int32_t substage) override;
  void HideStageUI() override;

 private:
  void Please(bool subscribe);
  void OnPopupClosed();
  void OnScreenClicked();
};

}  // namespace orvik::features::tutorial
