#pragma once

#include "engine/base/Strings.h"
#include "engine/scene/Event.h"

namespace Torvane::Engine {

/// The terms of every file under "Localisation/", `{"<TERM>": {"<language>": "<text>"}}`, read on first use.
class Localisation {
public:
    /// Stands in where a term lacks the current language.
    static constexpr std::string_view kDefaultLanguage = "English";

    static Localisation& Current();

    const std::string& Language() const { return language; }
    void SetLanguage(std::string value);

    /// Null for an unknown term.
    const std::string* Find(std::string_view term);
    /// An unknown term stands for itself.
    std::string Translate(std::string_view term);

    Event<> languageChanged;

private:
    void ReadTerms();

    std::string language{kDefaultLanguage};
    StringMap<std::string> texts;  ///< Of the current language.
    bool read = false;
};

/// The current language's text of a term.
inline std::string Translate(std::string_view term) { return Localisation::Current().Translate(term); }

}  // namespace Torvane::Engine
