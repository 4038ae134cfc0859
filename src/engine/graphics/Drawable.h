#pragma once

#include "engine/scene/Component.h"

namespace Torvane::Engine {

class RenderQueue;

/// A component that adds to the picture while it is enabled. Nothing but the picture depends on one, so a server can
/// destroy them all.
class Drawable : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Once a frame, when everything has been moved; also in the frame that made it.
    virtual void Advance(float /*seconds*/) {}
    /// Once for each view that includes its layer.
    virtual void Submit(RenderQueue& queue) = 0;

private:
    friend class Graphics;

    std::size_t slot = 0;
};

}  // namespace Torvane::Engine
