// An advisory lock on a data folder, so two copies of the game never save over each other: a lock
// file in the folder, held with flock() for as long as the object lives. The kernel lets go when
// the process dies, even by SIGKILL, so a crash never leaves the folder locked.
#pragma once

#include <string>

namespace lava::storage_detail {

class FolderLock {
  public:
    // Tries once and never waits; Held() tells whether it worked.
    FolderLock(const std::string& folder, const std::string& name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // True when another holder has it; false when it is free or the lock file cannot be made (a
    // read-only folder saves nothing anyway).
    bool HeldElsewhere() const { return heldElsewhere_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace lava::storage_detail
