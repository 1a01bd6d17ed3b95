#include "platform/storage/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace Storage {

namespace {

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Whether lines can go where `path` points: nowhere yet, a regular file, or a link to one. What
// cannot be looked at is left to the open to explain.
bool CanHoldLines(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return true;
  if (S_ISREG(info.st_mode)) return true;
  if (!S_ISLNK(info.st_mode)) return false;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where the last whole line of the first `size` bytes ends (0: there is none), or nothing when no
// line end lies within MaxTornLineBytes of the end.
std::optional<off_t> EndOfLastWholeLine(int fd, off_t size, std::string& error) {
  char buffer[4096];
  off_t end = size;
  while (end > 0 && size - end < static_cast<off_t>(LineFile::MaxTornLineBytes)) {
    const off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof buffer));
    const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(end - start), start);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? Reason("read", errno) : std::string("the file shrank while it was read");
      return std::nullopt;
    }
    for (ssize_t i = n; i > 0; --i)
      if (buffer[i - 1] == '\n') return start + i;
    end = start;
  }
  if (end == 0) return 0;
  error = "its last line is longer than " + std::to_string(LineFile::MaxTornLineBytes) + " bytes";
  return std::nullopt;
}

// Opens the file at its end with only whole lines in it; -1 (and why in `error`) when it cannot
// hold lines as it is (`setAside` then says whether moving it would help).
int OpenAtLastWholeLine(const std::filesystem::path& path, Engine::ILog& log, std::string& error, bool& setAside) {
  setAside = false;
  if (!CanHoldLines(path)) {
    error = "it is not a regular file";
    setAside = true;
    return -1;
  }
  // Not blocking, so that a pipe slipped in since the look above is seen for what it is.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("open", errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "it is not a regular file";
    setAside = true;
    return -1;
  }
  char last = '\n';
  if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1) {
    error = Reason("read", errno);
    ::close(fd);
    return -1;
  }
  if (last == '\n') return fd;
  const auto end = EndOfLastWholeLine(fd, info.st_size, error);
  if (!end) {
    ::close(fd);
    setAside = true;
    return -1;
  }
  if (::ftruncate(fd, *end) != 0) {
    error = Reason("cut back its torn last line", errno);
    ::close(fd);
    return -1;
  }
  log.WarningF("The file {0} ended in a torn line; it is cut back to its last whole line ({1} bytes dropped)",
               path.string(), static_cast<int64_t>(info.st_size - *end));
  return fd;
}

}  // namespace

bool LineFile::Append(const std::filesystem::path& path, std::span<const uint8_t> lines, Engine::ILog& log) {
  if (lines.empty()) return true;
  std::string error;
  bool setAside = false;
  int fd = OpenAtLastWholeLine(path, log, error, setAside);
  if (fd < 0 && setAside) {
    std::string why;
    if (auto aside = AtomicFile::SetAside(path, SetAsideInfix, why)) {
      log.WarningF("The file {0} cannot take lines ({1}); it is kept as {2} and new lines go to a fresh file",
                   path.string(), error, aside->string());
      fd = OpenAtLastWholeLine(path, log, error, setAside);
    } else {
      error += "; it cannot be moved aside: " + why;
    }
  }
  if (fd < 0) {
    log.WarningF("Cannot add lines to {0}: {1}", path.string(), error);
    return false;
  }

  struct stat info {};
  const off_t before = ::fstat(fd, &info) == 0 ? info.st_size : -1;
  size_t done = 0;
  while (done < lines.size()) {
    const ssize_t n = ::write(fd, lines.data() + done, lines.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? Reason("write", errno) : std::string("write: nothing written");
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (done < lines.size()) {
    // Keep the lines that went in whole; a torn rest would glue itself to the next run's first line.
    const auto whole = std::find(std::make_reverse_iterator(lines.begin() + static_cast<ptrdiff_t>(done)),
                                 lines.rend(), uint8_t{'\n'});
    const off_t keep = before + static_cast<off_t>(lines.rend() - whole);
    if (before >= 0 && ::ftruncate(fd, keep) != 0) error += "; " + Reason("cut back the torn line", errno);
    ::close(fd);
    log.WarningF("Cannot add lines to {0}: {1}", path.string(), error);
    return false;
  }
  if (::close(fd) != 0) {
    log.WarningF("Cannot add lines to {0}: {1}", path.string(), Reason("close", errno));
    return false;
  }
  return true;
}

}  // namespace Storage
