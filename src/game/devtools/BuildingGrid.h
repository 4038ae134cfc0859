#pragma once

#include "game/core/Prelude.h"

/// A prototype of building on a grid. The buildings of the survival mode are something else.
namespace Torvane::BuildingGrid {

enum class Direction : std::int32_t { North, East, South, West };
enum class BlockType : std::uint8_t { None, Wall, Door, Window, Ladder, Stairs };
enum class MaterialType : std::uint8_t { Wood, Metal, Concrete };

/// A block in one byte: its type in bits 0..2, its material in 3..4 and its hit points in 5..7.
struct BlockSide {
    BlockType GetBlockType() const { return static_cast<BlockType>(data & 7); }
    MaterialType GetMaterial() const { return static_cast<MaterialType>(data >> 3 & 3); }
    int GetHP() const { return data >> 5; }
    void SetBlockType(BlockType type) { SetBits(0, 7, static_cast<int>(type)); }
    void SetMaterial(MaterialType material) { SetBits(3, 3, static_cast<int>(material)); }
    void SetHP(int hitPoints) { SetBits(5, 7, hitPoints); }

    std::uint8_t data = 0;

private:
    void SetBits(int shift, int mask, int value) {
        data = static_cast<std::uint8_t>((data & ~(mask << shift)) | (value & mask) << shift);
    }
};

/// Any other direction than the four throws std::out_of_range.
struct WallCell {
    BlockSide GetSide(Direction direction) const { return sides.at(static_cast<std::size_t>(direction)); }
    void SetSide(Direction direction, BlockSide side) { sides.at(static_cast<std::size_t>(direction)) = side; }

    std::array<BlockSide, 4> sides;
};

/// Which cells of a 3 x 3 ground grid are filled. A cell outside it never is.
class Foundation {
public:
    bool GetCell(int row, int col) const { return (data & BitOf(row, col)) != 0; }
    void SetCell(int row, int col, bool filled) {
        SetRawData(filled ? data | BitOf(row, col) : data & ~BitOf(row, col));
    }
    void FillAll() { data = kAll; }
    std::uint16_t GetRawData() const { return data; }
    void SetRawData(int value) { data = static_cast<std::uint16_t>(value & kAll); }

private:
    static constexpr int kSize = 3;
    static constexpr int kAll = 0x1FF;

    static int BitOf(int row, int col) {
        return row >= 0 && row < kSize && col >= 0 && col < kSize ? 1 << (row * kSize + col) : 0;
    }

    std::uint16_t data = 0;
};

/// Levels of square grids of cells, on a full foundation at first.
class Building {
public:
    Building(int numLevels, int gridSize);

    bool Contains(int level, int row, int col) const;
    const WallCell& CellAt(int level, int row, int col) const { return levels.at(IndexOf(level, row, col)); }

    /// False, changing nothing, where BuildingRules forbids it. Only the low three bits of `initialHP` count.
    bool PlaceBlock(int level, int row, int col, Direction dir, BlockType newType, MaterialType material,
                    std::uint8_t initialHP);
    /// Whether a block remains on that side.
    bool DamageBlock(int level, int row, int col, Direction dir, std::uint8_t damage);

    /// The foundation, then the sides of every cell by level, row and column. The dimensions are not stored.
    Bytes Serialize() const;
    /// Throws std::invalid_argument, changing nothing, if the buffer is too short.
    void Deserialize(ByteView buffer);

    Foundation foundation;

private:
    std::size_t IndexOf(int level, int row, int col) const { return (level * gridSize + row) * gridSize + col; }

    int numLevels;
    int gridSize;
    std::vector<WallCell> levels;
};

namespace BuildingRules {
/// A door or a window replaces a wall; a wall needs the foundation, or any block of the cell below.
bool CanPlaceBlock(const Building& building, int level, int row, int col, Direction dir, BlockType newType);
}  // namespace BuildingRules

/// Logs a walk through the prototype when it starts.
class TestBuilding final : public Engine::Component {
public:
    static void Main();
    void Start() override { Main(); }
};

}  // namespace Torvane::BuildingGrid
