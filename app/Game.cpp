#include "app/Game.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>

#include "app/Autoplay.h"
#include "app/DesktopKeys.h"
#include "app/Dump.h"
#include "app/Paths.h"
#include "app/RunSave.h"
#include "app/Script.h"
#include "app/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StartTimeline.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameStats.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRender.h"
#include "engine/services/Clock.h"
#include "engine/services/Culture.h"
#include "engine/services/DesktopDevice.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/SqlitePrefsStore.h"
#include "scenes/Modes.h"
#include "scenes/SceneList.h"

namespace app {

using namespace engine;

namespace {

// SDL's own messages join the game's log at their level instead of going to the terminal.
void RouteSdlLog() {
    SDL_LogSetOutputFunction(
        [](void*, int, SDL_LogPriority priority, const char* message) {
            LogLevel level = priority >= SDL_LOG_PRIORITY_ERROR  ? LogLevel::Error
                             : priority == SDL_LOG_PRIORITY_WARN ? LogLevel::Warning
                             : priority == SDL_LOG_PRIORITY_INFO ? LogLevel::Info
                                                                 : LogLevel::Debug;
            LogBuffer::Write(level, std::string("SDL: ") + (message ? message : ""));
        },
        nullptr);
}

// The log file and the terminal's level belong to one run: a second run in the same process (the
// tests make several) starts from the defaults.
struct RunLog {
    RunLog() = default;
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    ~RunLog() {
        LogBuffer::CloseFile();
        LogBuffer::terminalLevel = LogLevel::Warning;
    }
};

constexpr float kHeadlessFrame = 1 / 60.f;
constexpr int kDefaultBotLevels = 10;          // --autoplay without --levels
constexpr long long kBotFramesPerLevel = 60 * 180;  // three minutes of play a level before the bot gives up

KeyCode KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_m: return KeyCode::M;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        default: return KeyCode::None;
    }
}

SimulatedAdConfig AdConfig(const Settings& settings) {
    SimulatedAdConfig c;
    DataNode sim = settings.file.root()["ads"]["simulated"];
    c.fillRate = sim["fillRate"].OptionalFloat(c.fillRate, 0, 1);
    c.loadSeconds = sim["loadSeconds"].OptionalFloat(c.loadSeconds, 0, 600);
    c.videoSeconds = sim["videoSeconds"].OptionalFloat(c.videoSeconds, 0.5f, 120);
    return c;
}

std::optional<std::map<std::string, std::string>> RemoteValues(const Settings& settings) {
    DataNode remote = settings.file.root()["analytics"]["remote"];
    if (!remote.isObject()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const std::string& k : remote.keys()) values[k] = remote[k].OptionalString("");
    return values;
}

// The content folder the settings name ("content": {"root": ...}), or the built-in one.
std::string ContentRoot(const Settings& settings) {
    if (settings.contentRoot.empty()) return ContentDirectory();
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(settings.contentRoot) / "data", ec)) return settings.contentRoot;
    LogWarning("settings: /content/root: ", settings.contentRoot, " holds no data folder; using ", ContentDirectory());
    return ContentDirectory();
}

void ApplyPrefs(const Options& o) {
    for (const PrefAssignment& p : o.prefs) {
        if (p.isText) Prefs::SetString(p.key, p.text);
        else Prefs::SetInt(p.key, p.number);
    }
}

}  // namespace

int Run(const Options& o) {
    StartTimeline::Clear();
    StartTimeline::Note("main");
    if (o.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("pulpwheel %s\n", PULPWHEEL_VERSION);
        return 0;
    }
    if (o.listScenes) {
        SceneManager list;
        scenes::RegisterScenes(list);
        for (const std::string& n : list.Names()) std::printf("%s\n", n.c_str());
        return 0;
    }

    const scenes::Mode* mode = o.autoplay.empty() ? nullptr : scenes::FindMode(o.autoplay);
    if (!o.autoplay.empty() && !mode) {
        std::fprintf(stderr, "pulpwheel: --autoplay %s is not a mode of this build (%s)\n", o.autoplay.c_str(),
                     scenes::ModeNames().c_str());
        return 2;
    }
    // A bot run that saves no picture has nothing to draw: it plays as fast as the game updates.
    const bool botOnly = !o.autoplay.empty() && o.headless && o.screenshot.empty() && o.scriptPath.empty() && o.frameStatsPath.empty();

    std::optional<ScriptParse> script;
    if (!o.scriptPath.empty()) {
        script = LoadScript(o.scriptPath);
        if (!script->ok()) {
            std::fprintf(stderr, "pulpwheel: %s\n", script->error.c_str());
            return 2;
        }
    }

    const std::string dataDir = DataDirectory();
    const std::string filesDir = RunFilesDirectory(dataDir, o.savePath);
    const std::string savePath = o.savePath.empty() ? dataDir + "/save.db" : o.savePath;
    // One save, one writer: a second copy on this save stops before it touches anything.
    MakeDirectories(std::filesystem::path(savePath).parent_path().string());
    RunSave save(savePath);
    if (!save.refusal().empty()) {
        std::fprintf(stderr, "pulpwheel: %s\n", save.refusal().c_str());
        return 1;
    }
    StartTimeline::Note("save lock");
    // From here every line goes to the run's log file; the terminal keeps warnings and errors.
    RunLog runLog;
    LogBuffer::SetFile(filesDir + "/pulpwheel.log");
    if (o.verbose) LogBuffer::terminalLevel = LogLevel::Debug;
    RouteSdlLog();
    Settings settings = Settings::Load(ContentDirectory(), dataDir);
    const std::string contentDir = ContentRoot(settings);
    Culture::SetCurrent(settings.culture.empty() ? Culture::FromEnvironment() : Culture::FromName(settings.culture));
    StartTimeline::Note("log and settings");

    // Opening the save, reading the data files and the art the last start's first frame used, and
    // loading the image and font libraries (a start with a warm art cache needs neither before its
    // first frame) need nothing of SDL, so they go on beside the window and renderer being made
    // (tens of milliseconds, mostly in the GL driver on one core) — on one thread, one after the
    // other: on a phone's two cores more helpers would take their time from the window. A bot
    // run that draws nothing never loads the libraries nor reads art.
    const bool namedSave = !o.savePath.empty();
    auto artCache = botOnly ? nullptr : std::make_shared<RasterStore>(filesDir + "/cache");
    std::function<void()> readArtAhead = artCache ? artCache->FirstFramePreload() : nullptr;
    struct Beside {
        std::unique_ptr<PrefsStore> save;
        std::shared_ptr<const scenes::Content> content;
    };
    auto beside = std::async(std::launch::async, [&save, namedSave, &contentDir, &settings, readArtAhead, botOnly] {
        Beside b;
        b.save = save.Open(namedSave);
        StartTimeline::Note("save opened (beside)");
        b.content = scenes::Content::Load(contentDir, settings.file);
        StartTimeline::Note("data files read (beside)");
        if (readArtAhead) {
            readArtAhead();
            StartTimeline::Note("first frame's art read (beside)");
        }
        if (!botOnly) {
            ImageLibrary::Get();
            FontLibrary::Get();
            StartTimeline::Note("image and font libraries (beside)");
        }
        return b;
    });

    // Drawing first: the offscreen choice must be made before anything else starts SDL video.
    SdlRenderDef rdef;
    rdef.width = o.width > 0 ? o.width : settings.windowWidth;
    rdef.height = o.height > 0 ? o.height : settings.windowHeight;
    rdef.headless = o.headless;
    rdef.vsync = settings.vsync && !o.headless;
    rdef.fullscreen = settings.fullscreen && !o.headless;
    std::unique_ptr<SdlRender> sdl = botOnly ? nullptr : SdlRender::Create(rdef);
    SdlRender* window = sdl.get();
    Services services;
    if (sdl) {
        services.render = std::move(sdl);
    } else if (botOnly) {
        services.render = std::make_unique<NullRender>();
    } else if (o.headless) {
        LogWarning("pulpwheel: no renderer could be made; running without drawing (no screenshots)");
        services.render = std::make_unique<NullRender>();
    } else {
        std::fprintf(stderr, "pulpwheel: the window could not be opened (see the line above); try --headless\n");
        return 1;
    }

    // Headless runs (screenshots, bots, CI) stay silent; a window gets sound unless switched off.
    if (settings.sound && !o.headless) services.audio = std::make_unique<MixerAudio>();
    else services.audio = std::make_unique<NullAudio>();
    services.audio->SetContentRoot(contentDir);

    Beside ready = beside.get();
    services.prefs = std::move(ready.save);
    StartTimeline::Note("save and data joined");
    if (!services.prefs) {
        std::fprintf(stderr, "pulpwheel: %s\n", save.refusal().c_str());
        return 1;
    }
    services.clock = std::make_unique<SystemClock>(TimeSpan::FromSeconds(static_cast<double>(o.clockOffsetSeconds)));
    unsigned seed = o.seed ? *o.seed : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    services.random = std::make_unique<SeededRandom>(seed);
    services.ads = std::make_unique<SimulatedAdNetwork>(AdConfig(settings));
    services.analytics = std::make_unique<LocalAnalytics>(filesDir, RemoteValues(settings));
    auto device = std::make_unique<DesktopDevice>();
    device->onVibrate = [](int ms) {
        if (Camera* cam = Camera::main()) cam->Shake(static_cast<float>(ms) / 1000.f, 0.12f);
    };
    services.device = std::move(device);

    Engine engine(std::move(services));
    StartTimeline::Note("engine");
    // A bot run that draws nothing makes no renderer at all, so frames cost only the game's update.
    Renderer* renderer = botOnly ? nullptr : &engine.System<Renderer>();
    if (renderer) {
        renderer->SetContentRoot(contentDir);
        renderer->SetArtCache(artCache);
    }
    // Every data file was read and checked once (beside the renderer's start); the scenes are built from what was read.
    scenes::RegisterScenes(engine.sceneManager(), ready.content);

    std::string first = !o.scene.empty() ? o.scene : (mode ? mode->firstScene : scenes::FirstScene());
    if (!engine.sceneManager().Has(first)) {
        std::string names;
        for (const std::string& n : engine.sceneManager().Names()) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "pulpwheel: no scene named '%s' (scenes: %s)\n", first.c_str(), names.c_str());
        return 2;
    }
    ApplyPrefs(o);
    engine.LoadFirstScene(first);
    StartTimeline::Note("first scene built");

    std::optional<ScriptPlayer> player;
    if (script) {
        ScriptPlayer::Hooks hooks;
        hooks.screenshot = [renderer](const std::string& f) {
            if (renderer) renderer->Screenshot(f);
        };
        hooks.dump = [](const std::string& f) { WriteDump(f); };
        player.emplace(script->commands, hooks);
    }

    // With --frame-stats every frame is timed to the GPU's finish. After each frame the desktop
    // keys act on what the frame's input held.
    std::optional<FrameStats> frameStats;
    if (!o.frameStatsPath.empty()) frameStats.emplace(renderer ? renderer->backend() : nullptr, &engine.phases());
    DesktopKeys keys(window, renderer, filesDir);
    auto frame = [&](float dt) {
        if (frameStats) frameStats->Begin();
        engine.Frame(dt);
        if (frameStats) frameStats->End();
        keys.AfterFrame();
        save.AfterFrame(Time::unscaledDeltaTime);
    };

    std::unique_ptr<game::Bot> bot = mode ? mode->makeBot(o.levels > 0 ? o.levels : kDefaultBotLevels) : nullptr;
    // Beside a script the bot plays its levels and hands the last result over to the script.
    if (bot && player) bot->leaveLastResult = true;
    bool botDone = false;
    const auto wallStart = std::chrono::steady_clock::now();

    int exitCode = 0;
    bool scriptEndedRun = false;  // a script played beside the bot says when the run ends
    if (o.headless) {
        // Without --frames a script runs to its end, a bot until its levels are played (at most
        // a few minutes of game time a level); with neither, 120 frames.
        int frames = o.frames > 0 ? o.frames : (player ? -1 : (bot ? -1 : 120));
        const long long botLimit = bot ? static_cast<long long>(bot->Report().levelsAsked) * kBotFramesPerLevel : 0;
        for (int i = 0; frames < 0 || i < frames; ++i) {
            if (bot && !botDone && (!bot->BeforeFrame(kHeadlessFrame) || (frames < 0 && i >= botLimit))) {
                if (!player) break;
                botDone = true;
            }
            if (player && !player->BeforeFrame(kHeadlessFrame) && frames < 0) {
                frame(kHeadlessFrame);  // draws a screenshot the script's last line asked for
                scriptEndedRun = true;
                break;
            }
            bool last = frames > 0 && i == frames - 1;
            if (last && !o.screenshot.empty() && renderer) renderer->Screenshot(o.screenshot);
            frame(kHeadlessFrame);
            if (engine.quitRequested) break;
        }
        if (frames < 0 && !o.screenshot.empty()) {
            if (renderer) renderer->Screenshot(o.screenshot);  // the script's last picture, one more frame on
            frame(kHeadlessFrame);
        }
    } else {
        uint64_t last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        bool scriptDone = !player;
        bool running = true;
        while (running && !engine.quitRequested) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (ev.button.button == SDL_BUTTON_LEFT)
                            Input::QueuePointerDown(window->WindowToScreen({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (ev.button.button == SDL_BUTTON_LEFT)
                            Input::QueuePointerUp(window->WindowToScreen({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}));
                        break;
                    case SDL_MOUSEMOTION:
                        Input::QueuePointerMove(window->WindowToScreen({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}));
                        break;
                    case SDL_KEYDOWN: {
                        if (ev.key.repeat) break;
                        KeyCode k = KeyOf(ev.key.keysym.sym);
                        if (k != KeyCode::None) Input::QueueKeyDown(k);
                        break;
                    }
                    case SDL_KEYUP: {
                        KeyCode k = KeyOf(ev.key.keysym.sym);
                        if (k != KeyCode::None) Input::QueueKeyUp(k);
                        break;
                    }
                    default: break;
                }
            }
            uint64_t now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / freq);
            last = now;
            if (!scriptDone && !player->BeforeFrame(dt)) scriptDone = true;
            if (bot && !bot->BeforeFrame(dt)) running = false;
            frame(dt);
        }
        if (!o.screenshot.empty()) {
            if (renderer) renderer->Screenshot(o.screenshot);
            frame(0);
        }
    }
    if (bot) {
        game::BotReport report = bot->Report();
        report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!report.finished && report.stopReason.empty()) report.stopReason = "ran out of frames";
        std::printf("%s\n", AutoplaySummary(report).c_str());
        if (!o.reportPath.empty() && !WriteAutoplayReport(report, o.reportPath)) exitCode = 1;
        if (!report.finished && !scriptEndedRun) exitCode = exitCode ? exitCode : 1;
    }
    if (player && !player->error().empty()) {
        std::fprintf(stderr, "pulpwheel: %s\n", player->error().c_str());
        exitCode = 2;
    }
    if (!o.dumpPath.empty() && !WriteDump(o.dumpPath)) exitCode = exitCode ? exitCode : 1;
    if (renderer && renderer->failedScreenshots() > 0) {
        std::fprintf(stderr, "pulpwheel: %d screenshot(s) could not be written (the lines above say why)\n", renderer->failedScreenshots());
        exitCode = exitCode ? exitCode : 1;
    }
    if (frameStats && !frameStats->Write(o.frameStatsPath)) exitCode = exitCode ? exitCode : 1;
    // Last, so the run's closing line says when progress was lost.
    if (!save.Finish()) exitCode = exitCode ? exitCode : 1;
    return exitCode;
}

}  // namespace app
