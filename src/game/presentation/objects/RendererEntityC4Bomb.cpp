/*
 * Runs on clients until the bomb has gone off: Render lets CountDown beep, then checks for the
 * explosion and spawns its effect at the bomb. Once set, boom ends all further work, so the effect
 * appears once.
 */
#include "game/presentation/objects/RendererEntityC4Bomb.h"

#include "engine/audio/AudioSource.h"
#include "game/entity/objects/NetworkedEntityC4Bomb.h"

namespace Torvane {
namespace {

constexpr float kShortestInterval = 0.01f;
constexpr double kExplosionLifetime = 10;

}  // namespace

void RendererEntityC4Bomb::Describe(Fields<RendererEntityC4Bomb>& fields) {
    fields.Inherit<Renderer>();
    fields("explosionEffect", &RendererEntityC4Bomb::explosionEffect);
    fields("startInterval", &RendererEntityC4Bomb::startInterval);
    fields("endInterval", &RendererEntityC4Bomb::endInterval);
}

void RendererEntityC4Bomb::Start() {
    Renderer::Start();
    audioSource = GetComponent<Engine::AudioSource>();
    timer = startInterval;
}

void RendererEntityC4Bomb::Render(NetworkedEntity& networkedEntity) {
    auto& bomb = dynamic_cast<NetworkedEntityC4Bomb&>(networkedEntity);
    if (bomb.IsServer() || boom) return;
    CountDown(bomb.GetLifeTime());
    boom = bomb.HasExploded();
    if (boom && explosionEffect) Destroy(Instantiate(explosionEffect, bomb.GetPos(), kIdentity), kExplosionLifetime);
}

void RendererEntityC4Bomb::CountDown(float countdownTime) {
    // This also keeps a fuse of zero length from reaching the division below.
    if (elapsedTime >= countdownTime) return;
    elapsedTime += Time::Delta();
    timer -= Time::Delta();
    if (timer > 0) return;
    if (audioSource && audioSource->IsActiveAndEnabled()) audioSource->Play();
    // With the default intervals, halfway through the fuse gives 1 + (0.1 - 1) * 0.5 = 0.55
    // seconds. The floor keeps the pause above zero even if both intervals are set to 0.
    timer = std::max(Lerp(startInterval, endInterval, elapsedTime / countdownTime), kShortestInterval);
}

}  // namespace Torvane
