// Damaged assets are caught before the library's loaders, which accept some
// of them silently, and odd files before anything could block on them. Runs
// in the asset folder, on the game's own files.
#include "core/asset_check.h"
#include "core/font_check.h"
#include "core/jpeg_check.h"
#include "core/ogg_check.h"

#include "asset_list.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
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

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string &name) {
  const std::vector<char> raw = readFile(name);
  return Bytes(raw.begin(), raw.end());
}

long sizeOf(const Bytes &b) { return static_cast<long>(b.size()); }

uint32_t read32(const unsigned char *p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// One table of a font, as its directory lists it.
struct FontTable {
  std::string tag;
  size_t record; // where its directory record starts
  size_t offset;
  size_t length;
};

std::vector<FontTable> tablesOf(const Bytes &font) {
  std::vector<FontTable> tables;
  const size_t count = (font[4] << 8) | font[5];
  for (size_t t = 0; t < count; ++t) {
    const unsigned char *r = font.data() + 12 + 16 * t;
    tables.push_back({std::string(r, r + 4), 12 + 16 * t, read32(r + 8), read32(r + 12)});
  }
  return tables;
}

// A flipped bit anywhere in a sound, in a page's header, its lacing or its
// packets, is caught by the page's CRC.
TEST(AssetMarks, AFlippedBitAnywhereInASoundIsCaught) {
  for (const char *name : gameAssets) {
    if (extensionOf(name) != ".ogg") {
      continue;
    }
    Bytes sound = bytesOf(name);
    ASSERT_TRUE(oggLooksWhole(sound.data(), sizeOf(sound))) << name;
    // About 300 bits spread through the file, at every place in a byte.
    const size_t step = (8 * sound.size() / 300) | 1;
    for (size_t bit = 0; bit < 8 * sound.size(); bit += step) {
      sound[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
      EXPECT_FALSE(oggLooksWhole(sound.data(), sizeOf(sound))) << name << " bit " << bit;
      sound[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    }
  }
}

// A flipped bit inside any table of a font is caught by that table's
// checksum, and so is one in a checksum the directory holds. (The head
// table's whole-file adjustment is outside every table's sum.)
TEST(AssetMarks, AFlippedBitInAFontsTablesIsCaught) {
  for (const char *name : gameAssets) {
    if (extensionOf(name) != ".ttf") {
      continue;
    }
    Bytes font = bytesOf(name);
    ASSERT_EQ(checkFontTables(font.data(), sizeOf(font), ""), fontWhole) << name;
    auto expectCaught = [&](size_t at, int bit, const std::string &where) {
      font[at] ^= static_cast<unsigned char>(1u << bit);
      EXPECT_EQ(checkFontTables(font.data(), sizeOf(font), ""), fontDamaged)
          << name << ": " << where << ", byte " << at << " bit " << bit;
      font[at] ^= static_cast<unsigned char>(1u << bit);
    };
    for (const FontTable &table : tablesOf(font)) {
      for (size_t k = 0; k < table.length; k += 23) {
        if (table.tag != "head" || k < 8 || k >= 12) {
          expectCaught(table.offset + k, static_cast<int>(k % 8), table.tag);
        }
      }
      expectCaught(table.record + 4 + table.record % 4, 3, table.tag + "'s checksum");
    }
  }
}

// Where the first marker segment of the given kind starts, or 0.
size_t markerAt(const Bytes &jpeg, unsigned char kind) {
  for (size_t at = 2; at + 4 < jpeg.size();) {
    if (jpeg[at + 1] == kind) {
      return at;
    }
    at += 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3]);
  }
  return 0;
}

// JPEG carries no checksum, but a flip that breaks the picture's structure or
// its codes shows in libjpeg's corrupt-data warnings. (A flip of a
// coefficient's value bits decodes to another whole picture: nothing in the
// file can tell it.)
TEST(AssetMarks, APictureWithBrokenDataIsCaught) {
  const Bytes whole = bytesOf("intro.jpg");
  ASSERT_TRUE(jpegLooksWhole(whole.data(), sizeOf(whole)));
  const size_t frame = markerAt(whole, 0xC0);
  const size_t scan = markerAt(whole, 0xDA);
  ASSERT_GT(frame, 0u);
  ASSERT_GT(scan, 0u);
  const size_t data = scan + 2 + ((whole[scan + 2] << 8) | whole[scan + 3]);
  // In the data, the first byte one flip away from 0xFF, before a byte that
  // makes it a marker; and the first stuffed 0xFF 0x00, made another marker.
  size_t nearMarker = 0;
  size_t stuffed = 0;
  for (size_t at = data; at + 2 < whole.size(); ++at) {
    const unsigned char missing = static_cast<unsigned char>(~whole[at]);
    if (nearMarker == 0 && missing != 0 && (missing & (missing - 1)) == 0 && whole[at + 1] != 0 &&
        whole[at - 1] != 0xFF) {
      nearMarker = at;
    }
    if (stuffed == 0 && whole[at] == 0xFF && whole[at + 1] == 0x00) {
      stuffed = at + 1;
    }
  }
  ASSERT_GT(nearMarker, 0u);
  ASSERT_GT(stuffed, 0u);
  struct Flip {
    const char *what;
    size_t at;
    unsigned char mask;
  };
  const Flip flips[] = {
      {"a marker made inside the data", nearMarker, static_cast<unsigned char>(~whole[nearMarker])},
      {"a stuffed byte made a marker", stuffed, 0x01},
      {"the frame's height, more lines than the data", frame + 5, 0x04},
      {"the frame's height, fewer lines than the data", frame + 6, 0x10},
      {"the frame's width", frame + 7, 0x01},
      {"a Huffman table's code counts", markerAt(whole, 0xC4) + 6, 0x02},
  };
  for (const Flip &flip : flips) {
    Bytes damaged = whole;
    damaged[flip.at] ^= flip.mask;
    EXPECT_FALSE(jpegLooksWhole(damaged.data(), sizeOf(damaged))) << flip.what;
  }
}

#if defined(RIVALSNAKE_OWN_ASSETS)

// A player's own files, made by other tools than ours, play: any JPEG, Ogg
// Vorbis and TrueType file serves. The lives' font alone must draw a v.
TEST(AssetMarks, APlayersOwnWholeFilesPass) {
  const std::string own = std::string(RIVALSNAKE_OWN_ASSETS) + "/";
  struct Case {
    const char *file;
    const char *needed;
    AssetVerdict verdict;
  };
  const Case cases[] = {
      {"progressive.jpg", "", assetWhole}, {"grey.jpg", "", assetWhole},
      {"reencoded.ogg", "", assetWhole},   {"dejavu.ttf", "", assetWhole},
      {"dejavu.ttf", "v", assetWhole},     {"no-v.ttf", "", assetWhole},
      {"no-v.ttf", "v", assetLacksGlyph},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(checkAsset((own + c.file).c_str(), c.needed).verdict, c.verdict)
        << c.file << " needing \"" << c.needed << "\"";
  }
  EXPECT_EQ(checkAsset("val.ttf", "v").verdict, assetWhole);
}

#endif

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
