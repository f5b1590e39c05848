#include "music.h"

#include "instruments.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {
// 256 samples (12 ms) fit inside the silence before each loop's downbeat.
constexpr long loopLeadIn = 256;

// Steps of a loop: a sixteenth note is the smallest step.
struct Meter {
  long sixteenth; // samples; the tempos are picked so this is whole
  int bars;       // of four beats
};

long loopSamples(const Meter &m) { return m.sixteenth * 16 * m.bars; }

// "C#5" -> MIDI note number; returns -1 for anything else.
int parseNote(const char *tok, size_t len) {
  static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
  if (len < 2 || tok[0] < 'A' || tok[0] > 'G')
    return -1;
  int semi = semis[tok[0] - 'A'];
  size_t i = 1;
  if (tok[i] == '#') {
    ++semi;
    ++i;
  }
  if (i >= len || !std::isdigit(static_cast<unsigned char>(tok[i])))
    return -1;
  return 12 * (tok[i] - '0' + 1) + semi;
}

// Plays a melody written as space-separated tokens, one per step: a note
// name starts a note, "-" holds it one more step, "." is a rest.
void playMelody(Clip &clip, const char *score, long step, Tone instrument) {
  struct Token {
    const char *text;
    size_t len;
  };
  Token toks[256];
  int count = 0;
  for (const char *p = score; *p && count < 256;) {
    while (*p == ' ')
      ++p;
    if (!*p)
      break;
    const char *q = p;
    while (*q && *q != ' ')
      ++q;
    toks[count++] = Token{p, static_cast<size_t>(q - p)};
    p = q;
  }
  for (int i = 0; i < count; ++i) {
    int note = parseNote(toks[i].text, toks[i].len);
    if (note < 0)
      continue;
    int steps = 1;
    while (i + steps < count && toks[i + steps].len == 1 && toks[i + steps].text[0] == '-')
      ++steps;
    instrument.freqStart = instrument.freqEnd = midiToHz(note);
    addTone(clip, step * i, static_cast<double>(step * steps) / sampleRate, instrument);
  }
}

// Sixteenth-note arpeggio over one three-note chord per bar.
void playArpeggio(Clip &clip, const Meter &m, const int (*chords)[3], Tone instrument) {
  static const int order[] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 1, 2, 1};
  double len = 0.75 * static_cast<double>(m.sixteenth) / sampleRate;
  for (int bar = 0; bar < m.bars; ++bar) {
    for (int s = 0; s < 16; ++s) {
      int k = order[s];
      int note = k == 3 ? chords[bar][0] + 12 : chords[bar][k];
      instrument.freqStart = instrument.freqEnd = midiToHz(note);
      addTone(clip, m.sixteenth * (16 * bar + s), len, instrument);
    }
  }
}

// Eighth-note bass line: each bar plays shape (semitones above the root).
void playBass(Clip &clip, const Meter &m, const int *roots, const int (&shape)[8],
              Tone instrument) {
  double len = 0.9 * static_cast<double>(2 * m.sixteenth) / sampleRate;
  for (int bar = 0; bar < m.bars; ++bar) {
    for (int e = 0; e < 8; ++e) {
      instrument.freqStart = instrument.freqEnd = midiToHz(roots[bar] + shape[e]);
      addTone(clip, m.sixteenth * (16 * bar + 2 * e), len, instrument);
    }
  }
}

// One bar of drums per row, written as 16 steps: k kick, s snare, h hat,
// H accented hat, "." nothing.
void playDrums(Clip &clip, const Meter &m, const char *const *bars, float gain, Noise &noise) {
  for (int bar = 0; bar < m.bars; ++bar) {
    for (int s = 0; s < 16 && bars[bar][s]; ++s) {
      long t = m.sixteenth * (16 * bar + s);
      switch (bars[bar][s]) {
      case 'k':
        addKick(clip, t, 0.8f * gain);
        break;
      case 's':
        addSnare(clip, t, 0.4f * gain, noise);
        break;
      case 'h':
        addHat(clip, t, 0.1f * gain, noise);
        break;
      case 'H':
        addHat(clip, t, 0.18f * gain, noise);
        break;
      default:
        break;
      }
    }
  }
}

// Two drum rows per bar are mixed so kicks and hats can share a step.
void playDrumRows(Clip &clip, const Meter &m, const char *kicks, const char *hats, float gain,
                  Noise &noise) {
  const char *rows[16];
  for (int b = 0; b < m.bars && b < 16; ++b)
    rows[b] = kicks;
  playDrums(clip, m, rows, gain, noise);
  for (int b = 0; b < m.bars && b < 16; ++b)
    rows[b] = hats;
  playDrums(clip, m, rows, gain, noise);
}

// Moves the seam a little ahead of the first downbeat, into the silence
// where every note of the last bar has faded: the encoder smears a little
// noise over the first samples of a file, which would otherwise land on the
// attack of the downbeat and click at each repeat.
void seatSeam(Clip &clip, long leadIn) {
  std::rotate(clip.samples.begin(), clip.samples.end() - leadIn, clip.samples.end());
}

Clip emptyLoop(const Meter &m) {
  Clip c;
  c.samples.assign(static_cast<size_t>(loopSamples(m)), 0.0f);
  return c;
}

} // namespace

// The title theme never stops, so in play the two loops sound together,
// started wherever ENTER found the theme. So they share their notes: both
// keep to the A minor pentatonic (A C D E G), where any two notes sound well
// together, whatever the offset. And only the soundtrack has a beat: the
// theme is a bed of held chords and slow notes without a single sharp attack,
// so whatever the offset, no second beat stumbles against the soundtrack's.
// The soundtrack runs at twice the theme's tempo and both loops last 241920
// samples (10.97 s), so the offset never drifts. Each is mastered to a peak
// of its own such that the two peaks together stay below -1 dBFS: the sum
// cannot clip at any offset.
constexpr float themePeak = 0.32f;
constexpr float soundtrackPeak = 0.43f;

// A held chord per bar, each note two slightly detuned voices that swell in
// and fade out slowly; a chord fades out as the next one swells in.
void playPad(Clip &clip, const Meter &m, const int (*chords)[3], float gain) {
  const long bar = 16 * m.sixteenth;
  const double overlap = 0.6; // seconds each chord reaches into the next bar
  const double length = static_cast<double>(bar) / sampleRate + overlap;
  const double detune[] = {-0.07, 0.07}; // semitones
  for (int b = 0; b < m.bars; ++b) {
    for (int k = 0; k < 3; ++k) {
      for (double cents : detune) {
        Tone voice = plainTone(Shape::Saw, midiToHz(chords[b][k]) * std::pow(2.0, cents / 12.0),
                               Envelope{0.9, 1.0, 0.8, 1.0}, gain);
        voice.lowpassHz = 900.0;
        addTone(clip, bar * b, length, voice);
      }
    }
  }
}

// A note held through the whole loop without a break: tuned to a whole number
// of cycles in the loop (a fraction of a cent off), it meets itself at the seam.
void holdThroughLoop(Clip &clip, int note, float gain) {
  const double seconds = static_cast<double>(clip.samples.size()) / sampleRate;
  const double hz = std::round(midiToHz(note) * seconds) / seconds;
  addTone(clip, 0, seconds, plainTone(Shape::Triangle, hz, Envelope{0.0, 0.0, 1.0, 0.0}, gain));
}

Clip makeTheme() {
  // 87.5 bpm, Am C G Am: calm and a little wistful for the title, and a bed
  // for the chase.
  const Meter m{3780, 4};
  Clip c = emptyLoop(m);

  // A slow lead on the beat, every note swelling in.
  Tone lead = plainTone(Shape::Triangle, 440.0, Envelope{0.18, 0.6, 0.7, 0.25}, 0.3f);
  lead.vibratoSemitones = 0.12;
  lead.vibratoHz = 5.0;
  lead.vibratoDelay = 0.3;
  playMelody(c,
             "E5 - G5 A5 "
             "G5 - E5 - "
             "D5 - E5 G5 "
             "A5 - - .",
             4 * m.sixteenth, lead);

  static const int chords[4][3] = {{57, 60, 64}, {60, 64, 67}, {55, 62, 64}, {57, 60, 67}};
  playPad(c, m, chords, 0.035f);

  // A drone of A and E under everything: it belongs to every chord of both loops.
  holdThroughLoop(c, 45, 0.12f);
  holdThroughLoop(c, 52, 0.12f);

  clipNormalize(c, themePeak);
  return c;
}

Clip makeSoundtrack() {
  // 175 bpm, twice the theme's, in the same notes: quick and driving for the
  // chase. Am Am C G Am C Em Am.
  const Meter m{1890, 8};
  Clip c = emptyLoop(m);
  Noise noise{0xc2b2ae35u};

  Tone lead = plainTone(Shape::Pulse25, 440.0, Envelope{0.004, 0.15, 0.6, 0.03}, 0.28f);
  lead.vibratoSemitones = 0.1;
  lead.vibratoHz = 6.0;
  lead.vibratoDelay = 0.15;
  lead.lowpassHz = 5000.0;
  playMelody(c,
             "A4 - C5 - D5 - E5 G5 "
             "A5 - - - G5 E5 D5 - "
             "C5 - D5 - E5 - G5 E5 "
             "D5 - - - . . A4 C5 "
             "E5 - G5 - A5 - C6 A5 "
             "G5 - - - E5 D5 C5 - "
             "D5 - E5 - G5 - E5 D5 "
             "A4 - - - . . . .",
             2 * m.sixteenth, lead);

  static const int chords[8][3] = {{57, 60, 64}, {57, 60, 64}, {60, 64, 67}, {55, 62, 67},
                                   {57, 60, 64}, {60, 64, 67}, {52, 55, 62}, {57, 60, 64}};
  playArpeggio(c, m, chords,
               plainTone(Shape::Pulse12, 440.0, Envelope{0.002, 0.04, 0.3, 0.015}, 0.06f));

  static const int roots[8] = {45, 45, 48, 43, 45, 48, 40, 45};
  static const int shape[8] = {0, 12, 0, 12, 0, 12, 0, 12};
  playBass(c, m, roots, shape,
           plainTone(Shape::Triangle, 110.0, Envelope{0.003, 0.08, 0.5, 0.02}, 0.5f));

  playDrumRows(c, m, "k.....k.k.......", "H.h.s.h.H.h.s.h.", 1.0f, noise);
  clipNormalize(c, soundtrackPeak);
  seatSeam(c, loopLeadIn);
  return c;
}
