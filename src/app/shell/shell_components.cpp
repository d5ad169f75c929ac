/*
 * Puts the shell's component types into a registry under the names given here, one time per
 * registry.
 */
#include "app/shell/shell_components.h"

#include "app/accounts/placeholder_collection.h"
#include "app/quality/quality_toggle.h"
#include "app/shell/graphics_state_recorder.h"
#include "app/shell/log_console.h"
#include "app/shell/perf_overlay.h"
#include "app/shell/sandbox.h"
#include "app/wrappers/conversion_data_sender.h"
#include "platform/templates/component_registry.h"

namespace orvik::app {

void InstallShellComponents(platform::ComponentRegistry& registry) {
  // QualityToggle stands for the whole set: it is registered first, so a second call on the same
  // registry ends here. If it were registered elsewhere beforehand, the others below would be
  // skipped.
  if (registry.Find(typeid(QualityToggle)) != nullptr) return;
  registry.Register<QualityToggle>("QualityToggle");
  registry.Register<PSOCanvas>("PSOCanvas");
  registry.Register<PSORunner>("PSORunner");
  registry.Register<PerfOverlay>("PerfOverlay");
  registry.Register<PerfOverlayLauncher>("PerfOverlayLauncher");
  registry.Register<XELPlaceholderCollection>("XELPlaceholderCollection");
  registry.Register<Sandbox>("Sandbox");
  registry.Register<LogConsole>("LogConsole");
  registry.Register<ConversionDataSender>("ConversionDataSender");
}

}  // namespace orvik::app
