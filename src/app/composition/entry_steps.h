#pragma once

#include "generic/routines/steps.h"

namespace orvik::model {
class IErrorHandler;
}

namespace orvik::app::composition {

// The steps of the entry point's road that talk to the servers before the game exists, each retrying
// behind the given handler until it succeeds: the bootstrap configuration, then the backend login.
generic::Steps BootstrapStep(model::IErrorHandler* handler);
generic::Steps BackendLoginStep(model::IErrorHandler* handler);
// Decides whether the player is a returning one (true) or sees the onboarding game first.
generic::Steps DetectTutorialStep();
bool SkipTutorial();
// The content download under the onboarding game; `progress` is told the share done.
generic::Steps LoadResourcesUnderOnboarding();

}  // namespace orvik::app::composition
