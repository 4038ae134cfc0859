#pragma once

#include "game/core/Prelude.h"

#include <string>

namespace Torvane {

/// A position as the match result carries it: an object with x, y and z.
struct NewVector3 {
    NewVector3() = default;
    NewVector3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    explicit NewVector3(Vector3 vector) : NewVector3(vector.x, vector.y, vector.z) {}

    Vector3 ToVector3() const { return {x, y, z}; }
    Json ToJson() const;
    std::string ToString() const;

    float x = 0;
    float y = 0;
    float z = 0;
};

}  // namespace Torvane
