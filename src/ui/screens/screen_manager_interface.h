#pragma once

#include <string>
#include <typeinfo>

#include "generic/routines/steps.h"
#include "model/ui/view_type.h"

namespace orvik::ui {

class BaseView;

// Opens and closes the game's views by their type: preloading, history, panels and the back key.
class IScreenManager {
 public:
  virtual ~IScreenManager() = default;

  virtual bool IsInLevelTransition() const = 0;
  virtual void SetIsInLevelTransition(bool value) = 0;
  // Every assignment raises LeftPanelStateChanged, also one that keeps the value.
  virtual model::LeftPanelState GetLeftPanelState() const = 0;
  virtual void SetLeftPanelState(model::LeftPanelState state) = 0;
  virtual model::ViewType CurrentView() const = 0;
  virtual model::ViewType PrevView() const = 0;
  virtual model::ViewType LastClosedView() const = 0;
  virtual const std::string& LastClosedViewParam() const = 0;

  // Brings the persistent overlays up and the other scene views down; ends a frame later.
  virtual generic::Steps Initialize() = 0;
  virtual void LoadFonts() = 0;
  virtual void TurnOnInteraction() = 0;

  // Opens a view once its data are preloaded; the preload may give up, and then nothing opens.
  virtual void OpenPanelByView(model::ViewType type, std::string preloadDataID = {}, bool pushHistory = true,
                               bool hideOpenedView = true) = 0;
  virtual void RemoveFromHistory(model::ViewType type) = 0;
  virtual void ClearHistory(model::ViewType defaultViewType) = 0;

  virtual model::ViewPosition GetViewPosition(model::ViewType type) const = 0;
  // The view of a type, loaded when needed; null without a placeholder or a template.
  virtual BaseView* GetView(model::ViewType type) = 0;
  // The same as T; a view of another class throws std::bad_cast.
  template <class T>
  T* GetViewByType(model::ViewType type) {
    BaseView* view = GetView(type);
    if (!view) return nullptr;
    return &dynamic_cast<T&>(*view);
  }
  virtual bool ViewActive(model::ViewType type) const = 0;
  virtual bool ViewInitialized(model::ViewType type) const = 0;

  virtual void HideView(model::ViewType type, bool force = false) = 0;
  virtual void OpenPreviousView() = 0;
  // Shows a popup-position view over the current one, with no preload and no history.
  virtual void ShowPopup(model::ViewType type) = 0;
  virtual void HideActiveViews() = 0;
  // Loads and shows a view and raises ViewStartedOpening, leaving the current view as it is.
  virtual void InitView(model::ViewType type) = 0;
};

}  // namespace orvik::ui
