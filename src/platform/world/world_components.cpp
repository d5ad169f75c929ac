/*
 * Registers the world's component types under their names in the given registry. Types that derive
 * from WorldRenderable also pass it as a second type, and it is registered before them.
 */
#include "platform/world/world_components.h"

#include "platform/world/billboard.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"
#include "platform/world/particle_system.h"
#include "platform/world/physics.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/solid_mesh.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"

namespace orvik::platform {

void InstallWorldComponents(ComponentRegistry& registry) {
  // Camera stands for the whole set: once it is found, nothing more is registered, so a repeated
  // call changes nothing.
  if (registry.Find(typeid(Camera)) != nullptr) return;
  registry.Register<Camera>("Camera");
  registry.Register<WorldRenderable>("WorldRenderable");
  registry.Register<SpriteRenderer, WorldRenderable>("SpriteRenderer");
  registry.Register<WorldText, WorldRenderable>("WorldText");
  registry.Register<ParticleSystem, WorldRenderable>("ParticleSystem");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<Light>("Light");
  registry.Register<SkinnedMeshRenderer, WorldRenderable>("SkinnedMeshRenderer");
  registry.Register<ShapeRenderer, WorldRenderable>("ShapeRenderer");
  registry.Register<Billboard>("Billboard");
}

}  // namespace orvik::platform
