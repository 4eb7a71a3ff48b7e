/* The implementations of the single-file libraries the window uses. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#ifdef MINIGAMES_PNG_ZLIB
#include <stdlib.h>
#include <zlib.h>

/* A PNG's pixels compressed by zlib at its fastest level: many times faster than stb's own
   compressor, for a file a little larger. */
static unsigned char *CompressFast(unsigned char *data, int length, int *outLength, int quality) {
    uLongf size = compressBound((uLong)length);
    unsigned char *out = malloc(size);
    (void)quality;
    if (!out) return NULL;
    if (compress2(out, &size, data, (uLong)length, Z_BEST_SPEED) != Z_OK) {
        free(out);
        return NULL;
    }
    *outLength = (int)size;
    return out;
}
#define STBIW_ZLIB_COMPRESS CompressFast
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
