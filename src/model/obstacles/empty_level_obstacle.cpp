/*
 * Supplies the placeholder obstacle's fixed model id, absent name and neutral element.
 */
#include "model/obstacles/empty_level_obstacle.h"

#include "config/enumerations/enumerations.h"

namespace orvik::model {

const std::optional<std::string>& EmptyLevelObstacle::PrefabName() const {
  // The caller gets a reference, so the value is static and outlives the call.
  static const std::optional<std::string> name = std::string(EmptyPrefabName);
  return name;
}

const std::optional<std::string>& EmptyLevelObstacle::Name() const {
  static const std::optional<std::string> none;
  return none;
}

config::Element EmptyLevelObstacle::WeakElement() const { return config::Element::Neutral; }

}  // namespace orvik::model
