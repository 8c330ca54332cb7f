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

std::system_error system_error(int error, const std::string& what) {
  return std::system_error(error, std::generic_category(), what);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  const std::filesystem::path target(path_);
  const std::filesystem::path folder = target.parent_path();
  const std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) throw system_error(errno, path_);
  temporary_ = name.data();
  // mkstemp makes the file readable by its owner only; the report gets the usual mode. The
  // mask is read by setting it, which happens here before any worker thread starts.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  stream_.rdbuf()->pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) {
    const int error = errno;
    std::remove(temporary_.c_str());
    throw system_error(error, path_);
  }
}

OutputFile::~OutputFile() {
  if (committed_) return;
  if (stream_.is_open()) stream_.close();
  std::remove(temporary_.c_str());
}

void OutputFile::commit() {
  stream_.flush();
  const bool written = stream_.good();
  stream_.close();
  if (!written || stream_.fail()) {
    const int error = errno != 0 ? errno : EIO;
    std::remove(temporary_.c_str());
    committed_ = true;
    throw system_error(error, path_);
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary_.c_str());
    committed_ = true;
    throw system_error(error, path_);
  }
  committed_ = true;
}

}  // namespace lodestar::survey
