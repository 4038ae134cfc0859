/*
 * Reads named recipes from JSON and writes each as one or more WAV sounds, keeping every finished
 * recipe so that later ones can start from it.
 */
#include "baker/sound/SoundSource.h"

#include "baker/BakeJob.h"
#include "baker/sound/Synthesizer.h"

namespace Torvane::Baker {

using namespace Engine;

namespace {

SoundRecipe ReadRecipe(const Json& json, const StringMap<SoundRecipe>& earlier) {
    SoundRecipe recipe;
    if (json.Has("like")) {
        const auto model = earlier.find(json["like"].AsString());
        if (model == earlier.end()) Fail("no earlier sound \"{}\"", json["like"].AsString());
        recipe = model->second;
    }
    // Set aside so that the recipe's own layers are read into an empty list; the inherited ones
    // then go in front.
    const std::vector<SoundLayer> inherited = std::exchange(recipe.layers, {});
    FieldsOf<SoundRecipe>().Read(&recipe, json, {}, "like");
    recipe.layers.insert(recipe.layers.begin(), inherited.begin(), inherited.end());
    return recipe;
}

}  // namespace

void BakeSounds(BakeJob& job) {
    StringMap<SoundRecipe> recipes;
    const Json source = Json::Parse(job.Read(job.Path()));
    for (const Json::Member& member : source.Members()) {
        WithErrorContext(member.name, [&] {
            // The right side runs before the name is entered, so a new recipe cannot be like
            // itself.
            const SoundRecipe recipe = recipes[member.name] = ReadRecipe(member.value, recipes);
            // With 0 variants this runs once, without a number; with 3 it makes 1, 2 and 3.
            for (int variant = std::min(recipe.variants, 1); variant <= recipe.variants; ++variant) {
                const std::string key = "Sounds/" + member.name + (variant > 0 ? std::to_string(variant) : "");
                job.Write(key, ".wav", Synthesize(recipe, StringHash{}(key)).ToWav());
            }
        });
    }
}

}  // namespace Torvane::Baker
