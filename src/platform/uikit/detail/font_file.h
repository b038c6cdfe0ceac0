// A font file's bytes, held once for every size opened from it. FreeType then reads the tables and
// glyphs of a face from memory: from the file it seeks and reads again for every glyph, which in
// the large CJK collection the game uses costs more than drawing the glyphs.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lava {

class FontFile {
  public:
    // nullptr, and the reason in error, for a file that cannot be read or is empty.
    static std::unique_ptr<FontFile> Open(const std::string& path, std::string& error);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    const void* Data() const { return data_; }
    size_t Size() const { return size_; }

  private:
    FontFile() = default;

    const void* data_ = nullptr;
    size_t size_ = 0;
    std::vector<char> held_;  // the bytes themselves where the file is not mapped
};

}  // namespace lava
