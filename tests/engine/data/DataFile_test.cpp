// Data files that are hostile or in the wrong place: nesting past the limit, files past the size
// limit and folders are refused with the file and the reason; a fault in a value merged in from
// the player's file names that file; every outbound link passes one filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "tests/engine/services/TempDir.h"

namespace {

using engine::DataFile;

// Nested(3) gives "[[[]]]": the brackets balance, so depth is the one thing that can be wrong with
// the text.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Looks for the fragment in every error, so a check does not hang on how many errors there are or
// on their order.
bool Says(const DataFile& f, const std::string& fragment) {
    for (const std::string& e : f.errors())
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(DataFileLimits, DeepNestingAndHugeFilesAreRefusedWithFileAndReason) {
    engine::LogBuffer::echoToStderr = false;
    DataFile deep = DataFile::FromText("{\"levels\": " + Nested(30000) + "}", "data/levels.json");
    EXPECT_FALSE(deep.ok());
    EXPECT_TRUE(Says(deep, "data/levels.json: nested more than 64 levels deep")) << deep.errors().front();

    // At the limit it loads; brackets inside texts are not nesting.
    EXPECT_TRUE(DataFile::FromText(Nested(DataFile::kMaxDepth), "edge.json").ok());
    // The escaped quote keeps the text open, so the two braces after it are still inside the
    // string. A scan that ended the string there would count them as nesting.
    EXPECT_TRUE(DataFile::FromText("{\"name\": \"" + std::string(500, '[') + "\\\"{{\"}", "texts.json").ok());

    // Two brackets, a digit and 1048576 spaces: 1048579 bytes of valid JSON, so size is the sole
    // ground for refusal.
    std::string list = "[" + std::string(DataFile::kMaxBytes, ' ') + "1]";
    DataFile big = DataFile::FromText(list, "big.json");
    EXPECT_FALSE(big.ok());
    EXPECT_TRUE(Says(big, "more than the 1048576 a data file may hold"));

    services_test::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Load opens it.
    std::ofstream(dir / "big.json") << list;
    EXPECT_TRUE(Says(DataFile::Load((dir / "big.json").string()), "big.json: is " + std::to_string(list.size()) + " bytes"));
    std::filesystem::create_directories(dir / "settings.json");
    DataFile folder = DataFile::Load((dir / "settings.json").string());
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(Says(folder, "settings.json: is a folder, not a file"));
}

TEST(DataFileLinks, OneFilterForEveryLinkAndFaultsNameTheFileTheyCameFrom) {
    engine::LogBuffer::echoToStderr = false;
    DataFile shipped = DataFile::FromText(R"({"links": {"store": "https://store.example.com", "privacy": "https://p.example.com"}})",
                                          "scenes/data/settings.json");
    DataFile mine = DataFile::FromText(R"({"links": {"privacy": "file:///etc/passwd", "developer": "http://dev.example.com"}})",
                                       "/home/p/.local/share/pulpwheel/settings.json");
    shipped.MergeFrom(mine);
    engine::DataNode links = shipped.root()["links"];
    EXPECT_EQ(links["store"].OptionalLink(), "https://store.example.com");
    EXPECT_EQ(links["developer"].OptionalLink(), "http://dev.example.com");
    // The player's bad address has replaced the shipped good one, and reading it gives an empty
    // link, not the shipped one.
    EXPECT_EQ(links["privacy"].OptionalLink(), "");
    EXPECT_EQ(links["absent"].OptionalLink(), "");
    // Counted after all four reads: the missing key gave an empty link too, but left no error.
    ASSERT_EQ(shipped.errors().size(), 1u);
    // rfind from position 0 yielding 0 means "starts with": the player's path must lead the
    // message, not the shipped file's.
    EXPECT_EQ(shipped.errors()[0].rfind("/home/p/.local/share/pulpwheel/settings.json: /links/privacy: expected an http or https address", 0), 0u)
        << shipped.errors()[0];

    // The j delimiter is needed because the text itself contains a bracket followed by a quote,
    // which would end a plain raw string.
    DataFile odd = DataFile::FromText(R"j({"store": 12, "game": "javascript:alert(1)"})j", "odd.json");
    EXPECT_EQ(odd.root()["store"].OptionalLink(), "");
    EXPECT_EQ(odd.root()["game"].OptionalLink(), "");
    EXPECT_EQ(odd.errors().size(), 2u);
}

}  // namespace
