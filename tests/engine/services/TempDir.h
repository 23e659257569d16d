// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace services_test {

// Owns its folder for the object's lifetime. Copying is deleted because two owners would both
// remove the same path.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id separates test binaries running at once; the counter separates instances
        // within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("pulpwheel-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so leftovers from an earlier run are cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would terminate the run.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace services_test
