#include "effects.h"

#include "instruments.h"

#include <cmath>

namespace {

long at(double seconds) { return seconds_to_samples(seconds); }

// Soft saturation that adds grit to the bites without hard clipping.
void saturate(Clip &clip, float drive) {
  for (float &s : clip.samples)
    s = std::tanh(s * drive);
}

} // namespace

Clip make_gunshot() {
  // A laser "pew": a fast falling square, a noise crack and a low thump.
  Clip c = clip_of_seconds(0.28);
  Noise noise{0x9e3779b9u};
  Tone pew = plain_tone(Shape::Pulse25, 1500.0, Envelope{0.001, 0.07, 0.0, 0.04}, 0.45f);
  pew.freq_end = 180.0;
  pew.lowpass_hz = 5000.0;
  add_tone(c, 0, 0.2, pew);
  add_noise(c, 0, 0.12, Envelope{0.0005, 0.025, 0.0, 0.05}, 1200.0, 8000.0, 0.9f, noise);
  Tone thump = plain_tone(Shape::Sine, 160.0, Envelope{0.001, 0.05, 0.0, 0.05}, 0.6f);
  thump.freq_end = 50.0;
  add_tone(c, 0, 0.28, thump);
  clip_normalize(c, 0.8f);
  return c;
}

Clip make_rattle() {
  // Plays on every step, so it is a quiet 60 ms triple tick, like scales
  // brushing on sand, with no tone to grow tiresome.
  Clip c = clip_of_seconds(0.06);
  Noise noise{0x2545f491u};
  const double ticks[] = {0.0, 0.017, 0.034};
  const float gains[] = {1.0f, 0.55f, 0.3f};
  for (int i = 0; i < 3; ++i)
    add_noise(c, at(ticks[i]), 0.022, Envelope{0.0005, 0.004, 0.0, 0.008}, 2500.0, 9000.0, gains[i],
              noise);
  clip_normalize(c, 0.3f);
  return c;
}

Clip make_levelup() {
  // A rising major arpeggio that lands on a bright held chord.
  Clip c = clip_of_seconds(1.05);
  const int run[] = {72, 76, 79, 84, 88};
  const Envelope blip{0.003, 0.08, 0.5, 0.02};
  for (int i = 0; i < 5; ++i) {
    double t0 = 0.07 * i;
    add_tone(c, at(t0), 0.09, plain_tone(Shape::Pulse25, midi_to_hz(run[i]), blip, 0.35f));
    add_tone(c, at(t0), 0.09, plain_tone(Shape::Triangle, midi_to_hz(run[i] - 12), blip, 0.3f));
  }
  const int chord[] = {84, 88, 91, 96};
  const Envelope hold{0.01, 0.3, 0.45, 0.35};
  for (int note : chord) {
    Tone t = plain_tone(Shape::Pulse25, midi_to_hz(note), hold, 0.18f);
    t.vibrato_semitones = 0.15;
    t.vibrato_hz = 6.0;
    t.vibrato_delay = 0.15;
    t.lowpass_hz = 6000.0;
    add_tone(c, at(0.35), 0.7, t);
  }
  add_tone(c, at(0.35), 0.7, plain_tone(Shape::Triangle, midi_to_hz(60), hold, 0.4f));
  clip_normalize(c, 0.75f);
  return c;
}

Clip make_failure() {
  // Two short falling steps and a long sagging slide: the life is gone.
  Clip c = clip_of_seconds(1.1);
  const Envelope step{0.005, 0.2, 0.7, 0.03};
  Tone a = plain_tone(Shape::Square, midi_to_hz(67), step, 0.3f);
  a.lowpass_hz = 2500.0;
  add_tone(c, 0, 0.18, a);
  a.freq_start = a.freq_end = midi_to_hz(66);
  add_tone(c, at(0.2), 0.18, a);
  Tone slide = plain_tone(Shape::Square, midi_to_hz(65), Envelope{0.005, 0.5, 0.5, 0.25}, 0.3f);
  slide.freq_end = midi_to_hz(45);
  slide.vibrato_semitones = 0.4;
  slide.vibrato_hz = 5.5;
  slide.vibrato_delay = 0.05;
  slide.lowpass_hz = 2000.0;
  add_tone(c, at(0.4), 0.7, slide);
  Tone under = slide;
  under.shape = Shape::Triangle;
  under.freq_start /= 2.0;
  under.freq_end /= 2.0;
  under.gain = 0.35f;
  add_tone(c, at(0.4), 0.7, under);
  clip_normalize(c, 0.75f);
  return c;
}

Clip make_okay() {
  // Two quick rising blips, a perfect fourth apart.
  Clip c = clip_of_seconds(0.17);
  const Envelope blip{0.002, 0.05, 0.4, 0.02};
  add_tone(c, 0, 0.06, plain_tone(Shape::Square, midi_to_hz(81), blip, 0.3f));
  add_tone(c, at(0.065), 0.1, plain_tone(Shape::Square, midi_to_hz(86), blip, 0.3f));
  clip_normalize(c, 0.55f);
  return c;
}

Clip make_bite() {
  // A chomp: a short low gulp under a few crunchy noise grains.
  Clip c = clip_of_seconds(0.24);
  Noise noise{0x6c8e9cf5u};
  Tone gulp = plain_tone(Shape::Triangle, 330.0, Envelope{0.002, 0.04, 0.0, 0.03}, 0.7f);
  gulp.freq_end = 110.0;
  add_tone(c, 0, 0.1, gulp);
  const double grains[] = {0.0, 0.045, 0.085, 0.13};
  const float gains[] = {1.0f, 0.8f, 0.6f, 0.35f};
  for (int i = 0; i < 4; ++i)
    add_noise(c, at(grains[i]), 0.05, Envelope{0.001, 0.012, 0.0, 0.02}, 1400.0, 4500.0, gains[i],
              noise);
  saturate(c, 2.0f);
  clip_normalize(c, 0.8f);
  return c;
}

Clip make_strike() {
  // The rival's bite: a low snarling saw with a hard snap, harsher than a meal.
  Clip c = clip_of_seconds(0.45);
  Noise noise{0x1b873593u};
  add_noise(c, 0, 0.06, Envelope{0.0005, 0.015, 0.0, 0.02}, 800.0, 6000.0, 1.0f, noise);
  Tone growl = plain_tone(Shape::Saw, 220.0, Envelope{0.004, 0.15, 0.3, 0.12}, 0.6f);
  growl.freq_end = 55.0;
  growl.vibrato_semitones = 1.5;
  growl.vibrato_hz = 28.0;
  growl.lowpass_hz = 1800.0;
  add_tone(c, 0, 0.45, growl);
  add_noise(c, at(0.09), 0.05, Envelope{0.0005, 0.015, 0.0, 0.02}, 600.0, 4000.0, 0.7f, noise);
  saturate(c, 2.5f);
  clip_normalize(c, 0.8f);
  return c;
}

Clip make_fault() {
  // A two-beat penalty buzzer of detuned low squares.
  Clip c = clip_of_seconds(0.52);
  const Envelope buzz{0.004, 0.0, 1.0, 0.02};
  for (int i = 0; i < 2; ++i) {
    long t0 = at(0.27 * i);
    Tone a = plain_tone(Shape::Square, 98.0, buzz, 0.4f);
    a.lowpass_hz = 3000.0;
    add_tone(c, t0, 0.22, a);
    a.freq_start = a.freq_end = 104.0;
    a.shape = Shape::Saw;
    add_tone(c, t0, 0.22, a);
  }
  clip_normalize(c, 0.7f);
  return c;
}
