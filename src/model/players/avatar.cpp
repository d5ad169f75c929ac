/*
 * Marks a portrait as the empty one when its function is null.
 */
#include "model/players/avatar.h"

namespace orvik::model {

Avatar::Avatar(AvatarTexture texture) : function(std::move(texture)) {
  useXel = static_cast<bool>(function);
  empty = !useXel;
}

}  // namespace orvik::model
