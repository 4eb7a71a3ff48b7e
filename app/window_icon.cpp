/*
 * Decodes the PNG bytes linked into the program to pixels and hands them to the window; the pixels
 * are freed on return.
 */
#include "app/window_icon.h"

#include <cstddef>
#include <memory>

#include "engine/window/window.h"

// The PNG decoder, private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

extern const unsigned char kPackIconPng[];
extern const std::size_t kPackIconPngSize;

namespace app {

bool SetPackIcon(engine::window::Window& window) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the PNG holds, so `channels` goes unused.
    const std::unique_ptr<unsigned char, void (*)(void*)> rgba(
        stbi_load_from_memory(kPackIconPng, static_cast<int>(kPackIconPngSize), &width, &height, &channels,
                              4),
        stbi_image_free);
    if (!rgba) return false;
    window.SetIcon(width, height, rgba.get());
    return true;
}

}  // namespace app
