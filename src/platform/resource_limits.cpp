#include "platform/resource_limits.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

// Neither has such limits on a process.
bool roomToStart() { return true; }

#else

#include "platform/fatal_message.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr unsigned long long kilobyte = 1024;
constexpr unsigned long long megabyte = 1024 * kilobyte;

// Address space the start-up and the play need beyond what is mapped when the
// game begins (about 20 MB), leaving out the threads' stacks. Under Xvfb with
// Mesa's software renderer the game maps at most 534 MB in all without a sound
// server, at 1 x and in a 3840 x 2160 window alike, and 1215 MB with one (with
// stacks of 256 KB): each of the sound library's connections maps two 64 MB
// pools, and each thread's allocations reserve 64 MB. Below that the libraries
// fail one allocation or another, some in assertions that end the game. Where
// a server runs cannot be known for certain beforehand, so the one figure
// covers it, with a quarter more for other systems.
constexpr unsigned long long neededHeadroom = 1500 * megabyte;

// Each thread the libraries start maps a stack of the size the stack limit
// (ulimit -s) gives, or 2 to 8 MB, by system, where it is unlimited: seven
// threads ran with a sound server, the game's own among them.
constexpr unsigned long long threadStacks = 8;
constexpr unsigned long long unlimitedThreadStack = 8 * megabyte;

// Below this many descriptors the display cannot be reached, an asset cannot
// be read or the sound library aborts. The game played, with its sound, under
// a limit of 20 with a sound server and of 10 without one, in a 3840 x 2160
// window too; a few more for other systems, whose display drivers open
// devices of their own.
constexpr rlim_t neededDescriptors = 24;

// Stack of the main thread, and of every thread the libraries start, which
// get the same size: with 40 KB or less the display's start-up overflowed it,
// in a large window or with a sound server. About five times the 48 KB that
// was enough.
constexpr rlim_t neededStack = 256 * kilobyte;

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

// Lines written without stdio, in the form reportFatal gives its lines: the
// time's line from a signal handler, which may only write, and the stack's
// with the little stack there is, where stderr's formatting would overflow it.
constexpr size_t lineRoom = 256;
char timeUpLine[lineRoom];
size_t timeUpLength = 0;

size_t makeLine(char (&line)[lineRoom], const char *format, unsigned long long a,
                unsigned long long b) {
  const int length = std::snprintf(line, lineRoom, format, a, b);
  return length > 0 ? std::min(static_cast<size_t>(length), lineRoom - 1) : 0;
}

void writeLine(const char *line, size_t length) {
  const ssize_t written = write(STDERR_FILENO, line, length);
  static_cast<void>(written);
}

void sayTimeIsUp(int) {
  writeLine(timeUpLine, timeUpLength);
  _exit(255);
}

// At the soft limit on processor time the kernel sends SIGXCPU, at the hard
// one SIGKILL, which leaves no word. A shell's `ulimit -t` sets both alike, so
// the soft one is brought a second forward where that leaves one: the game
// then says why it ends, and ends, before the kill.
void tellWhenTimeIsUp() {
  rlimit time{};
  if (getrlimit(RLIMIT_CPU, &time) != 0) {
    return;
  }
  if (time.rlim_max != RLIM_INFINITY && time.rlim_max >= 2 && time.rlim_cur >= time.rlim_max) {
    time.rlim_cur = time.rlim_max - 1;
    setrlimit(RLIMIT_CPU, &time);
  }
  timeUpLength = time.rlim_cur == RLIM_INFINITY
                     ? makeLine(timeUpLine,
                                "rivalsnake: out of processor time: the limit on it (ulimit -t) is "
                                "reached\n",
                                0, 0)
                     : makeLine(timeUpLine,
                                "rivalsnake: out of processor time: the game may use %llu s of it "
                                "(ulimit -t), and that is spent\n",
                                static_cast<unsigned long long>(time.rlim_cur), 0);
  struct sigaction action {};
  action.sa_handler = sayTimeIsUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGXCPU, &action, nullptr);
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
  rlimit stack{RLIM_INFINITY, RLIM_INFINITY};
  if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur < neededStack) {
    static char line[lineRoom];
    writeLine(line, makeLine(line,
                             "rivalsnake: not enough stack: it is limited to %llu KB (ulimit -s), "
                             "and the game needs %llu KB\n",
                             static_cast<unsigned long long>(stack.rlim_cur) / kilobyte,
                             static_cast<unsigned long long>(neededStack) / kilobyte));
    return false;
  }
  const unsigned long long eachStack =
      stack.rlim_cur == RLIM_INFINITY ? unlimitedThreadStack : stack.rlim_cur;
  const unsigned long long headroom = neededHeadroom + threadStacks * eachStack;
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY &&
      !headroomLeft(headroom)) {
    const unsigned long long needed = (mappedNow() + headroom + megabyte - 1) / megabyte;
    reportFatal("not enough memory to make the window and its pictures: the address space is "
                "limited to %llu MB (ulimit -v), and the game needs about %llu MB",
                static_cast<unsigned long long>(space.rlim_cur) / megabyte, needed);
    return false;
  }
  tellWhenTimeIsUp();
  return true;
}

#endif
