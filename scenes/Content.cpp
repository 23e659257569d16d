/*
 * Loads the JSON files of a content folder into a map keyed by file name, runs the game's checks
 * over them and hands the result out as a shared const object. File serves lookups from that map
 * and answers an unknown name with an empty document kept in missing_, so even a const lookup can
 * change the object. Faults reports on both maps.
 */
#include "scenes/Content.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace scenes {

namespace fs = std::filesystem;

namespace {
// Messages name a file as a designer knows it (scenes/data/levels.json), wherever it lives.
std::string Shown(const std::string& name) { return "scenes/data/" + name; }
}  // namespace

std::shared_ptr<const Content> Content::Load(const std::string& root) {
    return Load(root, engine::DataFile::Load((fs::path(root) / "data" / "settings.json").string()));
}

std::shared_ptr<const Content> Content::Load(const std::string& root, engine::DataFile settings) {
    auto c = std::make_shared<Content>();
    c->root_ = root;
    std::error_code ec;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(root) / "data", ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") paths.push_back(entry.path());
    if (ec) engine::LogWarning(root, "/data: cannot be read (", ec.message(), "); every scene uses its built-in defaults");
    // Directory order is unspecified; sorting makes the load order repeatable.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        std::string name = p.filename().string();
        // emplace keeps the first entry for a key, so storing the folder's copy here would shut
        // out the settings passed in.
        if (name == "settings.json") continue;
        c->files_.emplace(name, engine::DataFile::Load(p.string(), Shown(name)));
    }
    c->files_.emplace("settings.json", std::move(settings));
    // Must come after files_ is complete: the checks build tables that stay cached.
    CheckContent(*c);
    return c;
}

const engine::DataFile& Content::File(const std::string& name) const {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    auto it = missing_.find(name);
    if (it == missing_.end()) {
        engine::LogWarning(Shown(name), ": not found in ", root_, "/data; the built-in defaults stand in");
        // Keeping the empty file limits the warning to once per name, and map entries do not move,
        // so references returned earlier stay valid.
        it = missing_.emplace(name, engine::DataFile::FromText("{}", Shown(name))).first;
    }
    return it->second;
}

std::vector<std::string> Content::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : files_) out.push_back(name);
    return out;
}

std::vector<std::string> Content::Faults() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : files_) out.insert(out.end(), file.errors().begin(), file.errors().end());
    for (const auto& [name, file] : missing_) out.push_back(Shown(name) + ": not found");
    return out;
}

}  // namespace scenes
