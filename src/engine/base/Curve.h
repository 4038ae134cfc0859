#pragma once

#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace Torvane::Engine {

/// A value that runs straight from key to key and holds beyond the first and the last. Authored as
/// `[[time, value], ...]` with rising times.
template <class Value>
struct Keyed {
    std::vector<std::pair<float, Value>> keys;

    Value Evaluate(float time) const {
        if (keys.empty()) return {};
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const auto &from = keys[i - 1], &to = keys[i];
            if (time <= to.first) return Lerp(from.second, to.second, InverseLerp(from.first, to.first, time));
        }
        return keys.back().second;
    }
};

using Curve = Keyed<float>;
using Gradient = Keyed<Color>;

}  // namespace Torvane::Engine
