/*
 * Looks terms up in one table that is filled from the content library by the first lookup, and
 * filled again by the first lookup after a language change.
 */
#include "engine/content/Localisation.h"

#include "engine/base/Error.h"
#include "engine/content/ContentLibrary.h"

namespace Torvane::Engine {

Localisation& Localisation::Current() { return Runtime::Current().Service<Localisation>(); }

void Localisation::SetLanguage(std::string value) {
    if (value == language) return;
    language = std::move(value);
    // Cleared before the event, so a listener that looks up a term already gets the new language.
    read = false;
    languageChanged.Invoke();
}

const std::string* Localisation::Find(std::string_view term) {
    if (!std::exchange(read, true)) ReadTerms();
    const auto found = texts.find(term);
    return found == texts.end() ? nullptr : &found->second;
}

std::string Localisation::Translate(std::string_view term) {
    const std::string* text = Find(term);
    return text ? *text : std::string(term);
}

void Localisation::ReadTerms() {
    ContentLibrary& content = ContentLibrary::Current();
    for (const std::string& key : content.Keys("Localisation/")) {
        const Json terms = content.ReadJson(key);
        WithErrorContext(content.FileOf(key), [&] {
            for (const auto& [term, versions] : terms.Members()) {
                // A term that several files hold keeps the text of the file read last.
                texts[term] = versions[versions.Has(language) ? language : kDefaultLanguage].AsString();
            }
        });
    }
}

}  // namespace Torvane::Engine
