// Damaged assets are caught before the library's loaders, which accept some
// of them silently. Runs in the asset folder, on the game's own files.
#include "game/asset_check.h"

#include "asset_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Read as binary, so no byte is translated. A file that cannot be opened gives an empty vector,
// which is why callers check the size.
std::vector<char> readFile(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string &name, const std::vector<char> &bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The dot and three letters. A name shorter than four characters would make the subtraction wrap
// and `substr` throw.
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
}

TEST(AssetCheck, EmptyCutOffAndForeignFilesAreCaught) {
  const std::string scratch = testing::TempDir() + "asset_check_";
  for (const char *name : gameAssets) {
    const std::vector<char> whole = readFile(name);
    // Also makes sure that the half and the 12-byte piece below really are shorter than the file.
    ASSERT_GT(whole.size(), 100u) << name;
    const std::string ext = extensionOf(name);
    // Another kind of file under this one's name.
    const std::string other = firstAssetOfKind(ext == ".jpg"   ? ".ogg"
                                               : ext == ".ogg" ? ".ttf"
                                                               : ".jpg");
    ASSERT_FALSE(other.empty()) << "no asset of another kind than " << name;
    // From nothing at all to a single missing byte, which only a look at the end of the file can
    // reveal. The last has the right length, so size alone cannot pass it.
    const std::vector<std::vector<char>> damaged = {
        {},
        std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)),
        std::vector<char>(whole.begin(), whole.end() - 1),
        std::vector<char>(whole.begin(), whole.begin() + 12),
        readFile(other),
        std::vector<char>(whole.size(), 'x'),
    };
    for (size_t k = 0; k < damaged.size(); ++k) {
      // Keeps the extension, so only the content is wrong. Assets of one kind share these paths,
      // and each write replaces what was there.
      const std::string path = scratch + std::to_string(k) + ext;
      writeFile(path, damaged[k]);
      EXPECT_FALSE(assetLooksWhole(path.c_str())) << name << " damaged in way " << k;
      std::remove(path.c_str());
    }
  }
}

} // namespace
