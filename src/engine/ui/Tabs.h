#pragma once

#include "engine/scene/Component.h"

namespace Torvane::Engine {

/// Shows one child of `pages` at a time: that of the button, among the children of its own object, clicked last.
class Tabs final : public Component {
public:
    static void Describe(Fields<Tabs>& fields);

    void Awake() override;
    void Select(std::size_t index);

private:
    Ref<GameObject> pages;
};

}  // namespace Torvane::Engine
