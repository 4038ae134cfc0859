#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace Torvane::Viewer {

struct Options {
    std::vector<std::string> keys;    ///< Models, templates or scenes; each gets a cell of the picture.
    std::vector<std::string> extras;  ///< Added to every cell: "key" or "key@x,y,z,yaw".
    std::string contentFolder;
    std::string output = "view.png";
    int width = 1280, height = 720;

    std::optional<Engine::Vector3> position;  ///< Of the camera; without it the subject is framed.
    std::optional<Engine::Vector3> target;
    std::vector<float> yaws{215};  ///< Each gets a cell of its own.
    float pitch = 15;
    float zoom = 1;
    std::optional<float> fieldOfView;

    std::optional<float> skyTime;
    std::optional<float> fogDensity;
    float seconds = 0.05f;
    std::vector<std::string> parameters;  ///< For every animator: "name=number", or the name of a state to play.
    bool shadows = false;
    int msaa = 0;
    std::optional<int> quality;
    int timedFrames = 1;
};

/// Draws content into a PNG file, without a display and without the game's components. Throws on failure.
void Run(const Options& options);

}  // namespace Torvane::Viewer
