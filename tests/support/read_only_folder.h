#pragma once
// While it lives, a folder cannot be written: nothing can be created, removed or renamed in
// it, as in a write-protected folder. Works for root too: root's right to ignore permissions
// (CAP_DAC_OVERRIDE and its kin) is set aside for the calling thread meanwhile.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace glossomat::testing {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    struct stat st {};
    if (::stat(folder_.c_str(), &st) == 0) oldMode_ = st.st_mode & 07777;
    ::chmod(folder_.c_str(), 0555);
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, old_) == 0) {
      __user_cap_data_struct lowered[2] = {old_[0], old_[1]};
      for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        lowered[cap / 32].effective &= ~(1u << (cap % 32));
      lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
  }
  ~ReadOnlyFolder() {
    if (lowered_) ::syscall(SYS_capset, &header_, old_);
    ::chmod(folder_.c_str(), oldMode_);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Whether writing really fails here (it may not on an unusual system).
  bool effective() const {
    const auto probe = folder_ / ".write-probe";
    std::ofstream(probe.string()).put('x');
    std::error_code ec;
    const bool created = std::filesystem::exists(probe, ec);
    std::filesystem::remove(probe, ec);
    return !created;
  }

 private:
  std::filesystem::path folder_;
  mode_t oldMode_ = 0755;
  __user_cap_header_struct header_{};
  __user_cap_data_struct old_[2]{};
  bool lowered_ = false;
};

}  // namespace glossomat::testing
