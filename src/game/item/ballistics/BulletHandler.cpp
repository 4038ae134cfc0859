/*
 * Steps the bullets in flight and lends tracers from a fixed ring to those of the local player.
 * Add and Step both go through Advance, which reports a finished bullet, so that it is dropped,
 * and starts the routine that puts its tracer out. On a server the ring stays empty and bullets
 * fly without tracers.
 */
#include "game/item/ballistics/BulletHandler.h"

#include "engine/graphics/TrailRenderer.h"
#include "game/core/content/AssetsManager.h"

namespace Torvane {
namespace {

constexpr int kTracerCount = 10;

void PutOut(const Ref<Engine::TrailRenderer>& tracer) {
    if (!tracer) return;
    // Cleared first, or the old streak could show when the tracer is used again.
    tracer->Clear();
    tracer->GetGameObject().SetActive(false);
}

/// The tracer stays for one more frame, so that its last stretch is drawn.
Routine Release(Ref<Engine::TrailRenderer> tracer) {
    co_await WaitForEndOfFrame();
    co_await NextFrame();
    PutOut(tracer);
}

}  // namespace

BulletHandler::BulletHandler(Side side) {
    if (IsServer(side)) return;
    const Asset<Template> tracerPrefab = AssetsManager::GetInstance()->GetObjectPoolItem("Prefabs/Bullet Tracer");
    for (int made = 0; tracerPrefab && made < kTracerCount; ++made) {
        GameObject& tracer = Instantiate(tracerPrefab);
        tracer.SetActive(false);
        tracers.push_back(tracer.GetComponent<Engine::TrailRenderer>());
    }
}

void BulletHandler::Add(BulletData bullet) {
    // TakeOldestTracer indexes the ring and divides by its size, so it must not be called on an
    // empty one.
    if (!tracers.empty() && bullet.IsLocalPlayer()) bullet.SetTracer(TakeOldestTracer());
    if (!Advance(bullet)) bulletDatas.push_back(std::move(bullet));
}

void BulletHandler::Step() {
    std::erase_if(bulletDatas, [this](BulletData& bullet) { return Advance(bullet); });
}

Ref<Engine::TrailRenderer> BulletHandler::TakeOldestTracer() {
    const Ref<Engine::TrailRenderer> tracer = tracers[currentTracerIndex];
    // With 10 tracers the index goes from 9 back to 0, so the eleventh shot takes over the first
    // one's tracer.
    currentTracerIndex = (currentTracerIndex + 1) % tracers.size();
    // Shared by two bullets, it would zigzag between them.
    for (BulletData& bullet : bulletDatas)
        if (bullet.GetTracer() == tracer) bullet.SetTracer({});
    PutOut(tracer);
    return tracer;
}

bool BulletHandler::Advance(BulletData& bullet) {
    if (!bullet.Step()) return false;
    if (bullet.GetTracer()) Engine::StartRoutine(*this, Release(bullet.GetTracer()));
    return true;
}

}  // namespace Torvane
