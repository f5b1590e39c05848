// Damaged assets are caught before the library's loaders, which accept some
// of them silently, and odd files before anything could block on them. Runs
// in the asset folder, on the game's own files.
#include "core/asset_check.h"

#include "asset_list.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::vector<char> readFile(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string &name, const std::vector<char> &bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string extensionOf(const std::string &name) { return name.substr(name.size() - 4); }

// The first of the game's files with the given extension.
std::string firstAssetOfKind(const std::string &ext) {
  for (const char *name : gameAssets) {
    if (extensionOf(name) == ext) {
      return name;
    }
  }
  return "";
}

TEST(AssetCheck, TheGamesOwnAssetsLookWhole) {
  for (const char *name : gameAssets) {
    EXPECT_TRUE(assetLooksWhole(name)) << name;
  }
  EXPECT_FALSE(assetLooksWhole("no-such-file.ogg"));
  EXPECT_EQ(checkAsset("no-such-file.ogg").verdict, assetMissing);
}

TEST(AssetCheck, EmptyCutOffAndForeignFilesAreCaught) {
  const std::string scratch = testing::TempDir() + "asset_check_";
  for (const char *name : gameAssets) {
    const std::vector<char> whole = readFile(name);
    ASSERT_GT(whole.size(), 100u) << name;
    const std::string ext = extensionOf(name);
    // Another kind of file under this one's name.
    const std::string other = firstAssetOfKind(ext == ".jpg"   ? ".ogg"
                                               : ext == ".ogg" ? ".ttf"
                                                               : ".jpg");
    ASSERT_FALSE(other.empty()) << "no asset of another kind than " << name;
    const std::vector<std::vector<char>> damaged = {
        {},
        std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)),
        std::vector<char>(whole.begin(), whole.end() - 1),
        std::vector<char>(whole.begin(), whole.begin() + 12),
        readFile(other),
        std::vector<char>(whole.size(), 'x'),
    };
    for (size_t k = 0; k < damaged.size(); ++k) {
      const std::string path = scratch + std::to_string(k) + ext;
      writeFile(path, damaged[k]);
      EXPECT_EQ(checkAsset(path.c_str()).verdict, assetDamaged) << name << " damaged in way " << k;
      std::remove(path.c_str());
    }
  }
}

// Pipes, links, devices and descriptor limits are POSIX matters; Windows has
// none of them among the files under an asset's name.
#ifndef _WIN32

// Whatever stands under an asset's name, links followed, is judged without
// blocking: a named pipe would hold an open for ever without a writer, so the
// whole test runs under a watchdog.
TEST(AssetCheck, OddFilesAreTurnedAwayWithTheSystemsReason) {
  std::string folder = testing::TempDir() + "asset_check_odd.XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string dir = folder;
  const std::string whole = dir + "/whole.ogg";
  writeFile(whole, readFile("okayOgg.ogg"));
  ASSERT_EQ(mkfifo((dir + "/pipe.ogg").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir + "/folder.ttf").c_str(), 0700), 0);
  ASSERT_EQ(symlink("whole.ogg", (dir + "/link.ogg").c_str()), 0);
  ASSERT_EQ(symlink("pipe.ogg", (dir + "/pipe-link.ogg").c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", (dir + "/device.jpg").c_str()), 0);
  ASSERT_EQ(symlink("nowhere.jpg", (dir + "/dangling.jpg").c_str()), 0);
  ASSERT_EQ(symlink("self.ttf", (dir + "/self.ttf").c_str()), 0);
  ASSERT_EQ(symlink("loop-b.ttf", (dir + "/loop-a.ttf").c_str()), 0);
  ASSERT_EQ(symlink("loop-a.ttf", (dir + "/loop-b.ttf").c_str()), 0);
  ASSERT_EQ(symlink("whole.ogg/inside", (dir + "/through-a-file.ogg").c_str()), 0);

  struct Case {
    const char *name;
    AssetVerdict verdict;
    int error;
  };
  const Case cases[] = {
      {"whole.ogg", assetWhole, 0},
      {"link.ogg", assetWhole, 0}, // a link to a good file is a good file
      {"pipe.ogg", assetNotRegular, 0},
      {"pipe-link.ogg", assetNotRegular, 0},
      {"folder.ttf", assetNotRegular, 0},
      {"device.jpg", assetNotRegular, 0},
      {"dangling.jpg", assetMissing, 0},
      {"self.ttf", assetUnreadable, ELOOP},
      {"loop-a.ttf", assetUnreadable, ELOOP},
      {"through-a-file.ogg", assetUnreadable, ENOTDIR},
  };
  alarm(20);
  for (const Case &c : cases) {
    const AssetCheck check = checkAsset((dir + "/" + c.name).c_str());
    EXPECT_EQ(check.verdict, c.verdict) << c.name;
    EXPECT_EQ(check.error, c.error) << c.name;
  }
  alarm(0);
  std::filesystem::remove_all(dir);
}

// With every descriptor taken, the check says so instead of calling a whole
// file missing or damaged.
TEST(AssetCheck, NoFreeDescriptorIsTheSystemsReason) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  for (int fd = open("/dev/null", O_RDONLY); fd >= 0; fd = open("/dev/null", O_RDONLY)) {
    taken.push_back(fd);
  }
  const AssetCheck check = checkAsset("intro.jpg");
  for (int fd : taken) {
    close(fd);
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(check.verdict, assetUnreadable);
  EXPECT_EQ(check.error, EMFILE);
  EXPECT_EQ(checkAsset("intro.jpg").verdict, assetWhole);
}

#endif

} // namespace
