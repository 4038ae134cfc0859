#pragma once

#include "game/presentation/Renderer.h"

namespace Torvane {

namespace Engine {
class AudioSource;
}

/// Beeps ever faster while the fuse runs, then shows the explosion.
class RendererEntityC4Bomb final : public Renderer {
public:
    static void Describe(Fields<RendererEntityC4Bomb>& fields);

    void Start() override;
    void Render(NetworkedEntity& networkedEntity) override;

private:
    void CountDown(float countdownTime);

    bool boom = false;
    Asset<Template> explosionEffect;
    Ref<Engine::AudioSource> audioSource;
    float startInterval = 1;   ///< Seconds between the first beeps...
    float endInterval = 0.1f;  ///< ...and between the last.
    float timer = 0;           ///< Until the next beep.
    float elapsedTime = 0;     ///< Since this side first saw the charge.
};

}  // namespace Torvane
