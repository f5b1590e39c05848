#include "platform/standard_streams.h"

#if defined(_WIN32)

// A program without a console has no descriptors to take over by accident.
void openClosedStandardStreams() {}

#else

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void openClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // open returns the lowest free descriptor: this one, as the lower ones
    // are open by now.
    const int opened = open("/dev/null", O_RDWR);
    if (opened != -1 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

#endif
