#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace Storage {

namespace {

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

bool WriteAll(int fd, std::span<const uint8_t> bytes, std::string& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Reason("write", errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename is durable only once the folder's entry is on the disk too. File systems that cannot
// flush a folder still renamed atomically, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error) {
  std::string temp = path.string();
  temp += TempInfix;
  temp += "XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Reason("create a temporary file", errno);
    return false;
  }
  // mkostemp makes the file readable by the owner only; keep the usual permissions of a data file.
  ::fchmod(fd, 0644);
  bool ok = WriteAll(fd, bytes, error);
  if (ok && ::fsync(fd) != 0) {
    error = Reason("flush", errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = Reason("close", errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("rename", errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool AtomicFile::KeepCopy(const std::filesystem::path& path, const std::filesystem::path& copy, std::string& error) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    error = Reason("look at the file", errno);
    return false;
  }
  // Already a second name of the same file, as after a save whose write failed.
  struct stat copyInfo {};
  if (::lstat(copy.c_str(), &copyInfo) == 0 && copyInfo.st_dev == info.st_dev && copyInfo.st_ino == info.st_ino)
    return true;
  // A temporary name as Write makes them, so that RemoveLeftovers finds one a killed process left.
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::mt19937 random(device());
  std::uniform_int_distribution<size_t> letter(0, sizeof Letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = copy.string();
    temp += TempInfix;
    for (int i = 0; i < 6; ++i) temp += Letters[letter(random)];
    if (::link(path.c_str(), temp.c_str()) != 0) {
      if (errno == EEXIST) continue;
      error = Reason("link", errno);
      return false;
    }
    const bool renamed = ::rename(temp.c_str(), copy.c_str()) == 0;
    if (!renamed) error = Reason("rename", errno);
    // A rename between two names of one file does nothing and still succeeds, leaving the
    // temporary name behind: it goes in every case.
    ::unlink(temp.c_str());
    if (!renamed) return false;
    SyncFolder(copy.parent_path());
    return true;
  }
  error = "no free temporary name";
  return false;
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes,
                                                     std::string& error) {
  // Opening a pipe for reading waits for a writer, and a device may never answer: without
  // blocking, anything but a regular file is seen for what it is before a byte is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("open", errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Reason("read", errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while we read it; the cap holds all the same.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      error = "larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::filesystem::path> AtomicFile::SetAside(const std::filesystem::path& file, std::string_view infix,
                                                         std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = file;
    aside += std::string(infix) + std::to_string(n);
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(file, aside, ec);
    if (!ec) return aside;
    error = ec.message();
    return std::nullopt;
  }
  error = "no free name to set it aside";
  return std::nullopt;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  const std::string prefix = path.filename().string() + std::string(TempInfix);
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code removeError;
      if (fs::remove(it->path(), removeError)) ++removed;
    }
  }
  return removed;
}

}  // namespace Storage
