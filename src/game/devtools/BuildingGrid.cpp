/*
 * Keeps a building as levels of square grids whose cells have four one-byte sides, and converts it
 * to and from bytes. PlaceBlock asks BuildingRules before it writes, and the rules look back at
 * the building's cells and foundation. TestBuilding::Main walks through placing, damage and a
 * round trip in that order.
 */
#include "game/devtools/BuildingGrid.h"

#include "game/devtools/DevtoolText.h"

namespace Torvane::BuildingGrid {

Building::Building(int numLevels, int gridSize)
    : numLevels(numLevels), gridSize(gridSize), levels(numLevels * gridSize * gridSize) {
    foundation.FillAll();
}

// Needed before IndexOf, which does not notice a bad column: in a grid of 3, row 0 with column 3
// gives index 3, the cell at row 1, column 0.
bool Building::Contains(int level, int row, int col) const {
    return level >= 0 && level < numLevels && row >= 0 && row < gridSize && col >= 0 && col < gridSize;
}

bool Building::PlaceBlock(int level, int row, int col, Direction dir, BlockType newType, MaterialType material,
                          std::uint8_t initialHP) {
    if (!BuildingRules::CanPlaceBlock(*this, level, row, col, dir, newType)) return false;
    BlockSide side;
    side.SetBlockType(newType);
    side.SetMaterial(material);
    side.SetHP(initialHP);
    // Replaces the whole side, so a door brings its own material and hit points and keeps none of
    // the wall's.
    levels[IndexOf(level, row, col)].SetSide(dir, side);
    return true;
}

bool Building::DamageBlock(int level, int row, int col, Direction dir, std::uint8_t damage) {
    if (!Contains(level, row, col)) return false;
    BlockSide side = CellAt(level, row, col).GetSide(dir);
    if (side.GetBlockType() == BlockType::None) return false;
    // Compared before the subtraction because SetHP keeps only three bits: 2 - 3 would be stored
    // as 7.
    const bool remains = side.GetHP() > damage;
    side.SetHP(side.GetHP() - damage);
    levels[IndexOf(level, row, col)].SetSide(dir, remains ? side : BlockSide{});
    return remains;
}

Bytes Building::Serialize() const {
    ByteWriter writer;
    writer.WriteU16(foundation.GetRawData());
    // Deserialize reads in this same order, so the two must change together.
    for (const WallCell& cell : levels) {
        for (const BlockSide side : cell.sides) writer.WriteU8(side.data);
    }
    return writer.Data();
}

void Building::Deserialize(ByteView buffer) {
    // For 3 levels of 3 x 3 cells this asks for 2 + 27 * 4 = 110 bytes. Bytes beyond that are
    // ignored.
    if (buffer.size() < sizeof(std::uint16_t) + levels.size() * sizeof(WallCell))
        throw std::invalid_argument("Неверная длина данных");
    ByteReader reader(buffer);
    foundation.SetRawData(reader.ReadU16());
    for (WallCell& cell : levels) {
        for (BlockSide& side : cell.sides) side.data = reader.ReadU8();
    }
}

bool BuildingRules::CanPlaceBlock(const Building& building, int level, int row, int col, Direction dir,
                                  BlockType newType) {
    if (!building.Contains(level, row, col)) return false;
    const BlockType present = building.CellAt(level, row, col).GetSide(dir).GetBlockType();
    if (newType == BlockType::Door || newType == BlockType::Window) return present == BlockType::Wall;
    // Ladders and stairs need no support and overwrite what is on the side.
    if (newType != BlockType::Wall) return true;
    if (level == 0) return building.foundation.GetCell(row, col);
    // Any side below will do: a block on the south side carries a wall on the north.
    return std::ranges::any_of(building.CellAt(level - 1, row, col).sides,
                               [](BlockSide side) { return side.GetBlockType() != BlockType::None; });
}

void TestBuilding::Main() {
    Building building(3, 3);
    const auto place = [&](BlockType type) {
        return Printed(building.PlaceBlock(0, 1, 1, Direction::North, type, MaterialType::Wood, 5));
    };
    const auto damage = [&] { return Printed(building.DamageBlock(0, 1, 1, Direction::North, 3)); };
    Log::Info("Стену установили: {}", place(BlockType::Wall));
    Log::Info("Дверь установили: {}", place(BlockType::Door));
    Log::Info("После урона блок существует (HP > 0): {}", damage());
    // The door starts with 5 hit points; the first hit of 3 leaves 2, and the second removes it.
    Log::Info("После дополнительного урона блок существует: {}", damage());

    const Bytes saved = building.Serialize();
    Log::Info("Размер сериализованных данных: {} байт", saved.size());
    Building restored(3, 3);
    restored.Deserialize(saved);
    Log::Info("Десериализованные данные совпадают: {}", Printed(restored.Serialize() == saved));
}

}  // namespace Torvane::BuildingGrid
