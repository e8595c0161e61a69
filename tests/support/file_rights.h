#pragma once
// Tests of folders and files the game may not write. File modes bind every user but root,
// and tests often run as root (containers, CI): while a WithoutFileRights lives, this thread
// gives up the rights that let root pass over file modes, so a file of mode 0444 is as
// read-only to it as to a player. They come back when it ends.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace testsupport {

class WithoutFileRights {
 public:
  WithoutFileRights() {
    if (::geteuid() != 0) {
      active_ = true;  // modes bind this user already
      return;
    }
    if (Get(saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[cap / 32].effective &= ~(uint32_t(1) << (cap % 32));
    active_ = Set(lowered) == 0;
    restore_ = active_;
  }
  ~WithoutFileRights() {
    if (restore_) Set(saved_);
  }
  WithoutFileRights(const WithoutFileRights&) = delete;
  WithoutFileRights& operator=(const WithoutFileRights&) = delete;

  /// False when the rights could not be given up: the test cannot show what it means to.
  bool Active() const { return active_; }

 private:
  static int Get(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return int(::syscall(SYS_capget, &header, data));
  }
  static int Set(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return int(::syscall(SYS_capset, &header, data));
  }

  __user_cap_data_struct saved_[2] = {};
  bool active_ = false;
  bool restore_ = false;
};

}  // namespace testsupport
