#include "game/ai/LivingIndex.h"

#include "game/ai/tasks/EntityAIBase.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/presentation/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane {
namespace {

constexpr float kCellSize = 64;
/// About what looking into one column costs, in entries gone through.
constexpr std::size_t kColumnCost = 2;
/// Places further out than this on either axis, or not finite, share one column that every search looks into.
constexpr float kFarthestGridded = 100'000;
constexpr std::uint64_t kFarCell = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t kCellBias = std::int64_t{1} << 30;
/// Covers how far a place may lie on the wrong side of its column's edge through rounding.
constexpr float kEdgeSlack = 0.05f;

std::uint64_t KeyOf(std::int64_t x, std::int64_t z) {
    return static_cast<std::uint64_t>(x + kCellBias) << 32 | static_cast<std::uint64_t>(z + kCellBias);
}

std::int64_t ColumnOf(float coordinate) { return static_cast<std::int64_t>(std::floor(coordinate / kCellSize)); }

bool IsGridded(Vector3 place) { return std::abs(place.x) <= kFarthestGridded && std::abs(place.z) <= kFarthestGridded; }

}  // namespace

bool PlaceReport::To(LivingIndex* index, std::uint32_t entry) {
    if (index && to && (to != index || slot != entry)) return false;
    to = index;
    slot = entry;
    return true;
}

void PlaceReport::Changed() const {
    if (to) to->Moved(slot);
}

LivingIndex::~LivingIndex() {
    for (Entry& entry : entries) Unwatch(entry);
}

LivingIndex::CellKey LivingIndex::CellOf(Vector3 place) {
    return IsGridded(place) ? KeyOf(ColumnOf(place.x), ColumnOf(place.z)) : kFarCell;
}

void LivingIndex::Add(const Ref<NetworkedEntityLiving>& living) {
    std::uint32_t slot = 0;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    Entry& entry = entries[slot];
    entry = {.living = living, .order = added++, .cell = kFarCell, .used = true};
    cells[kFarCell].push_back(slot);
    ++count;
    Refresh(slot);
}

void LivingIndex::Remove(const Ref<NetworkedObject>& object) {
    for (std::uint32_t slot = 0; slot < entries.size(); ++slot) {
        if (entries[slot].used && entries[slot].living == object) Release(slot);
    }
}

void LivingIndex::Release(std::uint32_t slot) {
    Entry& entry = entries[slot];
    Unwatch(entry);
    Leave(slot);
    std::erase(unwatched, slot);
    entry = {};
    freeSlots.push_back(slot);
    --count;
}

void LivingIndex::Unwatch(Entry& entry) {
    if (entry.watchedVisual) entry.watchedVisual->ReportMoves(nullptr, 0);
    if (entry.watchesEntity && entry.living) entry.living->ReportMoves(nullptr, 0);
    entry.watchedVisual = nullptr;
    entry.watchesEntity = false;
    entry.known = false;
}

void LivingIndex::Watch(std::uint32_t slot) {
    Entry& entry = entries[slot];
    const Ref<Renderer> visual = entry.living->GetRenderer();
    if (visual) {
        if (visual == entry.watchedVisual) return;
        Unwatch(entry);
        // A visual reports to one entry; another entity that shows through it is read before every search.
        if (visual->ReportMoves(this, slot)) entry.watchedVisual = visual;
    } else if (entry.living->IsPlacedByItsTransform()) {
        if (entry.watchesEntity) return;
        Unwatch(entry);
        entry.watchesEntity = entry.living->ReportMoves(this, slot);
    } else {
        Unwatch(entry);
    }
}

void LivingIndex::Moved(std::uint32_t slot) {
    Entry& entry = entries[slot];
    if (!entry.known) return;
    entry.known = false;
    moved.push_back(slot);
}

void LivingIndex::Refresh() {
    // A visual may have come into the hierarchy of an entity that has none.
    if (const std::uint64_t revision = GameObject::HierarchyRevision(); revision != hierarchyRevision) {
        hierarchyRevision = revision;
        for (std::uint32_t slot = 0; slot < entries.size(); ++slot) {
            if (entries[slot].watchesEntity) Moved(slot);
        }
    }
    for (const std::uint32_t slot : moved) Refresh(slot);
    moved.clear();
    // Refreshing one may start watching it, which drops it from this list.
    for (std::size_t index = 0; index < unwatched.size();) {
        const std::uint32_t slot = unwatched[index];
        Refresh(slot);
        if (index < unwatched.size() && unwatched[index] == slot) ++index;
    }
}

void LivingIndex::Refresh(std::uint32_t slot) {
    Entry& entry = entries[slot];
    if (!entry.used || entry.known) return;
    if (!entry.living) {
        // A lost reference stays lost, and no search takes it.
        Unwatch(entry);
        std::erase(unwatched, slot);
        return;
    }
    // Listening starts before reading, so a move made after this is heard.
    Watch(slot);
    Place(slot, CellOf(entry.place = VisualPosition(*entry.living)));
    entry.known = entry.watchedVisual || entry.watchesEntity;
    const bool listed = std::ranges::find(unwatched, slot) != unwatched.end();
    if (entry.known && listed) std::erase(unwatched, slot);
    if (!entry.known && !listed) unwatched.push_back(slot);
}

void LivingIndex::Place(std::uint32_t slot, CellKey cell) {
    Entry& entry = entries[slot];
    if (cell == entry.cell) return;
    Leave(slot);
    cells[cell].push_back(slot);
    entry.cell = cell;
}

void LivingIndex::Leave(std::uint32_t slot) {
    const auto cell = cells.find(entries[slot].cell);
    std::erase(cell->second, slot);
    if (cell->second.empty()) cells.erase(cell);
}

Ref<NetworkedEntityLiving> LivingIndex::Nearest(Vector3 from, Test accepts, const void* test) {
    Refresh();
    const Entry* best = nullptr;
    float bestDistance = INFINITY;
    std::size_t looked = 0;
    const auto consider = [&](const Entry& entry) {
        if (!entry.living) return;
        const float distance = SqrLength(entry.place - from);
        if (best && (distance > bestDistance || (distance == bestDistance && entry.order > best->order))) return;
        if (!accepts(test, *entry.living, entry.place)) return;
        best = &entry;
        bestDistance = distance;
    };
    const auto lookInto = [&](CellKey key) {
        const auto cell = cells.find(key);
        if (cell == cells.end()) return;
        looked += cell->second.size();
        for (const std::uint32_t slot : cell->second) consider(entries[slot]);
    };

    lookInto(kFarCell);
    if (!IsGridded(from)) {
        for (const Entry& entry : entries) {
            if (entry.used) consider(entry);
        }
        return best ? best->living : nullptr;
    }
    const std::int64_t x = ColumnOf(from.x);
    const std::int64_t z = ColumnOf(from.z);
    for (std::int64_t ring = 0; looked < count; ++ring) {
        const auto side = static_cast<std::size_t>(2 * ring + 1);
        if (side * side * kColumnCost > count) {
            // Looking into the columns of a wider ring would cost more than going through every entry.
            for (const Entry& entry : entries) {
                if (entry.used) consider(entry);
            }
            break;
        }
        if (ring == 0) {
            lookInto(KeyOf(x, z));
        } else {
            for (std::int64_t step = -ring; step <= ring; ++step) {
                lookInto(KeyOf(x + step, z - ring));
                lookInto(KeyOf(x + step, z + ring));
            }
            for (std::int64_t step = 1 - ring; step < ring; ++step) {
                lookInto(KeyOf(x - ring, z + step));
                lookInto(KeyOf(x + ring, z + step));
            }
        }
        // Whatever lies outside the columns looked into is at least this far off on the ground.
        const float outside = std::min({from.x - static_cast<float>(x - ring) * kCellSize,
                                        static_cast<float>(x + ring + 1) * kCellSize - from.x,
                                        from.z - static_cast<float>(z - ring) * kCellSize,
                                        static_cast<float>(z + ring + 1) * kCellSize - from.z}) -
                              kEdgeSlack;
        if (best && outside > 0 && bestDistance < outside * outside * 0.9999f) break;
    }
    return best ? best->living : nullptr;
}

}  // namespace Torvane
