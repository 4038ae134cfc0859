/*
 * Stores a map's baked objects by chunk and finds a chunk's entry by a linear search over the
 * list.
 */
#include "game/network/streaming/WorldSnapshot.h"

#include <algorithm>

namespace Torvane {

// `isNetworked` is not among the stored fields, so it keeps its default of false in a loaded
// record.
void ObjectState::Describe(Fields<ObjectState>& fields) {
    fields("position", &ObjectState::position);
    fields("rotation", &ObjectState::rotation);
    fields("scale", &ObjectState::scale);
    fields("name", &ObjectState::name);
    fields("isDynamic", &ObjectState::isDynamic);
}

void ChunkData::Describe(Fields<ChunkData>& fields) {
    fields("coord", &ChunkData::coord);
    fields("objects", &ChunkData::objects);
}

void WorldSnapshot::Describe(Fields<WorldSnapshot>& fields) { fields("chunks", &WorldSnapshot::chunks); }

const std::vector<ObjectState>* WorldSnapshot::GetStates(ChunkCoord coord) const {
    const auto found = std::ranges::find(chunks, coord, &ChunkData::coord);
    // Points into `chunks`, so it does not outlive a `Clear` or a `SetStates` that adds a chunk.
    return found == chunks.end() ? nullptr : &found->objects;
}

// Replaces the chunk's whole list, or appends an entry for a new coordinate.
void WorldSnapshot::SetStates(ChunkCoord coord, std::vector<ObjectState> states) {
    const auto found = std::ranges::find(chunks, coord, &ChunkData::coord);
    (found == chunks.end() ? chunks.emplace_back(ChunkData{coord}) : *found).objects = std::move(states);
}

}  // namespace Torvane
