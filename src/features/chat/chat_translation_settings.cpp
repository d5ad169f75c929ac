/*
 * Reads the developer's chat locale from the shared command line again at each call, caching
 * nothing.
 */
#include "features/chat/chat_translation_settings.h"

#include "engine/settings/command_line_provider.h"

namespace orvik::features::chat {

std::string ChatTranslationSettings::ChatLocale() const {
  return engine::CommandLineProvider::Shared().Arg(engine::switches::ChatLocale);
}

}  // namespace orvik::features::chat
