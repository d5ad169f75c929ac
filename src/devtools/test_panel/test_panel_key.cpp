/*
 * Ties the F12 handler to the container's life: it is added on injection, removed on disposal, and
 * looks the screen manager up at each press.
 */
#include "devtools/test_panel/test_panel_key.h"

#include <stdexcept>
#include <string>

#include "engine/input/keyboard_input_capture.h"
#include "framework/core/logger.h"
#include "generic/handlers/handler.h"
#include "model/ui/view_type.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::devtools {

void TestPanelKey::OnInjected() {
  if (_listening) return;
  // A logic_error costs only the shortcut: it is logged, and _listening stays false, so OnDispose
  // has nothing to remove.
  try {
    engine::KeyboardInputCapture::Instance().AddInstanceHandler(
        engine::KeyCode::F12, generic::Handler<>(this, &TestPanelKey::Open), true);
    _listening = true;
  } catch (const std::logic_error& error) {
    framework::Logger::LogWarning(std::string("[TestPanelKey] no test panel key: ") + error.what());
  }
}

void TestPanelKey::OnDispose() {
  if (!_listening) return;
  _listening = false;
  // The capture may already be gone at shutdown, so only an existing one is asked.
  if (auto* capture = engine::KeyboardInputCapture::Existing())
    capture->RemoveInstanceHandler(engine::KeyCode::F12, generic::Handler<>(this, &TestPanelKey::Open));
}

void TestPanelKey::Open() {
  auto* screens = Container ? Container->Resolve<ui::IScreenManager>() : nullptr;
  // An open panel is left as it is, so repeated presses do not stack popups.
  if (!screens || screens->ViewActive(model::ViewType::TestPanelView)) return;
  screens->ShowPopup(model::ViewType::TestPanelView);
}

}  // namespace orvik::devtools
