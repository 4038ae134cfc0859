#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/RectTransform.h"

namespace Torvane::Engine {

/// The root of a tree of rectangles. One inside another's tree is still a canvas of its own.
///
/// On the screen it fills the window and scales so that it is never smaller than kReferenceSize. In the world each
/// child stands at its transform's position and faces the main camera, in front of the scene and deaf to the pointer.
class Canvas final : public Component {
public:
    static constexpr Vector2 kReferenceSize{1280, 720};

    static void Describe(Fields<Canvas>& fields);

    void OnEnable() override;
    void OnDisable() override;

    int order = 0;  ///< Higher is in front; among equals, the one shown last.
    /// The input buttons "Cancel" and "Submit" go to the frontmost modal canvas only, so one press closes one window.
    bool modal = false;
    bool worldSpace = false;
    float worldUnit = 0.01f;  ///< The length in the world of a canvas unit, at scale 1.

    Event<> OnCancel;
    Event<> OnSubmit;
};

}  // namespace Torvane::Engine
