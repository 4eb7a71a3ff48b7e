// Bakes the pack's font atlas when the pack is built, into a source file that holds its bytes, so
// that the window starts without baking it: bake_font_atlas OUTPUT.cpp

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/window/font_atlas.h"

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, a failure to bake or write with 1.
    if (argc != 2) {
        std::cerr << "usage: bake_font_atlas OUTPUT.cpp\n";
        return 2;
    }
    engine::window::FontAtlas atlas;
    std::string error;
    if (!atlas.BakePackFonts(error)) {
        std::cerr << "bake_font_atlas: " << error << '\n';
        return 1;
    }
    const std::vector<std::uint8_t> bytes = atlas.Serialize();
    const std::string path = argv[1];
    // The text goes to a side file first and is renamed once written, so a failed bake or write
    // leaves an earlier output as it was.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary);
        // The extern declarations matter: a const at namespace scope is otherwise local to its
        // source file, and other files could not link to it.
        out << "// Made by bake_font_atlas when the pack is built: the pack's font atlas.\n"
               "#include <cstddef>\n#include <cstdint>\n\n"
               "namespace engine::window {\n"
               "extern const std::uint8_t kBakedFontAtlas[];\n"
               "extern const std::size_t kBakedFontAtlasSize;\n"
               "const std::uint8_t kBakedFontAtlas[] = {\n";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The cast prints a byte as a number, not as a character. Index 31, 63 and so on end a
            // line, giving 32 values to each.
            out << static_cast<unsigned>(bytes[i]) << (i % 32 == 31 ? ",\n" : ",");
        }
        out << "};\nconst std::size_t kBakedFontAtlasSize = " << bytes.size()
            << ";\n}  // namespace engine::window\n";
        if (!out) {
            std::cerr << "bake_font_atlas: cannot write " << temporary << '\n';
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "bake_font_atlas: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}
