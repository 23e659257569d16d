// Rasterised art and rendered text kept on disk between runs: what comes back is exactly what was
// made, anything that changes the pixels makes another entry, and a damaged entry is said and made
// again, never drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/ArtWorker.h"
#include "engine/render/Camera.h"
#include "engine/render/RasterStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A round, shaded picture, so a wrong pixel anywhere shows.
RasterJob Ball(int size = 48, const std::string& colour = "#ff6040") {
    RasterJob job;
    // The same key for every size and colour, so entries that differ only in those cannot be told
    // apart by key.
    job.key = "ball";
    job.longSide = size;
    job.width = job.height = size;
    job.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs><radialGradient id=\"g\" cx=\"40%\" "
              "cy=\"35%\" r=\"60%\"><stop offset=\"0%\" stop-color=\"#ffffff\"/><stop offset=\"100%\" stop-color=\"" +
              colour + "\"/></radialGradient></defs><circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"url(#g)\" stroke=\"#302020\" "
                       "stroke-width=\"6\"/></svg>";
    return job;
}

// Gives each test a folder path of its own but does not create the folder: the store has to do
// that, and one test puts a plain file there instead.
class RasterStoreTest : public ::testing::Test {
protected:
    RasterStoreTest() {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
        // Counts the tests within this process, while the process id separates processes running
        // side by side.
        static int counter = 0;
        dir = fs::temp_directory_path() / ("pulpwheel-rasters-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }
    ~RasterStoreTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Looks for the fragment inside any line logged since the constructor cleared the log.
    bool Logged(const std::string& fragment) const {
        for (const std::string& l : LogBuffer::Lines())
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    fs::path dir;
};

TEST_F(RasterStoreTest, TheNextRunReadsBackExactlyThePixelsTheRasteriserMade) {
    RasterJob job = Ball();
    // Made without any store, as the measure for both results below.
    Raster fresh = RasteriseSvg(job);
    ASSERT_TRUE(fresh.ok) << fresh.error;

    RasterStore first(dir.string());
    Raster made = first.Make(job);
    EXPECT_EQ(first.writes(), 1);
    EXPECT_EQ(first.hits(), 0);

    // A second store on the same folder plays the later start: its counters are at zero and it has
    // only the files to go by.
    RasterStore next(dir.string());  // a later start
    Raster kept = next.Make(job);
    EXPECT_EQ(next.hits(), 1);
    EXPECT_EQ(next.writes(), 0);
    // The caller must not be able to tell a read entry from a made one, so key and sizes are
    // compared along with the pixels.
    for (const Raster* r : {&made, &kept}) {
        EXPECT_TRUE(r->ok);
        EXPECT_EQ(r->key, "ball");
        EXPECT_EQ(r->longSide, 48);
        EXPECT_EQ(r->width, fresh.width);
        EXPECT_EQ(r->height, fresh.height);
        EXPECT_TRUE(r->rgba == fresh.rgba);
    }
}

TEST_F(RasterStoreTest, WhateverDecidesThePixelsMakesAnEntryOfItsOwn) {
    RasterStore store(dir.string());
    store.Make(Ball(48));
    Raster bigger = store.Make(Ball(64));
    Raster recoloured = store.Make(Ball(48, "#40a0ff"));
    EXPECT_EQ(store.hits(), 0) << "another size or other art never takes an old entry";
    EXPECT_EQ(store.writes(), 3);
    EXPECT_EQ(bigger.width, 64);
    EXPECT_TRUE(recoloured.rgba == RasteriseSvg(Ball(48, "#40a0ff")).rgba);

    // Other pictures (text) by their recipe, with the caller's number kept beside them.
    Raster block = RasteriseSvg(Ball(20));
    // The number means nothing to the store; it is handed back as it was given.
    store.Keep("text Score 36", block, 31);
    Raster back;
    uint32_t letters = 0;
    // Asked of a new store, so the answer has to come from disk.
    ASSERT_TRUE(RasterStore(dir.string()).Find("text Score 36", back, &letters));
    EXPECT_EQ(letters, 31u);
    EXPECT_TRUE(back.rgba == block.rgba);
    EXPECT_FALSE(RasterStore(dir.string()).Find("text Score 37", back));
}

// What the first frame of a start used is read ahead at the next start (beside the window being
// made): served from memory, listed again only when it changed, and a spoiled list reads nothing.
TEST_F(RasterStoreTest, TheFirstFramesEntriesAreReadAheadAtTheNextStart) {
    // Three parts to play: `ball` is used by both starts, `big` is listed by the first but not
    // wanted by the second, and `later` is made after the first frame.
    RasterJob ball = Ball(), big = Ball(64), later = Ball(32, "#20c060");
    Raster label = RasteriseSvg(Ball(20));
    // The list holds one key a line, without the ending of the entry files; adding it makes the
    // lines comparable with the names from PathFor. No list file reads as an empty list.
    auto listed = [&] {
        std::vector<std::string> names;
        std::ifstream in(dir / RasterStore::kFirstFrameList);
        for (std::string line; std::getline(in, line);) names.push_back(line + ".raster");
        return names;
    };
    // Generic because PathFor takes either a job or the recipe of a text.
    auto name = [&](const RasterStore& s, const auto& what) { return fs::path(s.PathFor(what)).filename().string(); };
    {
        RasterStore first(dir.string());
        // The first call returns the reading as a function, and the second pair of brackets runs
        // it.
        first.FirstFramePreload()();  // nothing listed yet: reads nothing
        EXPECT_FALSE(first.FirstFramePreload()) << "once";
        first.Make(ball);
        first.Make(big);
        first.Keep("text Level 12", label, 7);
        Raster none;
        // The text is now both kept and found, yet the list below names it once: entries are
        // listed by first use, without repeats.
        first.Find("text Level 12", none);
        // Writes the list and closes it, which is why `later` stays out.
        first.FirstFrameDone();
        first.Make(later);  // after the first frame: not listed
        EXPECT_EQ(listed(), (std::vector<std::string>{name(first, ball), name(first, big), name(first, "text Level 12")}));
    }
    {
        RasterStore next(dir.string());
        auto readAhead = next.FirstFramePreload();
        std::thread beside(readAhead);  // as the program runs it: beside the window being made
        Raster unlisted;
        // Once Find returns, the reading is over, so removing the files below cannot race with it.
        ASSERT_TRUE(next.Find("nothing listed", unlisted) == false);  // waits for the read ahead
        beside.join();
        // The files go; what was read ahead still comes, pixel for pixel, with its number.
        fs::remove(next.PathFor(ball));
        fs::remove(next.PathFor("text Level 12"));
        Raster r = next.Make(ball), text;
        uint32_t letters = 0;
        // The file is gone, so this hit can only have come from memory.
        EXPECT_EQ(next.hits(), 1);
        EXPECT_EQ(next.writes(), 0);
        EXPECT_TRUE(r.rgba == RasteriseSvg(ball).rgba);
        EXPECT_EQ(r.key, "ball");
        ASSERT_TRUE(next.Find("text Level 12", text, &letters));
        EXPECT_EQ(letters, 7u);
        EXPECT_TRUE(text.rgba == label.rgba);
        next.FirstFrameDone();  // `big` was read ahead and not asked for: let go, and not listed again
        // A picture that was asked for and missed is listed as well, here first because it was
        // asked for first.
        EXPECT_EQ(listed(), (std::vector<std::string>{name(next, "nothing listed"), name(next, ball), name(next, "text Level 12")}));
    }
    std::ofstream(dir / RasterStore::kFirstFrameList) << "not a key\n";
    RasterStore spoiled(dir.string());
    spoiled.FirstFramePreload()();
    EXPECT_TRUE(spoiled.Make(big).ok);
    EXPECT_TRUE(Logged("first-frame.list is not a list of entries"));
    spoiled.FirstFrameDone();
    // The spoiled list is replaced whole by what this start used, so the next one reads ahead
    // again.
    EXPECT_EQ(listed(), (std::vector<std::string>{name(spoiled, big)}));
    // A read ahead dropped without running (a start that stopped early) keeps no Find waiting.
    RasterStore dropped(dir.string());
    // Assigning to the returned function destroys what it held without running it. If that left
    // the store waiting, the Make below would never return.
    dropped.FirstFramePreload() = nullptr;
    EXPECT_TRUE(dropped.Make(big).ok);
}

struct Damage {
    const char* what;     // how the entry was spoiled
    const char* said;     // what the log says about it
    // Gets the path of the entry to spoil and that of a sound entry made for other art.
    std::function<void(const std::string& path, const std::string& other)> spoil;
};
// GoogleTest finds this by its name and prints the parameter with it, so a failure names the kind
// of damage.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedEntry : public RasterStoreTest, public ::testing::WithParamInterface<Damage> {};

// Keeps two sound entries, spoils one, then follows two starts: the first must notice, say so and
// write the entry again, and the second must find it sound.
TEST_P(DamagedEntry, IsSaidAndRasterisedAgainThenKeptSound) {
    RasterJob job = Ball(), other = Ball(32, "#20c060");
    // Each temporary store is gone at the end of its statement, so nothing in memory can hide the
    // damage done to the file.
    RasterStore(dir.string()).Make(job);
    RasterStore(dir.string()).Make(other);
    const std::string path = RasterStore(dir.string()).PathFor(job);
    ASSERT_TRUE(fs::exists(path));
    GetParam().spoil(path, RasterStore(dir.string()).PathFor(other));

    RasterStore run(dir.string());
    Raster r = run.Make(job);
    EXPECT_EQ(run.hits(), 0);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.rgba == RasteriseSvg(job).rgba) << "the damaged entry's pixels are never used";
    // The whole message is compared, so the damage must be caught by the right check: a file cut
    // to 12 bytes has to be called shorter than its header, not merely cut short.
    EXPECT_TRUE(Logged("Art cache: " + path + " is " + GetParam().said + "; it is rasterised again"));
    EXPECT_EQ(run.writes(), 1) << "made again and kept";

    RasterStore after(dir.string());
    after.Make(job);
    EXPECT_EQ(after.hits(), 1);
}

// Spoils one byte `back` bytes from the end (inside the pixels).
void Flip(const std::string& path, std::streamoff back) {
    // Opening for both reading and writing keeps the existing contents; writing alone would empty
    // the file.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekg(-back, std::ios::end);
    char c = 0;
    f.get(c);
    // get moved one byte on, so this returns to the byte just read. A file stream also needs a
    // seek between reading and writing.
    f.seekp(-back, std::ios::end);
    // Exclusive or with a value other than zero changes any byte, whatever it was.
    f.put(char(c ^ 0x5a));
}

INSTANTIATE_TEST_SUITE_P(
    RasterStore, DamagedEntry,
    ::testing::Values(
        Damage{"a pixel changed", "holding other pixels than it says", [](const std::string& p, const std::string&) { Flip(p, 7); }},
        Damage{"cut short", "cut short", [](const std::string& p, const std::string&) { fs::resize_file(p, fs::file_size(p) - 100); }},
        Damage{"no header left", "shorter than its header", [](const std::string& p, const std::string&) { fs::resize_file(p, 12); }},
        Damage{"junk after it", "longer than its pixels", [](const std::string& p, const std::string&) {
                   // Appends, leaving header and pixels as they were, so only the length is wrong.
                   std::ofstream(p, std::ios::binary | std::ios::app) << "tail";
               }},
        Damage{"not an entry at all", "not an art cache entry",
               [](const std::string& p, const std::string&) { std::ofstream(p, std::ios::binary) << std::string(200, 'x'); }},
        Damage{"another picture's entry in its place", "made for other art",
               [](const std::string& p, const std::string& other) { fs::copy_file(other, p, fs::copy_options::overwrite_existing); }},
        Damage{"an impossible size", "of an impossible size 1073741824x48", [](const std::string& p, const std::string&) {
                   std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
                   // The width lies 12 bytes in, as the expected message shows: 1 << 30 is its
                   // 1073741824, and the 48 after it is the height left untouched.
                   f.seekp(12);
                   uint32_t huge = 1u << 30;
                   f.write(reinterpret_cast<const char*>(&huge), 4);
               }}));

TEST_F(RasterStoreTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheArtStillComes) {
    // A plain file at this path keeps the folder from being made, which works even for a user whom
    // permissions would not stop.
    std::ofstream(dir.string()) << "a file where the folder should be";
    RasterStore store(dir.string());
    // Two pictures mean two failed writes, which must still give one message.
    Raster a = store.Make(Ball(48)), b = store.Make(Ball(64));
    EXPECT_TRUE(a.ok && b.ok);
    EXPECT_TRUE(a.rgba == RasteriseSvg(Ball(48)).rgba);
    int said = 0;
    for (const std::string& l : LogBuffer::Lines()) said += l.find("cannot be written") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(RasterStoreTest, AFullFolderLosesItsOldestEntriesAtTheFirstWriteOfARun) {
    {
        RasterStore fill(dir.string());
        for (int size : {40, 48, 56, 64}) fill.Make(Ball(size));
    }
    // Counted in pixels, the four pictures hold 1600 + 2304 + 3136 + 4096 = 11136, while two of
    // the largest hold 8192. A limit of twice this entry is therefore already passed.
    uintmax_t entry = fs::file_size(RasterStore(dir.string()).PathFor(Ball(64)));
    // Files written moments apart may carry the same time, so the oldest is set back two days to
    // make the order certain.
    fs::last_write_time(RasterStore(dir.string()).PathFor(Ball(40)), fs::file_time_type::clock::now() - std::chrono::hours(48));
    std::ofstream(dir / "0123.raster.new-77") << "left by a run that stopped";

    RasterStore small(dir.string(), 2 * entry);
    // A size not yet kept, so this is a miss and brings the run's first write, which is when the
    // folder is trimmed.
    small.Make(Ball(72));
    EXPECT_FALSE(fs::exists(small.PathFor(Ball(40)))) << "the oldest goes first";
    EXPECT_FALSE(fs::exists(dir / "0123.raster.new-77"));
    EXPECT_TRUE(fs::exists(small.PathFor(Ball(72))));
}

// The whole way through the renderer: a start that reads art and text back draws the same frame
// as the start that made them, and renders no text.
TEST(RasterStoreFrames, ASecondStartDrawsTheSameFrameFromTheCache) {
    LogBuffer::echoToStderr = false;
    auto root = fs::temp_directory_path() / ("pulpwheel-rasters-frame-" + std::to_string(::getpid()));
    fs::create_directories(root / "art");
    std::ofstream(root / "art" / "ball.svg") << Ball().svg;

    class Label : public Behaviour, public Drawable {
    public:
        TextDraw draw;
        void Draw(DrawContext& ctx) override { ctx.DrawText(draw); }
    };
    // Runs one whole start and hands its results out by reference. The engine is destroyed on
    // return, so the second start shares only the files on disk with the first. False means there
    // is no OpenGL to draw with.
    auto start = [&](PixelImage& frame, int& textRenders, int& hits) {
        std::unique_ptr<Engine> e = rendertest::OffscreenEngine(360, 640);
        if (!e) return false;
        Renderer& r = e->System<Renderer>();
        r.SetContentRoot(root.string());
        // Inside the content root, so it outlives each engine and goes with the same remove_all at
        // the end.
        r.SetArtCacheFolder((root / "cache").string());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x203040);
        auto* ball = GameObject::Create("ball")->AddComponent<SpriteRenderer>();
        ball->sprite = Sprite("ball");
        ball->size = {3, 3};
        Canvas* canvas = Canvas::Create("Canvas");
        auto* label = GameObject::CreateUI("label", canvas->transform())->AddComponent<Label>();
        label->draw.text = "Level 12";
        label->draw.size = 80;
        label->draw.outlineWidth = 4;
        label->draw.outlineColor = Color(0.2f, 0.1f, 0.3f);
        label->draw.color = Color(1, 0.9f, 0.2f);
        label->draw.rect = {0, 1000, 720, 200};
        r.CaptureNextFrame();
        e->Frame(1 / 60.f);
        // Copied out, because the renderer's own image goes with the engine.
        frame = r.capturedFrame();
        textRenders = r.text().renders();
        // -1 stands for no disk cache at all, which the 0 hits expected of the first start must
        // not be confused with.
        hits = r.art().diskCache() ? r.art().diskCache()->hits() : -1;
        return true;
    };
    PixelImage cold, warm;
    int coldRenders = 0, warmRenders = 0, coldHits = 0, warmHits = 0;
    if (!start(cold, coldRenders, coldHits)) GTEST_SKIP() << "no OpenGL offscreen";
    ASSERT_TRUE(start(warm, warmRenders, warmHits));
    // Removed before the checks, since a failed ASSERT leaves the test at once.
    fs::remove_all(root);
    EXPECT_EQ(coldHits, 0);
    // The one label is rendered once, which also shows that the 0 of the second start is not a
    // counter that never moves.
    EXPECT_EQ(coldRenders, 1);
    EXPECT_EQ(warmHits, 2) << "the ball and the label";
    EXPECT_EQ(warmRenders, 0) << "the label came from the cache";
    ASSERT_EQ(cold.width, warm.width);
    EXPECT_TRUE(cold.rgba == warm.rgba) << "the frame from the cache is the frame made afresh";
}

}  // namespace
