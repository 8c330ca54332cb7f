#include "survey/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace lodestar::survey {

namespace {

/// Links followed at most before a chain of them is taken for a loop (as the system does).
constexpr int kMostLinks = 40;

std::system_error system_error(int error, const std::string& what) {
  return std::system_error(error, std::generic_category(), what);
}

/// PATH with each symbolic link at its end replaced by what it points to, read relative to
/// the link's own folder; the last name is not a link (it may name nothing).
std::string link_target(std::string path) {
  for (int links = 0;; ++links) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    if (links == kMostLinks) throw system_error(ELOOP, path);
    std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) throw system_error(errno, path);
    if (static_cast<std::size_t>(length) == target.size()) throw system_error(ENAMETOOLONG, path);
    const std::filesystem::path next(std::string(target.data(), static_cast<std::size_t>(length)));
    path = next.is_absolute() ? next.string() : (std::filesystem::path(path).parent_path() / next).string();
  }
}

}  // namespace

std::optional<FileIdentity> identity_of(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

OutputTarget output_target(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    // Nothing there, or a link to nothing: the file is made where the links lead.
    if (errno != ENOENT) throw system_error(errno, path);
    return OutputTarget{link_target(path), OutputKind::REPLACED, std::nullopt};
  }
  const FileIdentity identity{status.st_dev, status.st_ino};
  if (S_ISDIR(status.st_mode)) throw system_error(EISDIR, path);
  if (S_ISSOCK(status.st_mode)) throw system_error(ENXIO, path);
  // A pipe or a device is opened by the name given, which the system follows to it (also
  // through links such as /dev/stdout that name no file in a folder).
  if (!S_ISREG(status.st_mode)) return OutputTarget{path, OutputKind::DIRECT, identity};
  return OutputTarget{link_target(path), OutputKind::REPLACED, identity};
}

OutputFile::OutputFile(OutputTarget target) : target_(std::move(target)) {
  stream_.rdbuf()->pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (target_.kind == OutputKind::DIRECT) {
    // Appending makes nothing and cuts nothing: what is there is written to as it is.
    stream_.open(target_.path, std::ios::binary | std::ios::app);
    if (!stream_.is_open()) throw system_error(errno != 0 ? errno : EIO, target_.path);
    return;
  }
  const std::filesystem::path path(target_.path);
  const std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) throw system_error(errno, target_.path);
  temporary_ = name.data();
  // mkstemp makes the file readable by its owner only; the report gets the usual mode. The
  // mask is read by setting it, which happens here before any worker thread starts.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) {
    const int error = errno;
    std::remove(temporary_.c_str());
    throw system_error(error, target_.path);
  }
}

OutputFile::~OutputFile() {
  if (committed_) return;
  if (stream_.is_open()) stream_.close();
  if (!temporary_.empty()) std::remove(temporary_.c_str());
}

void OutputFile::commit() {
  errno = 0;
  stream_.flush();
  const bool written = stream_.good();
  stream_.close();
  committed_ = true;
  if (!written || stream_.fail()) {
    const int error = errno != 0 ? errno : EIO;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    throw system_error(error, target_.path);
  }
  if (temporary_.empty()) return;
  if (std::rename(temporary_.c_str(), target_.path.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary_.c_str());
    throw system_error(error, target_.path);
  }
}

}  // namespace lodestar::survey
