/*
 * Checks that a NetworkedObject notices a renderer that appears, wakes up or goes away after it
 * was first asked for one, whether on its own object or on a child.
 */
#include "game/network/world/NetworkedObject.h"
#include "game/presentation/Renderer.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;
using NetworkedObjectTest = EngineTest;

struct PlainRenderer final : Renderer {
    void Render(NetworkedEntity&) override {}
};

TEST_F(NetworkedObjectTest, ARendererIsFoundWhenItComesLaterOrIsSwitchedOn) {
    GameObject& object = GameObject::Create("Crate");
    auto& crate = object.AddComponent<NetworkedObject>();
    GameObject& visual = GameObject::Create("Visual");
    visual.AddComponent<PlainRenderer>();
    visual.SetActive(false);
    EXPECT_FALSE(crate.GetRenderer());

    visual.SetParent(object);
    EXPECT_FALSE(crate.GetRenderer()) << "an inactive child is not searched";
    visual.SetActive(true);
    EXPECT_TRUE(crate.GetRenderer());

    // The renderer was found just before, so this shows that an earlier hit is not returned once
    // its object is gone.
    Destroy(visual);
    Step();
    EXPECT_FALSE(crate.GetRenderer());
    object.AddComponent<PlainRenderer>();
    EXPECT_TRUE(crate.GetRenderer());
}

}  // namespace
}  // namespace Torvane::Testing
