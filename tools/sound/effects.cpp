#include "effects.h"

#include "instruments.h"

#include <cmath>

namespace {

long at(double seconds) { return secondsToSamples(seconds); }

// Soft saturation that adds grit to the bites without hard clipping.
void saturate(Clip &clip, float drive) {
  for (float &s : clip.samples)
    s = std::tanh(s * drive);
}

} // namespace

Clip makeGunshot() {
  // A laser "pew": a fast falling square, a noise crack and a low thump.
  Clip c = clipOfSeconds(0.28);
  Noise noise{0x9e3779b9u};
  Tone pew = plainTone(Shape::Pulse25, 1500.0, Envelope{0.001, 0.07, 0.0, 0.04}, 0.45f);
  pew.freqEnd = 180.0;
  pew.lowpassHz = 5000.0;
  addTone(c, 0, 0.2, pew);
  addNoise(c, 0, 0.12, Envelope{0.0005, 0.025, 0.0, 0.05}, 1200.0, 8000.0, 0.9f, noise);
  Tone thump = plainTone(Shape::Sine, 160.0, Envelope{0.001, 0.05, 0.0, 0.05}, 0.6f);
  thump.freqEnd = 50.0;
  addTone(c, 0, 0.28, thump);
  clipNormalize(c, 0.8f);
  return c;
}

Clip makeRattle() {
  // Plays on every step, so it is a quiet 60 ms triple tick, like scales
  // brushing on sand, with no tone to grow tiresome.
  Clip c = clipOfSeconds(0.06);
  Noise noise{0x2545f491u};
  const double ticks[] = {0.0, 0.017, 0.034};
  const float gains[] = {1.0f, 0.55f, 0.3f};
  for (int i = 0; i < 3; ++i)
    addNoise(c, at(ticks[i]), 0.022, Envelope{0.0005, 0.004, 0.0, 0.008}, 2500.0, 9000.0, gains[i],
             noise);
  clipNormalize(c, 0.3f);
  return c;
}

Clip makeLevelup() {
  // A rising major arpeggio that lands on a bright held chord.
  Clip c = clipOfSeconds(1.05);
  const int run[] = {72, 76, 79, 84, 88};
  const Envelope blip{0.003, 0.08, 0.5, 0.02};
  for (int i = 0; i < 5; ++i) {
    double t0 = 0.07 * i;
    addTone(c, at(t0), 0.09, plainTone(Shape::Pulse25, midiToHz(run[i]), blip, 0.35f));
    addTone(c, at(t0), 0.09, plainTone(Shape::Triangle, midiToHz(run[i] - 12), blip, 0.3f));
  }
  const int chord[] = {84, 88, 91, 96};
  const Envelope hold{0.01, 0.3, 0.45, 0.35};
  for (int note : chord) {
    Tone t = plainTone(Shape::Pulse25, midiToHz(note), hold, 0.18f);
    t.vibratoSemitones = 0.15;
    t.vibratoHz = 6.0;
    t.vibratoDelay = 0.15;
    t.lowpassHz = 6000.0;
    addTone(c, at(0.35), 0.7, t);
  }
  addTone(c, at(0.35), 0.7, plainTone(Shape::Triangle, midiToHz(60), hold, 0.4f));
  clipNormalize(c, 0.75f);
  return c;
}

Clip makeFailure() {
  // Two short falling steps and a long sagging slide: the life is gone.
  Clip c = clipOfSeconds(1.1);
  const Envelope step{0.005, 0.2, 0.7, 0.03};
  Tone a = plainTone(Shape::Square, midiToHz(67), step, 0.3f);
  a.lowpassHz = 2500.0;
  addTone(c, 0, 0.18, a);
  a.freqStart = a.freqEnd = midiToHz(66);
  addTone(c, at(0.2), 0.18, a);
  Tone slide = plainTone(Shape::Square, midiToHz(65), Envelope{0.005, 0.5, 0.5, 0.25}, 0.3f);
  slide.freqEnd = midiToHz(45);
  slide.vibratoSemitones = 0.4;
  slide.vibratoHz = 5.5;
  slide.vibratoDelay = 0.05;
  slide.lowpassHz = 2000.0;
  addTone(c, at(0.4), 0.7, slide);
  Tone under = slide;
  under.shape = Shape::Triangle;
  under.freqStart /= 2.0;
  under.freqEnd /= 2.0;
  under.gain = 0.35f;
  addTone(c, at(0.4), 0.7, under);
  clipNormalize(c, 0.75f);
  return c;
}

Clip makeOkay() {
  // Two quick rising blips, a perfect fourth apart.
  Clip c = clipOfSeconds(0.17);
  const Envelope blip{0.002, 0.05, 0.4, 0.02};
  addTone(c, 0, 0.06, plainTone(Shape::Square, midiToHz(81), blip, 0.3f));
  addTone(c, at(0.065), 0.1, plainTone(Shape::Square, midiToHz(86), blip, 0.3f));
  clipNormalize(c, 0.55f);
  return c;
}

Clip makeBite() {
  // A chomp: a short low gulp under a few crunchy noise grains.
  Clip c = clipOfSeconds(0.24);
  Noise noise{0x6c8e9cf5u};
  Tone gulp = plainTone(Shape::Triangle, 330.0, Envelope{0.002, 0.04, 0.0, 0.03}, 0.7f);
  gulp.freqEnd = 110.0;
  addTone(c, 0, 0.1, gulp);
  const double grains[] = {0.0, 0.045, 0.085, 0.13};
  const float gains[] = {1.0f, 0.8f, 0.6f, 0.35f};
  for (int i = 0; i < 4; ++i)
    addNoise(c, at(grains[i]), 0.05, Envelope{0.001, 0.012, 0.0, 0.02}, 1400.0, 4500.0, gains[i],
             noise);
  saturate(c, 2.0f);
  clipNormalize(c, 0.8f);
  return c;
}

Clip makeStrike() {
  // The rival's bite: a low snarling saw with a hard snap, harsher than a meal.
  Clip c = clipOfSeconds(0.45);
  Noise noise{0x1b873593u};
  addNoise(c, 0, 0.06, Envelope{0.0005, 0.015, 0.0, 0.02}, 800.0, 6000.0, 1.0f, noise);
  Tone growl = plainTone(Shape::Saw, 220.0, Envelope{0.004, 0.15, 0.3, 0.12}, 0.6f);
  growl.freqEnd = 55.0;
  growl.vibratoSemitones = 1.5;
  growl.vibratoHz = 28.0;
  growl.lowpassHz = 1800.0;
  addTone(c, 0, 0.45, growl);
  addNoise(c, at(0.09), 0.05, Envelope{0.0005, 0.015, 0.0, 0.02}, 600.0, 4000.0, 0.7f, noise);
  saturate(c, 2.5f);
  clipNormalize(c, 0.8f);
  return c;
}

Clip makeFault() {
  // A two-beat penalty buzzer of detuned low squares.
  Clip c = clipOfSeconds(0.52);
  const Envelope buzz{0.004, 0.0, 1.0, 0.02};
  for (int i = 0; i < 2; ++i) {
    long t0 = at(0.27 * i);
    Tone a = plainTone(Shape::Square, 98.0, buzz, 0.4f);
    a.lowpassHz = 3000.0;
    addTone(c, t0, 0.22, a);
    a.freqStart = a.freqEnd = 104.0;
    a.shape = Shape::Saw;
    addTone(c, t0, 0.22, a);
  }
  clipNormalize(c, 0.7f);
  return c;
}
