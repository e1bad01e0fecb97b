/*
 * Checks the TMX map reader: the tiles of each layer encoding, removal of tiles, the placement of
 * objects, and the refusal of bad maps. The first tests load a shared fixture, each its own copy,
 * so tiles removed in one do not affect another. The rest build a tiny map around one piece of
 * layer data. TileMap::load() takes a path and reports a failure as one line on stderr, while
 * parse() takes text and reports through a string; both signal failure with a null map.
 */
#include "engine/map/tile_map.h"

#include <gtest/gtest.h>

#include "engine/platform/folder_testing.h"

using testing_support::lineCount;
using testing_support::TempFolder;

namespace {

const std::string fixture = std::string(QUILLPAD_TEST_DATA) + "/tmx/encodings.tmx";

// The ids every layer of the fixture holds, row 0 at the top, flip bits already off.
const std::uint32_t expected[3][4] = {{0, 1, 2, 3}, {4, 5, 6, 0}, {7, 8, 9, 10}};

// The map itself stays 2 x 1 whatever is passed; width and height change only the layer. With the
// defaults, sound data holds exactly two tiles.
std::string mapWith(const std::string& layerData, int width = 2, int height = 1) {
    return "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"30\" tileheight=\"30\">"
           "<layer name=\"walls\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">" + layerData + "</layer></map>";
}

}  // namespace

TEST(TileMap, EveryEncodingGivesTheSameTiles) {
    auto map = engine::TileMap::load(fixture);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width(), 4);
    EXPECT_EQ(map->height(), 3);
    EXPECT_EQ(map->tileWidth(), 30);
    EXPECT_EQ(map->tileHeight(), 30);
    // The layers are named after their encoding and hold the same ids, so one table serves for all
    // five.
    for (const char* name : {"csv", "xml", "base64", "zlib", "gzip"}) {
        const engine::TileLayer* layer = map->layer(name);
        ASSERT_TRUE(layer) << name;
        EXPECT_EQ(layer->width(), 4) << name;
        EXPECT_EQ(layer->height(), 3) << name;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(layer->tileAt(x, y), expected[y][x]) << name << " at " << x << "," << y;
    }
    const engine::TileLayer* inner = map->layer("inner");
    ASSERT_TRUE(inner) << "layers inside a group layer count too";
    // The layer's own width counts, 2 here, not the map's 4.
    EXPECT_EQ(inner->width(), 2);
    EXPECT_EQ(inner->tileAt(1, 0), 12u);
    EXPECT_EQ(map->layer("decor"), nullptr);
    EXPECT_EQ(map->layer("heros"), nullptr);
}

TEST(TileMap, RemovedTilesReadAsEmptyAndCellsOutsideAreEmpty) {
    auto map = engine::TileMap::load(fixture);
    ASSERT_TRUE(map);
    engine::TileLayer* walls = map->layer("zlib");
    walls->removeTileAt(1, 1);
    walls->removeTileAt(3, 2);
    // Removal past an edge must do nothing; the cells read below would show some of the damage if
    // it did.
    walls->removeTileAt(4, 0);  // outside: ignored
    walls->removeTileAt(-1, 0);
    EXPECT_EQ(walls->tileAt(1, 1), 0u);
    EXPECT_EQ(walls->tileAt(3, 2), 0u);
    // Row 1, column 2 of the table, next to the removed cell; the 7 below is row 2, column 0.
    EXPECT_EQ(walls->tileAt(2, 1), 6u) << "its neighbours stay";
    EXPECT_EQ(walls->tileAt(0, 2), 7u);
    EXPECT_EQ(map->layer("csv")->tileAt(1, 1), 5u) << "other layers stay";
    // 4 and 3 are the first column and row outside. In a plain row-by-row array, (4, 0) would land
    // on (0, 1), which holds 4, so getting 0 shows that x is checked by itself.
    for (auto [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}}) EXPECT_EQ(walls->tileAt(x, y), 0u) << x << "," << y;
}

TEST(TileMap, ObjectsReportTheirBottomLeftCornerWithYUpwards) {
    auto map = engine::TileMap::load(fixture);
    ASSERT_TRUE(map);
    const engine::ObjectGroup* objs = map->objectGroup("objs");
    ASSERT_TRUE(objs);
    ASSERT_EQ(objs->objects.size(), 3u);

    const auto& road = objs->objects[0];  // a rectangle 90 x 30 with its top edge 30 px below the map's top
    EXPECT_EQ(road.name, "move_road_2");
    EXPECT_EQ(road.type, "40");
    EXPECT_FLOAT_EQ(road.x, 60);
    // The map is 3 tiles of 30 px high, 90 in all. The top edge is 30 px down and the height is
    // another 30, so the bottom edge lies 60 px down, which is 30 px up from the map's bottom.
    EXPECT_FLOAT_EQ(road.y, 90 - 30 - 30);
    EXPECT_FLOAT_EQ(road.width, 90);
    EXPECT_FLOAT_EQ(road.height, 30);
    EXPECT_EQ(road.property("speed"), "2.5");
    EXPECT_EQ(road.property("note"), "two words");
    EXPECT_EQ(road.property("missing"), "");

    const auto& coin = objs->objects[1];  // a tile object: TMX gives its bottom edge, on the map's bottom
    EXPECT_EQ(coin.type, "bonus") << "the newer \"class\" attribute stands for the type";
    // Since the given y is already the bottom edge, the height must not be subtracted again; that
    // would put the coin below the map.
    EXPECT_FLOAT_EQ(coin.y, 0);

    const auto& spot = objs->objects[2];  // a point
    EXPECT_FLOAT_EQ(spot.x, 15.5);
    // A point has no height, so only the direction of y is turned round.
    EXPECT_FLOAT_EQ(spot.y, 45);
    EXPECT_EQ(spot.type, "");

    const engine::ObjectGroup* money = map->objectGroup("money");
    ASSERT_TRUE(money);
    // at() throws on an empty group, which fails the test instead of reading past the end.
    EXPECT_EQ(money->objects.at(0).type, "120");
    EXPECT_EQ(map->objectGroup("none"), nullptr);
}

TEST(TileMap, BadMapsGiveOneLineNamingTheFileAndNoMap) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string text;
    };
    // Most cases keep the map sound and spoil only the layer data. Two tiles are due, 4 bytes each
    // once decoded, so 8 bytes; 7 bytes do not even make whole tiles. "1,,2" contains two numbers,
    // so a reader that skipped empty fields would wrongly take it. 4294967296 is 2 to the power of
    // 32, one more than an unsigned 32-bit id can hold. 100000 x 100000 is 10,000,000,000 cells,
    // which overflows a 32-bit count, so the size has to be refused before it is used.
    const Case cases[] = {
        {"not_xml", "<map width=\"2\""},
        {"not_a_map", "<plist/>"},
        {"no_size", "<map orientation=\"orthogonal\" tilewidth=\"30\" tileheight=\"30\"/>"},
        {"isometric", "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"30\" tileheight=\"30\"/>"},
        {"unknown_encoding", mapWith("<data encoding=\"hex\">0102</data>")},
        {"unknown_compression", mapWith("<data encoding=\"base64\" compression=\"zstd\">AAAAAAAAAAA=</data>")},
        {"no_data", mapWith("")},
        {"csv_short", mapWith("<data encoding=\"csv\">1</data>")},
        {"csv_long", mapWith("<data encoding=\"csv\">1,2,3</data>")},
        {"csv_not_number", mapWith("<data encoding=\"csv\">1,x</data>")},
        {"csv_empty_field", mapWith("<data encoding=\"csv\">1,,2</data>")},
        {"csv_too_big", mapWith("<data encoding=\"csv\">1,4294967296</data>")},
        {"xml_short", mapWith("<data><tile gid=\"1\"/></data>")},
        {"base64_short", mapWith("<data encoding=\"base64\">AQAAAA==</data>")},  // one tile of two
        {"base64_bad", mapWith("<data encoding=\"base64\">AQAA*AAA</data>")},
        {"base64_odd_bytes", mapWith("<data encoding=\"base64\">AQAAAAIAAA==</data>")},  // 7 bytes
        // zlib of one tile (1), of three tiles (1, 2, 3), and a stream cut short.
        {"zlib_short", mapWith("<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgAAAACAAC</data>")},
        {"zlib_long", mapWith("<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYAJiZiAGAAA0AAc=</data>")},
        {"zlib_cut", mapWith("<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYA==</data>")},
        {"zlib_garbage", mapWith("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAAAAA=</data>")},
        {"layer_too_big", mapWith("<data encoding=\"csv\">1</data>", 100000, 100000)},
        {"layer_negative", mapWith("<data encoding=\"csv\">1</data>", -2, 1)},
    };
    for (const auto& c : cases) {
        folder.write(c.name, c.text);
        testing::internal::CaptureStderr();
        auto map = engine::TileMap::load(folder / c.name);
        std::string complaint = testing::internal::GetCapturedStderr();
        EXPECT_EQ(map, nullptr) << c.name;
        EXPECT_EQ(lineCount(complaint), 1) << c.name << ": " << complaint;
        // The path has to appear in the line, so a bad map can be found among many.
        EXPECT_NE(complaint.find(folder / c.name), std::string::npos) << c.name << ": " << complaint;
    }
    testing::internal::CaptureStderr();
    // This file was never written, so a missing map is treated like a damaged one.
    EXPECT_EQ(engine::TileMap::load(folder / "game1_gate1.tmx"), nullptr);
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 1);
}

TEST(TileMap, CsvAcceptsWhatMapEditorsWrite) {
    std::string error;
    // Editors write a comma after each row but the last; some end with one too.
    for (const char* data : {"\n1,2\n", " 1 , 2 ,\n"}) {
        // parse() is used directly, so no file is needed and the reason can be printed if the map
        // is refused.
        auto map = engine::TileMap::parse(mapWith(std::string("<data encoding=\"csv\">") + data + "</data>"), error);
        ASSERT_TRUE(map) << error;
        // Checking the second tile shows that the spaces round the 2 are ignored. After the last
        // comma only white space follows, and that must not count as a third field, unlike the
        // empty field in the middle that is refused above.
        EXPECT_EQ(map->layer("walls")->tileAt(1, 0), 2u);
    }
}
