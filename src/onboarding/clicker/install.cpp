#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "onboarding/clicker/tiny_clicker_tutorial.h"
#include "onboarding/tiny/tiny_avatars.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/templates/component_registry.h"

namespace orvik::onboarding {

void InstallTinyClickerComponents(platform::ComponentRegistry& registry) {
  registry.Register<TinyClicker>("TinyClicker");
  registry.Register<TinyClickerTutorial>("TinyClickerTutorial");
  registry.Register<TinyClickerChat>("TinyClickerChat");
  registry.Register<TinyClickerEnterPopup>("TinyClickerEnterPopup");
  registry.Register<TinyClickerTalkPopup>("TinyClickerTalkPopup");
  registry.Register<TinyClickerAvatarItem>("TinyClickerAvatarItem");
  registry.Register<TinyClickerFlagItem>("TinyClickerFlagItem");
  registry.Register<TinyClickerAvatars>("TinyClickerAvatars");
  registry.Register<TinyClickerAvatarRender>("TinyClickerAvatarRender");
}

}  // namespace orvik::onboarding
