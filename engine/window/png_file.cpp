/*
 * Encodes pixels to PNG in memory, then writes the bytes out. Encoding comes first, so a failure
 * there touches no file. Helpers return an error text, empty on success, and WritePng passes the
 * first problem on.
 */
#include "engine/window/png_file.h"

#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

namespace engine::window {

namespace {

// Call it straight after the failure, before another call changes errno.
std::string ErrorText() { return std::generic_category().message(errno); }

// The encoder may deliver its output in several chunks, so each is appended.
void Collect(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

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
    if (stbi_write_png_to_func(&Collect, &png, width, height, 3, rgb.data(), width * 3) == 0)
        return "cannot encode the picture";
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (IsSpecialFile(path)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        return fd < 0 ? ErrorText() : WriteTo(fd, bytes);
    }
    std::random_device entropy;
    const std::string temporary = path + ".tmp." + std::to_string(entropy()) + std::to_string(entropy());
    // O_EXCL makes a name clash fail instead of overwriting another file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return ErrorText();
    std::string problem = WriteTo(fd, bytes);
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) problem = ErrorText();
    // Leaves no partial temporary file behind.
    if (!problem.empty()) ::unlink(temporary.c_str());
    return problem;
}

}  // namespace engine::window
