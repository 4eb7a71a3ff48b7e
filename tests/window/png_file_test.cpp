/*
 * Writes pictures with WritePng and reads them back with stb_image, an independent decoder, so a
 * mistake in the writer cannot cancel itself out. Each case makes its bytes from their index or
 * from a seeded generator, and the result must match byte for byte. A last test checks that bad
 * input gives an error and leaves no file.
 */
#include "engine/window/png_file.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace win = engine::window;

namespace {

struct PictureCase {
    const char* name;
    int width;
    int height;
    // The byte at an index of the picture.
    std::uint8_t (*byte)(std::size_t index, std::mt19937& random);
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::uint8_t> Picture(const PictureCase& c) {
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = c.byte(i, random);
    return rgb;
}

// stb_image allocates the pixels, so they must go back through its own free function and not
// through delete.
struct FreeImage {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

class PngFiles : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        // The case name keeps the files apart when cases run at the same time.
        path_ = (std::filesystem::temp_directory_path() /
                 ("png_file_test_" + std::string(GetParam().name) + ".png"))
                    .string();
    }
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_;
};

TEST_P(PngFiles, ReadBackAsTheSamePixelsTopRowFirst) {
    const PictureCase& c = GetParam();
    const std::vector<std::uint8_t> rgb = Picture(c);
    ASSERT_EQ(win::WritePng(path_, c.width, c.height, rgb), "");
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 3 asks for three channels whatever the file holds, while `channels` reports the file's
    // own count, so checking it shows that no alpha was stored.
    const std::unique_ptr<unsigned char, FreeImage> pixels(
        stbi_load(path_.c_str(), &width, &height, &channels, 3));
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(channels, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.get(), pixels.get() + rgb.size()), rgb);
}

// In every_byte a row is 771 bytes, so the second starts at 771 % 256 = 3, and rows out of order
// would show.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngFiles,
    ::testing::Values(
        PictureCase{"one_pixel", 1, 1, [](std::size_t i, std::mt19937&) { return std::uint8_t(40 + i); }},
        // Every byte value, in rows whose length is no multiple of anything.
        PictureCase{"every_byte", 257, 3, [](std::size_t i, std::mt19937&) { return std::uint8_t(i % 256); }},
        // Flat colour with a stripe, as frames mostly are.
        PictureCase{"flat", 320, 180,
                    [](std::size_t i, std::mt19937&) { return std::uint8_t((i / 3) % 320 < 20 ? 200 : 30); }},
        // Noise compresses to more than it started as: the output must still hold it all.
        PictureCase{"noise", 300, 200,
                    [](std::size_t, std::mt19937& random) { return std::uint8_t(random()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngFile, RefusesTooFewPixelsAndWritesNothing) {
    const std::string path = (std::filesystem::temp_directory_path() / "png_file_test_short.png").string();
    // Clears any leftover from an earlier run, which would make the last check fail. The first
    // call is one byte short, 47 of 48.
    std::filesystem::remove(path);
    EXPECT_NE(win::WritePng(path, 4, 4, std::vector<std::uint8_t>(4 * 4 * 3 - 1)), "");
    EXPECT_NE(win::WritePng(path, 0, 4, {}), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
