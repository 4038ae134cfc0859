#pragma once

#include "engine/physics/CapsuleCollider.h"

#include <memory>

namespace Torvane::Engine {

/// An upright capsule that moves only when told to, sliding along what is in its way. It blocks other characters;
/// moving bodies pass through it and push it aside.
class CharacterController final : public CapsuleCollider {
public:
    static void Describe(Fields<CharacterController>& fields);
    CharacterController();
    ~CharacterController() override;

    void OnDisable() override;
    bool IsCharacter() const override { return true; }

    /// Moves the transform at once, first out of whatever it is stuck in, then raises the trigger callbacks for where
    /// it ends. The outcome depends only on the position, the shape and the world, so a replay gives the same bits.
    /// To teleport, write the transform. Does nothing while disabled.
    void Move(Vector3 motion);
    /// Whether the last move ended on ground no steeper than the limit.
    bool IsGrounded() const { return grounded; }

    float slopeLimit = 50;    ///< Degrees.
    float stepOffset = 0.4f;  ///< The highest step that it walks up, and down without leaving the ground.
    float skinWidth = 0.02f;  ///< The gap that it keeps to everything.

private:
    class Surroundings;

    void BuildShapes(std::vector<Geometry::Shape>& shapes) const override;

    bool grounded = false;
    std::unique_ptr<Surroundings> surroundings;
};

}  // namespace Torvane::Engine
