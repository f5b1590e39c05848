#include "platform/resource_limits.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

bool roomToStart() { return true; }

#else

#include "platform/fatal_message.h"

#include <cstdio>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr unsigned long long megabyte = 1024 * 1024;

// Address space the start-up and the play need beyond what is mapped when the
// game begins (about 27 MB): under Xvfb with Mesa's software renderer the game
// ran with a cap of 260 MB, and failed with 255 MB (an assertion in the picture
// loader), 240 MB (a crash) or less (Mesa's renderer not loaded at all). With
// room for a little more on other systems.
constexpr unsigned long long neededHeadroom = 256 * megabyte;

// A run with sound holds 16 descriptors; with fewer than this the sound
// library aborts, the display cannot be reached or an asset cannot be read.
constexpr rlim_t neededDescriptors = 32;

// What is mapped now, from /proc; 0 when it cannot be read.
unsigned long long mappedNow() {
  std::FILE *statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) {
    return 0;
  }
  unsigned long long pages = 0;
  if (std::fscanf(statm, "%llu", &pages) != 1) {
    pages = 0;
  }
  std::fclose(statm);
  return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

// Whether the needed headroom can still be mapped under the cap: the mapping
// is only reserved, never touched, and given back at once.
bool headroomLeft(unsigned long long bytes) {
  void *reserve =
      mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserve == MAP_FAILED) {
    return false;
  }
  munmap(reserve, bytes);
  return true;
}

} // namespace

bool roomToStart() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < neededDescriptors) {
    reportFatal("too many open files: at most %llu may be open at once (ulimit -n), and the "
                "game needs %llu",
                static_cast<unsigned long long>(files.rlim_cur),
                static_cast<unsigned long long>(neededDescriptors));
    return false;
  }
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY &&
      !headroomLeft(neededHeadroom)) {
    const unsigned long long needed = (mappedNow() + neededHeadroom + megabyte - 1) / megabyte;
    reportFatal("not enough memory to make the window and its pictures: the address space is "
                "limited to %llu MB (ulimit -v), and the game needs about %llu MB",
                static_cast<unsigned long long>(space.rlim_cur) / megabyte, needed);
    return false;
  }
  return true;
}

#endif
