// Reading a whole file that must be a regular one, without ever blocking on
// something else under its name: a named pipe, a device, a directory.
#pragma once

#include <vector>

enum FileReadResult {
  fileRead,       // the bytes are in the buffer
  fileMissing,    // nothing under that name (or a link to nothing)
  fileNotRegular, // a pipe, a device, a directory, ... after following links
  fileUnreadable, // the system refused: `error` holds its errno
  fileTooLarge,   // over the size asked for
};

struct FileReadOutcome {
  FileReadResult result;
  int error; // errno for fileUnreadable, else 0
};

// Reads the whole of `path` into `bytes` if it is a regular file of at most
// `maxBytes` bytes.
FileReadOutcome readRegularFile(const char *path, long maxBytes, std::vector<unsigned char> &bytes);
