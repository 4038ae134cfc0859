#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/core/Prelude.h"

namespace Torvane {

class LivingIndex;
class NetworkedEntityLiving;
class NetworkedObject;
class Renderer;

/// Held by a component that tells a LivingIndex when its transform changes, and when it goes.
class PlaceReport {
public:
    PlaceReport() = default;
    PlaceReport(const PlaceReport&) = delete;
    PlaceReport& operator=(const PlaceReport&) = delete;
    ~PlaceReport() { Changed(); }

    /// Reports to one entry at a time: false, and nothing changes, while it reports to another. A null `index` stops.
    bool To(LivingIndex* index, std::uint32_t slot);
    void Changed() const;
    bool IsOn() const { return to != nullptr; }

private:
    LivingIndex* to = nullptr;
    std::uint32_t slot = 0;
};

/// Where the server's living entities are, by columns of the ground, so that the nearest of them is found without
/// going through them all. A place is where the entity's visual stands, as `VisualPosition` gives it. The index reads
/// it again only after the visual has said that it moved, so every search sees the places of that moment.
class LivingIndex {
public:
    LivingIndex() = default;
    LivingIndex(const LivingIndex&) = delete;
    LivingIndex& operator=(const LivingIndex&) = delete;
    ~LivingIndex();

    void Add(const Ref<NetworkedEntityLiving>& living);
    /// Drops every entry that is `object`, as a list of them would by comparing.
    void Remove(const Ref<NetworkedObject>& object);

    /// The nearest entity, by the square of the distance between places, that `accepts` passes; of those equally near,
    /// the one added first. `accepts` sees the entity and its place, and must not change anything.
    template <class Accepts>
    Ref<NetworkedEntityLiving> Nearest(Vector3 from, const Accepts& accepts) {
        const auto call = [](const void* test, NetworkedEntityLiving& living, Vector3 place) {
            return (*static_cast<const Accepts*>(test))(living, place);
        };
        return Nearest(from, call, &accepts);
    }

    /// From a visual that is watched for this index.
    void Moved(std::uint32_t slot);

private:
    using Test = bool (*)(const void*, NetworkedEntityLiving&, Vector3);
    using CellKey = std::uint64_t;

    struct Entry {
        Ref<NetworkedEntityLiving> living;
        Ref<Renderer> watchedVisual;  ///< What reports this entry's moves, if anything does.
        bool watchesEntity = false;
        Vector3 place{};
        std::uint64_t order = 0;  ///< Of adding.
        CellKey cell = 0;
        bool used = false;
        bool known = false;  ///< The place holds until the visual reports a move.
    };

    Ref<NetworkedEntityLiving> Nearest(Vector3 from, Test accepts, const void* test);
    /// Reads the places of the entries that moved, or that no visual watches.
    void Refresh();
    void Refresh(std::uint32_t slot);
    void Unwatch(Entry& entry);
    void Watch(std::uint32_t slot);
    void Release(std::uint32_t slot);
    void Place(std::uint32_t slot, CellKey cell);
    void Leave(std::uint32_t slot);
    static CellKey CellOf(Vector3 place);

    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> moved;
    std::vector<std::uint32_t> unwatched;  ///< Read afresh before every search.
    std::unordered_map<CellKey, std::vector<std::uint32_t>> cells;
    std::uint64_t added = 0;
    std::uint64_t hierarchyRevision = 0;  ///< When the entities watched themselves were last asked for a visual.
    std::size_t count = 0;
};

}  // namespace Torvane
