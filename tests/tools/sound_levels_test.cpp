// The sounds as the game plays them, measured from the files the generator
// writes, decoded with libvorbisfile as the library's Ogg loader does.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Pcm {
  unsigned int rate = 0;
  std::vector<float> samples; // mono, full scale 1.0
};

Pcm decode(const char *file) {
  Pcm pcm;
  OggVorbis_File vf;
  if (ov_fopen(file, &vf) != 0) {
    ADD_FAILURE() << "cannot decode " << file << " (run in the asset folder)";
    return pcm;
  }
  const vorbis_info *info = ov_info(&vf, -1);
  EXPECT_EQ(info->channels, 1) << file;
  pcm.rate = static_cast<unsigned int>(info->rate);
  for (;;) {
    float **channels = nullptr;
    int section = 0;
    const long got = ov_read_float(&vf, &channels, 4096, &section);
    if (got < 0) {
      ADD_FAILURE() << "damaged stream in " << file;
      break;
    }
    if (got == 0) {
      break;
    }
    pcm.samples.insert(pcm.samples.end(), channels[0], channels[0] + got);
  }
  ov_clear(&vf);
  return pcm;
}

float peak(const Pcm &pcm) {
  float top = 0;
  for (float s : pcm.samples) {
    top = std::max(top, std::fabs(s));
  }
  return top;
}

double decibels(double amplitude) { return 20.0 * std::log10(amplitude); }

// The loudest 50 ms: the highest RMS of any 50 ms stretch (the whole sound
// if it is shorter), in dB of full scale, at the gain it is played with.
double loudest50ms(const Pcm &pcm, double gain) {
  const size_t n = pcm.samples.size();
  const size_t window = std::min(n, static_cast<size_t>(std::lround(0.05 * pcm.rate)));
  double sum = 0, best = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    if (i >= window) {
      sum -= static_cast<double>(pcm.samples[i - window]) * pcm.samples[i - window];
    }
    if (i + 1 >= window) {
      best = std::max(best, sum);
    }
  }
  return decibels(gain * std::sqrt(best / static_cast<double>(window)));
}

// The title theme never stops, so in play both loops sound at once, starting
// wherever ENTER found the theme. Their loops line up (one is a whole number
// of the other, or both of one common period) so the two stay in step, and
// even with their loudest moments together, at the gain of 1 they are played
// with, the sum stays at or below -1 dBFS.
TEST(SoundLevels, TheTwoLoopsLineUpAndTheirSumNeverClips) {
  const Pcm theme = decode("themeOgg.ogg");
  const Pcm soundtrack = decode("soundtrackOgg.ogg");
  ASSERT_FALSE(theme.samples.empty());
  ASSERT_FALSE(soundtrack.samples.empty());
  ASSERT_EQ(theme.rate, soundtrack.rate);

  const size_t a = theme.samples.size();
  const size_t b = soundtrack.samples.size();
  const size_t common = std::lcm(a, b);
  EXPECT_LE(common / std::min(a, b), 4u)
      << "the loops of " << a << " and " << b << " samples line up only every " << common;
  EXPECT_LE(static_cast<double>(common) / theme.rate, 30.0) << "common period in seconds";

  // Over one common period every offset of one loop against the other comes
  // round; the sum of the two peaks bounds the sum at any of them.
  const double worst = peak(theme) + peak(soundtrack);
  EXPECT_LE(decibels(worst), -1.0) << "theme peak " << decibels(peak(theme))
                                   << " dBFS, soundtrack peak " << decibels(peak(soundtrack));
  // And each loop fills its share: neither is left far below the other.
  EXPECT_LE(std::fabs(decibels(peak(theme)) - decibels(peak(soundtrack))), 3.0);
}

// How strongly new sound starts in each 256-sample frame: the spectral flux,
// the sum over the frequency bins of every rise of the log magnitude since the
// frame before. A drum hit or a plucked note is a tall peak; a held chord
// swelling in adds next to nothing. The clip is read as the loop it is.
std::vector<double> onsetStrength(const std::vector<float> &x) {
  constexpr size_t size = 512, hop = 256, bands = size / 2 + 1;
  const double pi = std::acos(-1.0);
  std::vector<double> hann(size);
  for (size_t i = 0; i < size; ++i) {
    hann[i] = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / size);
  }
  const size_t frames = x.size() / hop;
  std::vector<double> levels(frames * bands);
  std::vector<std::complex<double>> bins(size);
  for (size_t f = 0; f < frames; ++f) {
    for (size_t i = 0; i < size; ++i) {
      bins[i] = hann[i] * x[(f * hop + i) % x.size()];
    }
    // Radix-2 FFT in place.
    for (size_t i = 1, j = 0; i < size; ++i) {
      size_t bit = size >> 1;
      for (; j & bit; bit >>= 1) {
        j ^= bit;
      }
      j ^= bit;
      if (i < j) {
        std::swap(bins[i], bins[j]);
      }
    }
    for (size_t len = 2; len <= size; len <<= 1) {
      const std::complex<double> step = std::polar(1.0, -2.0 * pi / static_cast<double>(len));
      for (size_t i = 0; i < size; i += len) {
        std::complex<double> w = 1.0;
        for (size_t j = 0; j < len / 2; ++j, w *= step) {
          const std::complex<double> u = bins[i + j], v = bins[i + j + len / 2] * w;
          bins[i + j] = u + v;
          bins[i + j + len / 2] = u - v;
        }
      }
    }
    for (size_t k = 0; k < bands; ++k) {
      levels[f * bands + k] = std::log1p(100.0 * std::abs(bins[k]));
    }
  }
  // The first frame is compared with the last: the clip is a loop.
  std::vector<double> strength(frames);
  for (size_t f = 0; f < frames; ++f) {
    const double *now = &levels[f * bands];
    const double *before = &levels[((f + frames - 1) % frames) * bands];
    for (size_t k = 0; k < bands; ++k) {
      strength[f] += std::max(0.0, now[k] - before[k]);
    }
  }
  return strength;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

double correlation(const std::vector<double> &a, const std::vector<double> &b) {
  const double n = static_cast<double>(a.size());
  const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
  const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

// ENTER starts the soundtrack wherever the theme happens to be, and the theme
// plays on under it. Only the soundtrack has a beat: the theme's strongest
// onsets stay far below the soundtrack's, and at any offset of the two (20
// across a beat of the theme) the onsets of the sum are the soundtrack's own,
// with no second beat stumbling against them.
TEST(SoundLevels, OnlyTheSoundtrackHasABeatSoTheLoopsSitTogetherAtAnyOffset) {
  const Pcm theme = decode("themeOgg.ogg");
  const Pcm soundtrack = decode("soundtrackOgg.ogg");
  ASSERT_FALSE(theme.samples.empty());
  ASSERT_EQ(theme.samples.size(), soundtrack.samples.size());
  const std::vector<double> own = onsetStrength(soundtrack.samples);
  const double themePeaks = percentile(onsetStrength(theme.samples), 0.99);
  const double soundtrackPeaks = percentile(own, 0.99);
  EXPECT_LE(decibels(themePeaks / soundtrackPeaks), -12.0)
      << "the theme's strongest onsets against the soundtrack's, in dB";

  const size_t beat = std::lround(60.0 / 87.5 * theme.rate); // the theme's tempo
  const size_t n = soundtrack.samples.size();
  std::vector<float> sum(n);
  for (int k = 0; k < 20; ++k) {
    const size_t offset = beat * 4 + beat * static_cast<size_t>(k) / 20;
    for (size_t i = 0; i < n; ++i) {
      sum[i] = soundtrack.samples[i] + theme.samples[(i + offset) % n];
    }
    EXPECT_GE(correlation(onsetStrength(sum), own), 0.95)
        << "with the theme " << k << "/20 of a beat off the soundtrack's beat";
  }
}

// Every effect, at the gain the game plays it with, is about as loud as the
// others at its loudest 50 ms (within 4 dB), so none is lost and none
// startles; the step rattle, which plays on every step of both snakes, stays
// below them all.
TEST(SoundLevels, EffectsAsPlayedAreEquallyLoudAndTheStepRattleQuieter) {
  struct Effect {
    const char *file;
    double gain; // as the game plays it
  };
  const Effect effects[] = {
      {"gunshotOgg.ogg", 1.0}, {"levelupOgg.ogg", 1.0}, {"failureOgg.ogg", 0.5},
      {"okayOgg.ogg", 1.0},    {"biteOgg.ogg", 1.0},    {"strikeOgg.ogg", 1.0},
      {"faultOgg.ogg", 1.0},
  };
  double quietest = 0, loudest = -1000;
  std::string quietestName, loudestName, table;
  for (const Effect &e : effects) {
    const double level = loudest50ms(decode(e.file), e.gain);
    table += std::string(" ") + e.file + " " + std::to_string(level);
    if (quietestName.empty() || level < quietest) {
      quietest = level;
      quietestName = e.file;
    }
    if (level > loudest) {
      loudest = level;
      loudestName = e.file;
    }
    EXPECT_LE(peak(decode(e.file)) * e.gain, 1.0) << e.file << " clips";
  }
  EXPECT_LE(loudest - quietest, 4.0) << loudestName << " is " << loudest - quietest
                                     << " dB louder than " << quietestName << ";" << table;
  const double rattle = loudest50ms(decode("rattleOgg.ogg"), 0.5);
  EXPECT_LT(rattle, quietest) << "the step rattle at " << rattle << " dB";
}

} // namespace
