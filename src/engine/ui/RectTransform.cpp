/*
 * Reads anchors and insets from their short JSON forms, lists the fields of a rectangle for
 * content and supplies a RectTransform to an object that has none.
 */
#include "engine/ui/RectTransform.h"

#include "engine/base/Strings.h"

namespace Torvane::Engine {

void FieldCodec<Anchor>::Read(Anchor& anchor, const Json& json, const FieldContext&) {
    struct Word {
        std::string_view name;
        int axis;
        Align align;
    };
    static constexpr Word kWords[]{{"left", 0, Align::Start},  {"center", 0, Align::Center}, {"right", 0, Align::End},
                                   {"top", 1, Align::Start},   {"middle", 1, Align::Center}, {"bottom", 1, Align::End},
                                   {"fill", 0, Align::Stretch}};
    // Starts with both axes stretched, so "bottom" alone sets y and leaves x filling the width. Of
    // two words for the same axis the last wins.
    anchor = {};
    for (const std::string& name : Strings::Split(json.AsString(), ' ')) {
        const auto word = std::ranges::find(kWords, name, &Word::name);
        if (word == std::end(kWords)) Fail("unknown anchor \"{}\"", name);
        anchor.axes[word->axis] = word->align;
    }
    // The table gives "center" to x only. The whole string is compared, so "center top" keeps y at
    // the top.
    if (json.AsString() == "center") anchor.axes[1] = Align::Center;
}

void FieldCodec<Insets>::Read(Insets& insets, const Json& json, const FieldContext& context) {
    if (json.IsArray() && json.Items().size() == 4) {
        const auto edges = FromJson<Vector4>(json, context);
        // The order is left, top, right, bottom. In the other form a pair such as [8, 4] means 8
        // at left and right and 4 at top and bottom.
        insets = {{edges.x, edges.y}, {edges.z, edges.w}};
    } else {
        insets.before = insets.after = FromJson<Vector2>(json, context);
    }
}

EnumNames<Align> NamesOf(Align) { return {{"start", Align::Start}, {"center", Align::Center}, {"end", Align::End}}; }

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields("anchor", &RectTransform::anchor);
    fields("width", &RectTransform::width);
    fields("height", &RectTransform::height);
    fields("maxSize", &RectTransform::maxSize);
    fields("margin", &RectTransform::margin);
    fields("padding", &RectTransform::padding);
    fields("offset", &RectTransform::offset);
    fields("grow", &RectTransform::grow);
    fields("opacity", &RectTransform::opacity);
    fields("floating", &RectTransform::floating);
    fields("clip", &RectTransform::clip);
}

RectTransform& RectTransform::Of(GameObject& object) {
    const Ref<RectTransform> own = object.GetComponent<RectTransform>();
    // May add to the object's components, so it must not be called while they are being walked;
    // LayoutTree::Collect calls it before CollectElements.
    return own ? *own : object.AddComponent<RectTransform>();
}

}  // namespace Torvane::Engine
