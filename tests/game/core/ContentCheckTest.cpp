/*
 * Loads every piece of baked content through the game's own classes and checks what the pieces
 * promise each other. The fixture registers the classes and mounts the library; the tests then
 * walk its keys. One loads everything, one compares skins with their pictures and models, and one
 * compares the localised terms with those that the JSON files use. Failures name the key, and most
 * checks carry on after one, so a single run lists many problems.
 */
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/content/Localisation.h"
#include "engine/content/TerrainData.h"
#include "engine/graphics/Texture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Registry.h"
#include "game/Registration.h"
#include "game/core/content/Skin.h"
#include "support/TestSupport.h"

namespace Torvane {
namespace {

using namespace Engine;

/// The baker knows formats but not the game's classes, so that it can run before the game compiles. Here everything
/// that it baked is loaded as the game would load it, which checks each component, field, key, child name and
/// reference.
class ContentCheckTest : public Testing::EngineTest {
protected:
    // The member content is already bound when this body runs, since default member initialisers
    // come first.
    ContentCheckTest() {
        RegisterEverything(Registry::Current());
        content.Mount();
    }

    // Picks the loader by the file's extension, and for what is left by the JSON itself: a "type"
    // member means a data asset, and anything else is a template. Settings and localisation files
    // without a type are not loaded here.
    void Load(const std::string& key) {
        const std::string file = content.FileOf(key);
        if (file.ends_with(".glb")) {
            Asset<Model>(key).Get();
        } else if (file.ends_with(".png")) {
            Asset<Texture>(key).Get();
        } else if (file.ends_with(".wav")) {
            const auto& samples = Asset<AudioClip>(key)->samples;
            // A clip counts as silent if every sample lies within 63 of zero, out of a range of
            // 32768. A clip without samples fails as well, because all_of is true for an empty
            // range.
            if (std::ranges::all_of(samples, [](std::int16_t sample) { return std::abs(sample) < 64; })) Fail("silent");
        } else if (file.ends_with(".nav")) {
            Asset<NavMesh>(key).Get();
        } else if (file.ends_with(".terrain")) {
            Asset<TerrainData>(key).Get();
        } else if (content.ReadJson(key).Has("type")) {
            Asset<DataAsset>(key).Get();
        } else if (!key.starts_with("Settings/") && !key.starts_with("Localisation/")) {
            Asset<Template>(key).Get();  // A scene is built like a template, and so stays asleep.
        }
    }

    /// The texts of all members of that name, in any JSON file.
    std::set<std::string> ValuesOf(std::string_view member) {
        std::set<std::string> values;
        for (const std::string& key : content.Keys("")) {
            if (content.FileOf(key).ends_with(".json")) Collect(content.ReadJson(key), member, values);
        }
        return values;
    }

    // Goes through arrays and objects to any depth and keeps only strings. An object that has the
    // member is still searched further, so for "term" the JSON {"term": "A", "sub": {"term": "B"}}
    // gives both A and B.
    static void Collect(const Json& json, std::string_view member, std::set<std::string>& values) {
        if (json.IsArray()) {
            for (const Json& item : json.Items()) Collect(item, member, values);
        } else if (json.IsObject()) {
            if (json[member].IsString()) values.insert(json[member].AsString());
            for (const auto& [name, value] : json.Members()) Collect(value, member, values);
        }
    }

    ContentLibrary& content = ContentLibrary::Current();
};

TEST_F(ContentCheckTest, EverythingLoads) {
    // A base may leave things to the templates that extend it, and is checked through them.
    const std::set<std::string> bases = ValuesOf("extends");
    for (const std::string& key : content.Keys("")) {
        // A base passes as an empty string without being loaded. Any other key passes only if
        // loading it yields no error text.
        EXPECT_EQ(bases.contains(key) ? "" : Testing::ErrorOf([&] { Load(key); }), "") << key;
    }
}

TEST_F(ContentCheckTest, EverySkinHasThePicturesAndModelsThatItsDefinitionPromises) {
    const auto& skins = Asset<Skin>::LoadAll("Skins/");
    EXPECT_FALSE(skins.empty());
    for (const Asset<Skin>& skin : skins) {
        std::vector<std::pair<std::string, bool>> promised = {{" Icon", true}, {" Model", false}};
        // The cast gives null for other kinds of skin, which then promise only an icon and a
        // model.
        if (const auto* weapon = dynamic_cast<const SkinWeapon*>(&*skin)) {
            if (weapon->hasKillChat) promised.emplace_back(" Killchat", true);
            if (weapon->hasKillСrate) promised.emplace_back(" Kill Crate", false);
            if (weapon->hasHitEffect) promised.emplace_back(" Hit Effect", false);
        }
        for (const auto& [suffix, isPicture] : promised) {
            // The keys are made from the skin's name: a skin called Gold needs "Gold Icon" as a
            // PNG and "Gold Model" as something else.
            const std::string key = skin->skinName + suffix;
            ASSERT_TRUE(content.Has(key)) << key;
            EXPECT_EQ(content.FileOf(key).ends_with(".png"), isPicture) << key;
        }
    }
}

TEST_F(ContentCheckTest, EveryTermIsDefinedOnceInEveryLanguage) {
    constexpr const char* kLanguages[] = {
        "English", "Русский", "Deutsch", "Español", "Français", "Türk", "Chinese (Simplified)"};
    std::set<std::string> defined;
    for (const std::string& key : content.Keys("Localisation/")) {
        const Json terms = content.ReadJson(key);
        for (const auto& [term, texts] : terms.Members()) {
            // The set is shared by all localisation files, so a term repeated in a second file is
            // caught too.
            EXPECT_TRUE(defined.insert(term).second) << key << " defines " << term << " again";
            for (const char* language : kLanguages)
                EXPECT_NE(texts[language].Or(""), "") << key << ": " << term << " in " << language;
        }
    }
    // The opposite direction: a term used in any JSON file must be defined. An empty term is
    // allowed and stands for no text.
    for (const std::string& term : ValuesOf("term"))
        EXPECT_TRUE(term.empty() || defined.contains(term)) << "unknown term " << term;
}

}  // namespace
}  // namespace Torvane
