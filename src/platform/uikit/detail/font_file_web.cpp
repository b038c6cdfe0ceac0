// In the browser the page's files are in memory already: the font is read into a copy of its own.
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/uikit/detail/font_file.h"

namespace lava {

std::unique_ptr<FontFile> FontFile::Open(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    std::unique_ptr<FontFile> file(new FontFile());
    file->held_ = std::move(bytes);
    file->data_ = file->held_.data();
    file->size_ = file->held_.size();
    return file;
}

FontFile::~FontFile() = default;

}  // namespace lava
