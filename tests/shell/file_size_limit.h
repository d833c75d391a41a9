// For tests: a full file system without one. While a FileSizeLimit lives, the process may write
// files only up to the given size; a write past it fails part way (EFBIG, SIGXFSZ ignored), as
// a write to a full disk does (ENOSPC).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace svyatolist::test_support {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Whether the limit is in force.
    bool Ok() const { return ok_; }

  private:
    void (*handler_)(int);
    rlimit saved_{};
    bool ok_ = false;
};

}  // namespace svyatolist::test_support
