// A colour sort scene for a test: the shipped content with the levels the test gives, played
// through the real input path (taps on the tubes' buttons) in the headless harness.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colorsort/ColorManager.h"
#include "colorsort/decider.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "scenes/Content.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"

namespace test {

class Puzzle {
public:
    /// `levels` is the JSON list of levels ("[{ \"tubes\": [[\"red\"], []] }]"); empty: the shipped ones.
    /// `files` replaces whole data files by name ("themes.json") with the text given.
    explicit Puzzle(const std::string& levels = {}, const std::map<std::string, std::string>& files = {}) : h_(Quiet()) {
        namespace fs = std::filesystem;
        static int counter = 0;
        root_ = fs::temp_directory_path() / ("pulpwheel-colorsort-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(fs::path(PULPWHEEL_CONTENT_DIR) / "data", root_ / "data");
        if (!levels.empty()) {
            std::ifstream in(root_ / "data" / "colorsort.json");
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            size_t at = text.find("\"levels\"");
            text = text.substr(0, at) + "\"levels\": " + levels + "\n}\n";
            std::ofstream(root_ / "data" / "colorsort.json") << text;
        }
        for (const auto& [name, text] : files) std::ofstream(root_ / "data" / name) << text;
        content_ = scenes::Content::Load(root_.string());
        scenes::RegisterScenes(h_.engine().sceneManager(), content_);
    }
    ~Puzzle() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    Harness& h() { return h_; }
    const scenes::Content& content() const { return *content_; }

    /// Loads the scene with "Color_Level" at `level` and lets the tubes start.
    void Start(int level = 1) {
        h_.prefs().Set("Color_Level", level);
        h_.Load("ColorSort");
        h_.Frames(2);
    }

    game::ColorManager& cm() { return *game::ColorManager::instance; }
    engine::GameObject* Level() { return cm().shownLevel.get(); }
    engine::GameObject* TubeObject(int i) { return Level()->transform()->Find("Tube" + std::to_string(i))->gameObject(); }
    game::decider& Tube(int i) { return *TubeObject(i)->GetComponent<game::decider>(); }
    std::string TubePath(int i) { return "Canvas/Board/" + Level()->name + "/Tube" + std::to_string(i); }

    /// Taps tube `i` on its button (press in one frame, release in the next).
    bool Tap(int i) { return h_.Click(TubePath(i) + "/Liquid/Holder/Button"); }

    /// The colours in tube `i`, bottom first, each with the fill of its slot ("red" or "red 0.4").
    std::vector<std::string> Layers(int i) {
        std::vector<std::string> out;
        engine::Transform* holder = TubeObject(i)->transform()->Find("Liquid/Holder");
        for (int k = 0; k < 4; ++k)
            for (engine::Transform* img : holder->GetChild(k)->children()) {
                float fill = img->gameObject()->GetComponent<engine::Image>()->fillAmount;
                if (fill <= 0) continue;
                std::string s = img->gameObject()->name;
                if (fill < 1) s += " " + std::to_string(fill).substr(0, 4);
                out.push_back(s);
            }
        return out;
    }

    /// Runs frames until no tube moves or pours, or `seconds` have passed.
    void Settle(float seconds = 5) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            h_.Frames(1);
            bool busy = false;
            for (int i = 0; i < TubeCount(); ++i) {
                game::decider& d = Tube(i);
                busy |= !d.still();
            }
            if (!busy) return;
        }
    }
    int TubeCount() {
        int n = 0;
        for (engine::Transform* t : Level()->transform()->children()) n += t->gameObject()->GetComponent<game::decider>() ? 1 : 0;
        return n;
    }

private:
    static Harness::Options Quiet() {
        Harness::Options o;
        o.registerGameScenes = false;
        return o;
    }
    Harness h_;
    std::filesystem::path root_;
    std::shared_ptr<const scenes::Content> content_;
};

}  // namespace test
