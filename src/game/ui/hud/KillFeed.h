#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

struct KillChatItem;

/// Adds the line of one kill to `feed` for a few seconds, and puts the effect of the killer's weapon skin in the world.
void AddKillFeedEntry(Transform& feed, const KillChatItem& kill);

}  // namespace Torvane
