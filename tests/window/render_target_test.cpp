#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "tests/window/offscreen_world.h"

namespace win = engine::window;

namespace {

constexpr int kWidth = 61;  // odd sizes: rows that do not line up with anything
constexpr int kHeight = 37;
constexpr int kSamples = 4;

// A turned box, whose slanted edges cut pixels partly, on a plain background.
void BuildTurnedBox(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.1f, 0.2f, 0.6f, 1.0f};
    auto& box = scene.CreateObject("box");
    box.SetPosition({1.0f, 0.5f, 0.0f});
    box.SetEulerAngles({0, 0, 27});
    box.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Box, {4, 2, 1}};
    box.AddComponent<engine::MeshRenderer>().material().color = {0.9f, 0.1f, 0.1f, 1.0f};
}

std::vector<std::uint8_t> DrawnInto(win::RenderTarget& target, OffscreenWorld& world) {
    EXPECT_TRUE(target.ok());
    target.Bind();
    world.drawer().Draw(*world.engine().activeScene());
    std::vector<std::uint8_t> rgb;
    target.ReadRgb(rgb);
    return rgb;
}

int BytesApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int tolerance) {
    int apart = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) apart += std::abs(a[i] - b[i]) > tolerance;
    return apart;
}

}  // namespace

// The target's own averaging of the samples must give the picture that the driver's resolving blit
// gives, which the target falls back on where the context has no multisampled textures.
TEST(MultisampledTargets, AverageEachPixelsSamplesAsAResolvingBlitDoes) {
    OffscreenWorld world(kWidth, kHeight);
    world.AddScene("box", BuildTurnedBox);
    world.Start("box");
    const win::Gl& gl = world.window().gl();
    win::Gl withoutMultisampledTextures = gl;
    withoutMultisampledTextures.TexImage2DMultisample = nullptr;

    win::RenderTarget single(gl, kWidth, kHeight, 0);
    win::RenderTarget averaged(gl, kWidth, kHeight, kSamples);
    win::RenderTarget blitted(withoutMultisampledTextures, kWidth, kHeight, kSamples);
    if (averaged.samples() < 2) GTEST_SKIP() << "the context has no multisampling";
    const std::vector<std::uint8_t> plain = DrawnInto(single, world);
    const std::vector<std::uint8_t> mine = DrawnInto(averaged, world);
    const std::vector<std::uint8_t> driver = DrawnInto(blitted, world);

    ASSERT_EQ(mine.size(), static_cast<std::size_t>(kWidth * kHeight * 3));
    ASSERT_EQ(driver.size(), mine.size());
    EXPECT_EQ(BytesApart(mine, driver, 1), 0);
    // The edges are smoothed: some pixels differ from a single sample's picture, most do not.
    const int smoothed = BytesApart(mine, plain, 8);
    EXPECT_GT(smoothed, 0);
    EXPECT_LT(smoothed, kWidth * kHeight * 3 / 4);
}
