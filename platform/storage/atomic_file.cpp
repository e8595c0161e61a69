#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/storage/kill_point.h"

namespace platform::storage {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
  return path.filename().string() + ".tmp";
}

std::string RandomSuffix() {
  // Seeded again in every process: a copy forked after a save would otherwise walk the same
  // names as its parent (and as its siblings), and two writers would keep colliding on them.
  static pid_t seededFor = 0;
  static std::mt19937_64 random;
  if (seededFor != ::getpid()) {
    seededFor = ::getpid();
    random.seed(std::random_device{}() ^ (uint64_t(seededFor) << 32));
  }
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix.push_back(kLetters[random() % (sizeof kLetters - 1)]);
  return suffix;
}

// Writes and flushes the whole of `bytes`; errno tells why when false.
bool WriteAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += size_t(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

int RemoveStaleTemporaryFiles(const std::filesystem::path& path) {
  auto folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = TemporaryPrefix(path);
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name != prefix && name.rfind(prefix + "-", 0) != 0) continue;
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // A living writer holds its lock until the rename; the name must still be this file,
    // not one a writer made again after an earlier removal.
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::stat(it->path().c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev && ::unlink(it->path().c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  RemoveStaleTemporaryFiles(path);
  const std::string prefix = path.string() + ".tmp-";
  // A cleaner in another process may remove a temporary between its creation and its lock;
  // the rename then finds no file, and the write starts again under a new name.
  for (int attempt = 0; attempt < 32; ++attempt) {
    std::string temp = prefix + RandomSuffix();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail(error, "cannot create " + temp);
    }
    ::flock(fd, LOCK_EX);  // best effort: some file systems have no locks, and one writer is the rule
    if (!WriteAll(fd, bytes)) {
      int saved = errno;
      ::unlink(temp.c_str());
      ::close(fd);
      errno = saved;
      return Fail(error, "cannot write " + temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      int saved = errno;
      bool taken =
          saved == ENOENT && std::filesystem::exists(path.parent_path().empty() ? "." : path.parent_path());
      if (!taken) ::unlink(temp.c_str());
      ::close(fd);
      if (taken) continue;
      errno = saved;
      return Fail(error, "cannot rename " + temp + " to " + path.string());
    }
    ::close(fd);
    auto folder = path.parent_path();
    if (folder.empty()) folder = ".";
    int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
      ::fsync(dirfd);  // best effort: some file systems refuse fsync on folders
      ::close(dirfd);
    }
    DurableWriteDone();
    return true;
  }
  errno = EEXIST;
  return Fail(error, "no free temporary name beside " + path.string());
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* error,
                   size_t maxBytes) {
  // Non-blocking, so opening a FIFO does not wait for a writer; it is refused just after. A
  // symbolic link in the file's place is never followed (ELOOP).
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return Fail(error, "cannot open " + path.string());
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > maxBytes) {
    bool regular = S_ISREG(st.st_mode);
    ::close(fd);
    errno = regular ? EFBIG : EINVAL;
    return Fail(error, path.string() + (regular ? " is too large" : " is not a regular file"));
  }
  std::string out;
  char chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int saved = errno;
      ::close(fd);
      errno = saved;
      return Fail(error, "cannot read " + path.string());
    }
    if (n == 0) break;
    out.append(chunk, size_t(n));
    if (out.size() > maxBytes) {  // it grew while being read
      ::close(fd);
      errno = EFBIG;
      return Fail(error, path.string() + " is too large");
    }
  }
  ::close(fd);
  bytes = std::move(out);
  return true;
}

}  // namespace platform::storage
