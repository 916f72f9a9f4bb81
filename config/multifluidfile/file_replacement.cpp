#include "config/multifluidfile/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace KVNMultiFluidFile {

namespace {

// A fluidset file is made readable to all, as a document is.
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kOwnerOnlyMode = 0600;

[[noreturn]] void Fail(const std::string& sWhat, int error) {
  throw Refusal(sWhat + " (" + std::strerror(error) + ")");
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The temporary file beside the target; removed when it was not renamed over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) {
    const std::filesystem::path folder = FolderOf(target);
    std::string sTemplate = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(sTemplate.begin(), sTemplate.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) Fail("no file can be made in its folder", errno);
    sPath_ = name.data();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!bRenamed_) ::unlink(sPath_.c_str());
  }

  void Write(std::string_view sContents) {
    while (!sContents.empty()) {
      const ssize_t written = ::write(fd_, sContents.data(), sContents.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) Fail("writing its contents failed", written < 0 ? errno : EIO);
      sContents.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void TakeAccess(const std::filesystem::path& target, FileAccess access) {
    struct stat former {};
    mode_t mode = kOwnerOnlyMode;
    if (access == FileAccess::kAsBefore)
      mode = ::stat(target.c_str(), &former) == 0 ? (former.st_mode & 07777) : kNewFileMode;
    if (::fchmod(fd_, mode) != 0) Fail("setting its access rights failed", errno);
  }

  void CloseAndRenameTo(const std::filesystem::path& target) {
    if (::fsync(fd_) != 0) Fail("writing its contents to the disk failed", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("closing it failed", errno);
    if (::rename(sPath_.c_str(), target.c_str()) != 0) Fail("it cannot be replaced", errno);
    bRenamed_ = true;
    WriteFolderToDisk(FolderOf(target).string());
  }

 private:
  int fd_ = -1;
  std::string sPath_;
  bool bRenamed_ = false;
};

}  // namespace

std::string ReadWholeFile(const std::string& sPath) {
  std::error_code unknown;  // a path that cannot be examined fails at its opening
  if (std::filesystem::is_directory(sPath, unknown)) throw Refusal("it is a folder");
  std::ifstream file(sPath, std::ios::binary);
  if (!file) Fail("it cannot be opened", errno);
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) throw Refusal("reading it failed");
  return contents.str();
}

// A file system that cannot write a folder so says EINVAL: there is nothing more to do there.
void WriteFolderToDisk(const std::string& sFolder) {
  const int fd = ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("its folder cannot be opened to write it to the disk", errno);
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0 && error != EINVAL) Fail("writing its folder to the disk failed", error);
}

void RemoveFile(const std::string& sPath) {
  if (::unlink(sPath.c_str()) != 0) {
    if (errno == ENOENT) return;
    Fail("it cannot be removed", errno);
  }
  WriteFolderToDisk(FolderOf(sPath).string());
}

void ReplaceFile(const std::string& sPath, std::string_view sContents, FileAccess access) {
  const std::filesystem::path target(sPath);
  std::error_code unknown;  // a path that cannot be examined fails at the temporary file
  if (std::filesystem::is_directory(target, unknown)) throw Refusal("it is a folder");
  TemporaryFile temporary(target);
  temporary.Write(sContents);
  temporary.TakeAccess(target, access);
  temporary.CloseAndRenameTo(target);
}

}  // namespace KVNMultiFluidFile
