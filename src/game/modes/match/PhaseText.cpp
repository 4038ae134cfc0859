/*
 * Translates phase messages, keeping a winner's name out of the term lookup.
 */
#include "game/modes/match/PhaseText.h"

#include "engine/content/Localisation.h"
#include "engine/ui/Text.h"

namespace Torvane::PhaseText {

std::string Translate(std::string_view message) {
    if (!message.starts_with(kWinner)) return Engine::Translate(message);
    // The extra 1 skips the colon, so "TEXT_PHASE_WINNER:Ann" leaves "Ann"; the minimum keeps
    // substr from throwing when nothing follows the term.
    const std::string_view winnerName = message.substr(std::min(kWinner.size() + 1, message.size()));
    return Engine::Translate(kWinner) + " " + std::string(winnerName);
}

std::string TranslateAsMarkup(std::string_view message) { return Engine::Text::Escape(Translate(message)); }

}  // namespace Torvane::PhaseText
