// The data loaders: one file of the content folder replaced by the input (its first byte picks
// which), then the whole content loaded and checked by every reader, as at start-up.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "scenes/Content.h"

namespace fs = std::filesystem;

namespace {
// A scratch copy of the content, private to this process, so that writing inputs does not touch
// the shipped files.
fs::path root;
std::vector<std::string> names;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogBuffer::echoToStderr = false;
    const char* shipped = std::getenv("PULPWHEEL_CONTENT");
    fs::path from = fs::path(shipped ? shipped : PULPWHEEL_CONTENT_DIR) / "data";
    root = fs::temp_directory_path() / ("pulpwheel-data-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    for (const auto& e : fs::directory_iterator(from)) {
        if (e.path().extension() != ".json") continue;
        fs::copy_file(e.path(), root / "data" / e.path().filename(), fs::copy_options::overwrite_existing);
        names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified; sorting lets the same first byte pick the same file on
    // another run with the same set of files.
    std::sort(names.begin(), names.end());
    std::atexit([] {
        std::error_code ec;
        // The error_code overload reports a failure through ec instead of throwing out of an exit
        // handler.
        fs::remove_all(root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || names.empty()) return 0;
    // With 10 names, a first byte of 23 picks index 3.
    const std::string& name = names[data[0] % names.size()];
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before Load reads it.
    std::ofstream(root / "data" / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    auto content = scenes::Content::Load(root.string());
    scenes::CheckContent(*content);
    engine::LogBuffer::Clear();
    return 0;
}
