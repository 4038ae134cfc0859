/*
 * Lets a volume in the scene offer its vignette to each queue it is submitted to.
 */
#include "engine/graphics/PostProcessVolume.h"

#include "engine/graphics/RenderQueue.h"

namespace Torvane::Engine {

void Vignette::Describe(Fields<Vignette>& fields) {
    fields("color", &Vignette::color);
    fields("intensity", &Vignette::intensity);
    fields("smoothness", &Vignette::smoothness);
}

void PostProcessVolume::Describe(Fields<PostProcessVolume>& fields) {
    fields("vignette", &PostProcessVolume::vignette);
}

void PostProcessVolume::Submit(RenderQueue& queue) {
    // The strongest vignette wins whole, without blending, and a tie keeps the one submitted
    // first.
    if (vignette.intensity > queue.vignette.intensity) queue.vignette = vignette;
}

}  // namespace Torvane::Engine
