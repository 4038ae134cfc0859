/*
 * Holds three small components that work once a frame: two move or turn their own object by a
 * target and rest while there is none, and one keeps raising the tiling of its mesh's first
 * material.
 */
#include "game/presentation/SceneHelpers.h"

#include "engine/graphics/MeshRenderer.h"

namespace Torvane {

void Follow::Describe(Fields<Follow>& fields) {
    fields("target", &Follow::target);
    fields("speed", &Follow::speed);
}

void Follow::Update() {
    // At speed 10, a frame of 0.02 s closes a fifth of the remaining gap.
    if (target) GetTransform().SetPosition(Lerp(GetTransform().Position(), target->Position(), Time::Delta() * speed));
}

void LookAt::Describe(Fields<LookAt>& fields) {
    fields("target", &LookAt::target);
    fields("speed", &LookAt::speed);
}

void LookAt::Update() {
    if (target) GetTransform().LookAt(target->Position());
}

void TilingMaterialChanger::Describe(Fields<TilingMaterialChanger>& fields) {
    fields("tilingSpeed", &TilingMaterialChanger::tilingSpeed);
}

void TilingMaterialChanger::Start() { renderer2 = GetComponent<Engine::MeshRenderer>(); }

void TilingMaterialChanger::Update() {
    if (renderer2 && !renderer2->Materials().empty())
        renderer2->Materials().front().tiling += tilingSpeed * Time::Delta();
}

}  // namespace Torvane
