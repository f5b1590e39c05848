// Preloaded into a program (LD_PRELOAD) to count its display flips in the
// file named by FLIP_COUNT_FILE: a 64-bit count kept in the mapped file, so
// it can be read at any moment without disturbing the program.
#include <allegro5/allegro.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

std::atomic<uint64_t> *mappedCount() {
  static std::atomic<uint64_t> *count = [] {
    std::atomic<uint64_t> *mapped = nullptr;
    const char *path = std::getenv("FLIP_COUNT_FILE");
    if (path == nullptr) {
      return mapped;
    }
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) {
      return mapped;
    }
    if (ftruncate(fd, sizeof(uint64_t)) == 0) {
      void *p = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (p != MAP_FAILED) {
        mapped = static_cast<std::atomic<uint64_t> *>(p);
      }
    }
    close(fd);
    return mapped;
  }();
  return count;
}

} // namespace

extern "C" void al_flip_display(void) {
  using FlipFunction = void (*)(void);
  static FlipFunction realFlip =
      reinterpret_cast<FlipFunction>(dlsym(RTLD_NEXT, "al_flip_display"));
  if (realFlip != nullptr) {
    realFlip();
  }
  if (std::atomic<uint64_t> *count = mappedCount()) {
    count->fetch_add(1, std::memory_order_relaxed);
  }
}
