#include "engine/window/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef MINIGAMES_PNG_ZLIB
#include <zlib.h>
#else
#include <stb/stb_image_write.h>
#endif

#include <cerrno>
#include <climits>
#include <iterator>
#include <random>
#include <string_view>
#include <system_error>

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

// Each row goes to zlib as it stands, after its filter byte, at zlib's fastest level. The one filter
// "none" costs nothing to apply and, for flat-coloured frames, compresses better than choosing a
// filter per row, which took most of the time before.
bool EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& png) {
    const auto stride = static_cast<std::size_t>(width) * 3;
    const std::size_t filtered = (stride + 1) * static_cast<std::size_t>(height);
    if (stride > UINT_MAX || filtered > UINT_MAX) return false;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return false;
    std::vector<std::uint8_t> data(deflateBound(&stream, static_cast<uLong>(filtered)));
    stream.next_out = data.data();
    stream.avail_out = static_cast<uInt>(data.size());
    std::uint8_t filterNone = 0;
    bool ok = true;
    for (int row = 0; row < height && ok; ++row) {
        stream.next_in = &filterNone;
        stream.avail_in = 1;
        ok = deflate(&stream, Z_NO_FLUSH) == Z_OK;
        stream.next_in = const_cast<std::uint8_t*>(rgb.data()) + stride * static_cast<std::size_t>(row);
        stream.avail_in = static_cast<uInt>(stride);
        ok = ok && deflate(&stream, row + 1 == height ? Z_FINISH : Z_NO_FLUSH) ==
                       (row + 1 == height ? Z_STREAM_END : Z_OK);
    }
    const auto compressed = static_cast<std::uint32_t>(stream.total_out);
    deflateEnd(&stream);
    if (!ok) return false;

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
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

std::string WriteTo(int fd, std::string_view bytes) {
    std::string problem = WriteAll(fd, bytes);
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
