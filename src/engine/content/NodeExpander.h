#pragma once

#include "engine/base/Json.h"
#include "engine/base/Strings.h"

namespace Torvane::Engine {

/// Turns an authored node into a plain one: "extends", "model", "patch" and components given as members are worked in,
/// which leaves properties, "components" and "children".
class NodeExpander {
public:
    Json Expand(const Json& source);

private:
    /// Lays `source` over the plain node `node`.
    void Apply(Json& node, const Json& source);
    void ApplyChildren(Json& node, const Json& children);
    const Json& Base(const std::string& key);

    StringMap<Json> bases;
    std::vector<std::string> expanding;  ///< The templates being extended, to find a ring.
};

}  // namespace Torvane::Engine
