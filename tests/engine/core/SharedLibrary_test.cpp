// Loading a library by its file name: what is missing (the file, or one function of it) is said,
// and the libraries the game loads this way have every function it looks up.
#include <gtest/gtest.h>

#include "engine/core/SharedLibrary.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageLibrary.h"

using namespace engine;

TEST(SharedLibrary, SaysWhatIsMissing) {
    SharedLibrary none("libno-such-library-here.so.0");
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.why().empty());

    SharedLibrary image(ImageLibrary::FileName());
    int (*savePng)(SDL_Surface*, const char*) = nullptr;
    void (*made)() = nullptr;
    image.Find(savePng, "IMG_SavePNG");
    ASSERT_TRUE(image.ok()) << image.why();
    EXPECT_NE(savePng, nullptr);
    image.Find(made, "IMG_NoSuchFunction");
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(image.ok());
    EXPECT_EQ(image.why(), std::string(ImageLibrary::FileName()) + " has no IMG_NoSuchFunction");
}

TEST(SharedLibrary, TheImageAndFontLibrariesLoadWhole) {
    std::string why;
    const ImageLibrary* image = ImageLibrary::Get(&why);
    ASSERT_NE(image, nullptr) << why;
    EXPECT_EQ(image->Linked_Version()->major, SDL_IMAGE_MAJOR_VERSION);
    const FontLibrary* font = FontLibrary::Get(&why);
    ASSERT_NE(font, nullptr) << why;
    EXPECT_EQ(font->Linked_Version()->major, SDL_TTF_MAJOR_VERSION);
    EXPECT_EQ(FontLibrary::Get(), font) << "once a run";
}
