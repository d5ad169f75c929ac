#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::app::composition {

// The artifacts' effect factory and the owned artifacts, in the profiles' order.
void RegisterArtifactProfiles(framework::Container& main);

}  // namespace orvik::app::composition
