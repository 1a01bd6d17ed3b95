#pragma once
// A full disk for the length of a scope: no file of this process may grow past `bytes` (the
// kernel's file size limit; writes beyond it fail, a write across it is cut short). The signal the
// kernel sends with such a failure is ignored meanwhile, so the writer sees the error a full disk
// gives. No root needed; the process runs with the old limit again afterwards.

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <stdexcept>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &_old) != 0) throw std::runtime_error("getrlimit failed");
    _oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _old;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_old);
    ::signal(SIGXFSZ, _oldSignal);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _old{};
  sighandler_t _oldSignal = SIG_DFL;
};
