#include "platform/regular_file.h"

#include <cerrno>
#include <sys/stat.h>

#if defined(_WIN32)

#include <cstdio>

// Pipes and devices have no names among the files here: a plain open of a
// regular file never blocks.
FileReadOutcome readRegularFile(const char *path, long maxBytes,
                                std::vector<unsigned char> &bytes) {
  struct _stat64 info;
  if (_stat64(path, &info) != 0) {
    return {errno == ENOENT ? fileMissing : fileUnreadable, errno == ENOENT ? 0 : errno};
  }
  if ((info.st_mode & _S_IFMT) != _S_IFREG) {
    return {fileNotRegular, 0};
  }
  if (info.st_size > maxBytes) {
    return {fileTooLarge, 0};
  }
  std::FILE *file = std::fopen(path, "rb");
  if (file == nullptr) {
    return {fileUnreadable, errno};
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  bytes.resize(got);
  return error != 0 ? FileReadOutcome{fileUnreadable, error} : FileReadOutcome{fileRead, 0};
}

#else

#include <fcntl.h>
#include <unistd.h>

FileReadOutcome readRegularFile(const char *path, long maxBytes,
                                std::vector<unsigned char> &bytes) {
  bytes.clear();
  // stat follows links and opens nothing, so a pipe is turned away unopened.
  struct stat info;
  if (stat(path, &info) != 0) {
    return {errno == ENOENT ? fileMissing : fileUnreadable, errno == ENOENT ? 0 : errno};
  }
  if (!S_ISREG(info.st_mode)) {
    return {fileNotRegular, 0};
  }
  // Should the name be swapped for a pipe in between, the open still returns
  // at once, and the second look turns it away.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return {errno == ENOENT ? fileMissing : fileUnreadable, errno == ENOENT ? 0 : errno};
  }
  FileReadOutcome outcome{fileRead, 0};
  if (fstat(fd, &info) != 0) {
    outcome = {fileUnreadable, errno};
  } else if (!S_ISREG(info.st_mode)) {
    outcome = {fileNotRegular, 0};
  } else if (info.st_size > maxBytes) {
    outcome = {fileTooLarge, 0};
  } else {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0) {
        outcome = {fileUnreadable, errno};
        break;
      }
      if (n == 0) {
        break; // shrunk since the look: judged by what is there
      }
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  close(fd);
  return outcome;
}

#endif
