/*
 * Maps each artifact interface to its concrete class in the given container, the effects factory
 * first and the standalone profile after it, in one chained registration.
 */
#include "app/composition/artifact_profiles.h"

#include "core/artifacts/artifact_effects.h"
#include "framework/container/container.h"
#include "model/artifacts/artifacts_profile.h"

namespace orvik::app::composition {

void RegisterArtifactProfiles(framework::Container& main) {
  main.RegisterSingleton<model::IArtifactEffectsFactory, core::ArtifactEffectsFactory>()
      .RegisterStandalone<model::IArtifactsProfile, model::ArtifactsProfile>();
}

}  // namespace orvik::app::composition
