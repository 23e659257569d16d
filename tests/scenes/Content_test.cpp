// The run's content: the shipped files read without a single fault, and a broken file told once,
// at load, with its file, the path inside it and what is wrong, however often its scene loads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/Prefs.h"
#include "scenes/Content.h"
#include "scenes/SceneList.h"
#include "slicing/GameManager.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped data folder, for a test to break one file of.
class ContentCopy {
public:
    ContentCopy() {
        static int counter = 0;
        root_ = fs::temp_directory_path() / ("pulpwheel-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(fs::path(PULPWHEEL_CONTENT_DIR) / "data", root_ / "data");
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(root_ / "data" / file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// Replaces the first `from` in `file` by `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(root_ / "data" / file) << text;
    }
    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

int Count(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

TEST(Content, TheShippedFilesReadWithoutAFault) {
    test::Harness h;
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    EXPECT_EQ(content->Faults(), std::vector<std::string>{});
    // Every file of the folder is read, so a new file is checked the moment it is added.
    for (const auto& entry : fs::directory_iterator(fs::path(PULPWHEEL_CONTENT_DIR) / "data")) {
        std::vector<std::string> names = content->Names();
        EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename().string()), names.end())
            << entry.path();
    }
    EXPECT_TRUE(h.Log().empty()) << h.Log().front();
}

TEST(Content, ABrokenFileIsToldOnceAtLoadWithFilePathAndReason) {
    ContentCopy copy;
    copy.Edit("levels.json", R"({ "time": 3.5, "z": 90, "curve": "smooth" })",
              R"({ "time": 3.5, "z": "fast", "curve": "smooth" })");
    copy.Edit("juicers.json", "{", "{ ,");  // no longer JSON
    test::Harness::Options o;
    o.registerGameScenes = false;
    test::Harness h(o);
    auto content = scenes::Content::Load(copy.root());
    const std::string level = "scenes/data/levels.json: /levels/0/steps/0/z: expected degrees";
    const std::string juicers = "scenes/data/juicers.json: not valid JSON";
    EXPECT_EQ(Count(content->Faults(), level), 1);
    EXPECT_EQ(Count(content->Faults(), juicers), 1);
    EXPECT_EQ(Count(h.Log(), level), 1);
    EXPECT_EQ(Count(h.Log(), juicers), 1);

    // The level plays as the built-in one and the jug is the pitcher; loading the scene again and
    // again tells nothing more.
    scenes::RegisterScenes(h.engine().sceneManager(), content);
    h.prefs().Set("Toturial", 1);
    h.Load("Gameplay");
    h.Frames(2);
    ASSERT_TRUE(game::GameManager::instance);
    EXPECT_EQ(game::GameManager::instance->levelFruits, 4);
    for (int i = 0; i < 2; ++i) {
        game::GameManager::instance->BtnAction("restart");
        h.Frames(2);
    }
    EXPECT_EQ(Count(h.Log(), level), 1);
    EXPECT_EQ(Count(h.Log(), juicers), 1);
    EXPECT_EQ(Count(h.Log(), "scenes/data/"), static_cast<int>(content->Faults().size()));
}

TEST(Content, AMissingFileIsToldOnceAndItsDefaultsStandIn) {
    ContentCopy copy;
    fs::remove(fs::path(copy.root()) / "data" / "themes.json");
    test::Harness h;
    auto content = scenes::Content::Load(copy.root());
    EXPECT_EQ(Count(h.Log(), "scenes/data/themes.json: not found"), 1);
    EXPECT_EQ(content->File("themes.json").root().size(), 0u);
    content->File("themes.json");
    EXPECT_EQ(Count(h.Log(), "scenes/data/themes.json: not found"), 1);
}

}  // namespace
