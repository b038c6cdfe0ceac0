// The desktop's settings backend: the file in the data folder. Reads are plain; writes go to an
// AsyncFileWriter, so the game pays only for handing the text over.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/async_file_writer.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings_backend.h"

namespace lava {

namespace {

// StartSaving must come before the first Write, which uses writer_ unchecked. Read, Exists and
// Move do not need it, and Flush answers false until then.
class FileSettingsBackend final : public SettingsBackend {
  public:
    BoundedFileRead Read(const std::string& path, size_t maxBytes) override {
        return ReadBoundedFile(path, maxBytes);
    }

    bool Exists(const std::string& path) override {
        std::error_code ignored;
        // symlink_status looks at the link itself, so a link to nothing still counts as there.
        // Passing an error_code keeps a failed lookup from throwing.
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    }

    bool Move(const std::string& from, const std::string& to, std::string& why) override {
        if (std::rename(from.c_str(), to.c_str()) == 0) return true;
        // errno is read straight after the rename, before another call can overwrite it.
        why = std::strerror(errno);
        return false;
    }

    void StartSaving(const std::string& path) override {
        // The sweep runs before the new writer is made, so it cannot take away a temporary of that
        // writer's own.
        if (const int removed = RemoveStaleTemporaries(path); removed > 0) {
            Log::Info("removed " + std::to_string(removed) +
                      " temporary file(s) a stopped save of " + path + " left behind");
        }
        writer_ = std::make_unique<AsyncFileWriter>(path);
    }

    void Write(std::string text) override { writer_->Write(std::move(text)); }
    bool Flush() override { return writer_ && writer_->Flush(); }

  private:
    std::unique_ptr<AsyncFileWriter> writer_;
};

}  // namespace

std::unique_ptr<SettingsBackend> MakeSettingsBackend() {
    return std::make_unique<FileSettingsBackend>();
}

}  // namespace lava
