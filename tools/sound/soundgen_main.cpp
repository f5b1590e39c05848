// soundgen OUTDIR FILE...: synthesises the named sound effects and music loops
// and writes them as Ogg Vorbis files into OUTDIR. The build names the files
// from the game's asset list; a name with no recipe here is refused.
#include "effects.h"
#include "music.h"
#include "ogg_writer.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Sound {
  const char *file;
  Clip (*make)();
  float quality;
  float playedGain; // the gain the game plays an effect with; 0 for the rest
};

// The effects, as the game plays them, are mastered to one level at their
// loudest 50 ms, so none is lost under the others; the peak stays below full
// scale, with room for the encoder's overshoot. The step rattle, which plays
// on every step of both snakes, and the music are mastered as they are made.
constexpr double effectLevel = 0.25; // -12 dBFS
constexpr float effectCeiling = 0.94f;

// Effects get a little more quality than the music: they are short and
// sharp, while the loops must stay small to load fast.
const Sound soundRecipes[] = {
    {"gunshotOgg.ogg", makeGunshot, 0.3f, 1.0f}, {"rattleOgg.ogg", makeRattle, 0.3f, 0.0f},
    {"levelupOgg.ogg", makeLevelup, 0.3f, 1.0f}, {"failureOgg.ogg", makeFailure, 0.3f, 0.5f},
    {"okayOgg.ogg", makeOkay, 0.3f, 1.0f},       {"biteOgg.ogg", makeBite, 0.3f, 1.0f},
    {"strikeOgg.ogg", makeStrike, 0.3f, 1.0f},   {"faultOgg.ogg", makeFault, 0.3f, 1.0f},
    {"themeOgg.ogg", makeTheme, 0.1f, 0.0f},     {"soundtrackOgg.ogg", makeSoundtrack, 0.1f, 0.0f},
};

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR FILE...\n", argv[0]);
    return 2;
  }
  for (int a = 2; a < argc; ++a) {
    const Sound *sound = nullptr;
    int serial = 1; // a stream's serial number is its recipe's place, whatever is asked
    for (const Sound &s : soundRecipes) {
      if (std::strcmp(s.file, argv[a]) == 0) {
        sound = &s;
        break;
      }
      ++serial;
    }
    if (sound == nullptr) {
      std::fprintf(stderr, "soundgen: no recipe for %s\n", argv[a]);
      return 2;
    }
    Clip clip = sound->make();
    if (sound->playedGain > 0.0f)
      clipMaster(clip, effectLevel, sound->playedGain, effectCeiling);
    std::string path = std::string(argv[1]) + "/" + sound->file;
    if (!writeOgg(path.c_str(), clip, sound->quality, serial)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
