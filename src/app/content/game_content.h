#pragma once

#include <filesystem>

#include "app/bootstrap/bootstrap_task.h"

namespace orvik::app {

class BootstrapConfig;
class ContentDownloader;
class ResourceLoader;

// The process's bootstrap configuration, content download and resource load: the entry point uses
// them before the game's containers exist and the start-up tasks after, so one of each lives for the
// whole run.
BootstrapConfig& GameBootstrapConfig();
// The folder of the downloaded content files: "server" in the data folder.
std::filesystem::path ServerFilesPath();
ContentDownloader& GameContent();
ResourceLoader& GameResources();
// Ends the run's download and load, at the game's end: the next game's are made afresh.
void ForgetGameContent();
// The bootstrap fetch over the game's HTTP client, networking parameters and preferences.
BootstrapServices GameBootstrapServices();

}  // namespace orvik::app
