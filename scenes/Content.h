// The content of one run: every data file of scenes/data, read and checked once at start-up, and
// the one content folder art, sounds and data come from. The build list hands it to every scene
// builder; no builder reads a file itself, and a reload of a scene reads nothing again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/data/DataFile.h"

namespace scenes {

class Content {
public:
    /// Reads every *.json file of `root`/data and checks each with its readers (ContentChecks.cpp);
    /// every fault is logged once, here, with the file, the path inside it and what is wrong.
    /// `settings` (the defaults merged with the player's own) stands for data/settings.json; without
    /// it the folder's own settings.json is used.
    static std::shared_ptr<const Content> Load(const std::string& root);
    static std::shared_ptr<const Content> Load(const std::string& root, engine::DataFile settings);

    /// The folder art (art/), sounds (audio/) and data (data/) come from.
    const std::string& root() const { return root_; }
    /// A data file by its name in the data folder ("levels.json"). A file that is not there reads
    /// as empty (its readers then use their built-in defaults); that is told once.
    const engine::DataFile& File(const std::string& name) const;
    /// The run's settings (the "settings.json" of this content).
    const engine::DataFile& settings() const { return File("settings.json"); }
    /// The data files read, by name.
    std::vector<std::string> Names() const;
    /// Every fault found in the files, in the order found.
    std::vector<std::string> Faults() const;

    /// A table made from the files by `T::Read(const Content&)`: made on the first ask (the
    /// checks ask at load) and kept for the run.
    template <class T>
    const T& Table() const {
        auto it = tables_.find(typeid(T));
        if (it == tables_.end()) it = tables_.emplace(typeid(T), std::make_shared<T>(T::Read(*this))).first;
        return *static_cast<const T*>(it->second.get());
    }

private:
    std::string root_;
    std::map<std::string, engine::DataFile> files_;
    mutable std::map<std::string, engine::DataFile> missing_;       // asked for, not there
    mutable std::map<std::type_index, std::shared_ptr<const void>> tables_;
};

/// Runs every reader of the game over `content` once, so each fault shows at start-up (one line
/// per data file's reader; a mode adds its own there).
void CheckContent(const Content& content);

}  // namespace scenes
