#include "engine/window/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef MINIGAMES_PNG_ZLIB
#include <zlib.h>
#else
#include <stb/stb_image_write.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>

namespace engine::window {

namespace {

std::string ErrorText() { return std::generic_category().message(errno); }

#ifdef MINIGAMES_PNG_ZLIB
void PutBigEndian(std::vector<std::uint8_t>& png, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk's length, type and data, with its checksum over the type and data.
void PutChunk(std::vector<std::uint8_t>& png, const char (&type)[5], const std::uint8_t* data,
              std::uint32_t size) {
    PutBigEndian(png, size);
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data, data + size);
    PutBigEndian(png, static_cast<std::uint32_t>(
                          crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

// A band of rows, compressed on its own as raw deflate data that the next band's data follows.
struct Band {
    int firstRow = 0;
    int endRow = 0;
    std::vector<std::uint8_t> data;
    uLong adler = 1;  // the checksum of the band's filtered rows
    bool ok = false;
};

constexpr int kBands = 4;
// Flushing a band's end and feeding it a row at a time may take a little more than the bound.
constexpr uLong kFlushRoom = 64;

// Each row goes to zlib as it stands, after its filter byte, at zlib's fastest level. The one filter
// "none" costs nothing to apply and, for flat-coloured frames, compresses better than choosing a
// filter per row. A band but the last ends on a flush to a byte boundary, so the bands' data
// joins into one stream.
void CompressBand(const std::uint8_t* rgb, std::size_t stride, bool last, Band& band) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const auto rows = static_cast<std::size_t>(band.endRow - band.firstRow);
    band.data.resize(deflateBound(&stream, static_cast<uLong>((stride + 1) * rows)) + kFlushRoom);
    stream.next_out = band.data.data();
    stream.avail_out = static_cast<uInt>(band.data.size());
    std::uint8_t filterNone = 0;
    bool ok = true;
    for (int row = band.firstRow; row < band.endRow && ok; ++row) {
        const std::uint8_t* pixels = rgb + stride * static_cast<std::size_t>(row);
        band.adler = adler32(adler32(band.adler, &filterNone, 1), pixels, static_cast<uInt>(stride));
        stream.next_in = &filterNone;
        stream.avail_in = 1;
        ok = deflate(&stream, Z_NO_FLUSH) == Z_OK && stream.avail_in == 0;
        const bool endOfBand = row + 1 == band.endRow;
        const int flush = !endOfBand ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        stream.next_in = const_cast<std::uint8_t*>(pixels);
        stream.avail_in = static_cast<uInt>(stride);
        ok = ok && deflate(&stream, flush) == (flush == Z_FINISH ? Z_STREAM_END : Z_OK) &&
             stream.avail_in == 0;
    }
    band.data.resize(stream.total_out);
    deflateEnd(&stream);
    band.ok = ok;
}

// The rows' zlib stream: its header, the bands' data one after the other, the checksum of all.
bool CompressRows(int width, int height, const std::vector<std::uint8_t>& rgb,
                  std::vector<std::uint8_t>& data) {
    const auto stride = static_cast<std::size_t>(width) * 3;
    if ((stride + 1) * static_cast<std::size_t>(height) > UINT_MAX) return false;
    const int bands = std::min(kBands, height);
    std::vector<Band> band(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        band[static_cast<std::size_t>(i)].firstRow = height * i / bands;
        band[static_cast<std::size_t>(i)].endRow = height * (i + 1) / bands;
    }
    // The bands but the first are compressed on threads of their own, at once.
    std::vector<std::thread> helpers;
    for (int i = 1; i < bands; ++i)
        helpers.emplace_back(CompressBand, rgb.data(), stride, i + 1 == bands,
                             std::ref(band[static_cast<std::size_t>(i)]));
    CompressBand(rgb.data(), stride, bands == 1, band[0]);
    for (std::thread& helper : helpers) helper.join();

    data.assign({0x78, 0x01});  // deflate with a 32 KiB window, the fastest level
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& each : band) {
        if (!each.ok) return false;
        data.insert(data.end(), each.data.begin(), each.data.end());
        const auto length =
            static_cast<z_off_t>((stride + 1) * static_cast<std::size_t>(each.endRow - each.firstRow));
        adler = adler32_combine(adler, each.adler, length);
    }
    PutBigEndian(data, static_cast<std::uint32_t>(adler));
    return true;
}

bool EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& png) {
    std::vector<std::uint8_t> data;
    if (!CompressRows(width, height, rgb, data)) return false;
    const auto compressed = static_cast<std::uint32_t>(data.size());
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.assign(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, no interlace
    png.reserve(png.size() + 12 + header.size() + 12 + compressed + 12);
    PutChunk(png, "IHDR", header.data(), static_cast<std::uint32_t>(header.size()));
    PutChunk(png, "IDAT", data.data(), compressed);
    PutChunk(png, "IEND", nullptr, 0);
    return true;
}
#else
void Collect(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

bool EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& png) {
    return stbi_write_png_to_func(&Collect, &png, width, height, 3, rgb.data(), width * 3) != 0;
}
#endif

// Empty on success.
std::string WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return ErrorText();
        // A write may take fewer bytes than offered; the loop continues with the rest.
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

std::string WriteTo(int fd, std::string_view bytes) {
    std::string problem = WriteAll(fd, bytes);
    // Closing can report a late write error, but an earlier problem takes precedence.
    if (::close(fd) != 0 && problem.empty()) problem = ErrorText();
    return problem;
}

bool IsSpecialFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

}  // namespace

std::string WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return "no picture to write";
    std::vector<std::uint8_t> png;
    if (!EncodePng(width, height, rgb, png)) return "cannot encode the picture";
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (IsSpecialFile(path)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        return fd < 0 ? ErrorText() : WriteTo(fd, bytes);
    }
    std::random_device entropy;
    const std::string temporary = path + ".tmp." + std::to_string(entropy()) + std::to_string(entropy());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return ErrorText();
    std::string problem = WriteTo(fd, bytes);
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) problem = ErrorText();
    if (!problem.empty()) ::unlink(temporary.c_str());
    return problem;
}

}  // namespace engine::window
