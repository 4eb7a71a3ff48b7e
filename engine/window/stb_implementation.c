/* The implementations of the single-file libraries the window uses. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

/* The page writes its PNGs with stb's encoder; the desktop writes them through zlib itself. */
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#endif
