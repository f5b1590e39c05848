/*
 * Builds tones and noise bursts sample by sample and adds them to the caller's clip. A tone passes
 * from oscillator through an optional low-pass to envelope and gain; a burst takes noise through
 * optional filters to the same last steps. The drums are presets over these two paths. Filter and
 * phase state lasts for one call, while the Noise generator belongs to the caller and is shared
 * between bursts.
 */
#include "instruments.h"

#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
}

Tone plainTone(Shape shape, double hz, Envelope env, float gain) {
  Tone t;
  t.shape = shape;
  t.freqStart = hz;
  t.freqEnd = hz;
  t.vibratoSemitones = 0.0;
  t.vibratoHz = 0.0;
  t.vibratoDelay = 0.0;
  t.env = env;
  t.gain = gain;
  t.lowpassHz = 0.0;
  return t;
}

void addTone(Clip &clip, long start, double length, const Tone &tone) {
  int n = secondsToSamples(length);
  double phase = 0.0;
  // freqStart must not be zero. Equal times give equal pitch intervals: halfway through, the
  // kick's glide from 150 to 45 Hz is at 150 * sqrt(0.3), about 82 Hz, not 97.5.
  double ratio = tone.freqEnd / tone.freqStart;
  OnePole lp = onePole(tone.lowpassHz > 0.0 ? tone.lowpassHz : 1.0);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double hz = tone.freqStart * std::pow(ratio, t / length);
    if (tone.vibratoSemitones > 0.0 && t > tone.vibratoDelay) {
      // Fade the vibrato in over a tenth of a second so it does not jerk.
      double depth = tone.vibratoSemitones * std::fmin(1.0, (t - tone.vibratoDelay) / 0.1);
      hz *= std::pow(2.0, depth * std::sin(2.0 * pi * tone.vibratoHz * t) / 12.0);
    }
    double dt = hz / sampleRate;
    float v = osc(tone.shape, phase, dt);
    if (tone.lowpassHz > 0.0)
      v = lowpass(lp, v);
    clipAdd(clip, start + i, v * envelopeAt(tone.env, t, length) * tone.gain);
    // Summing per-sample steps keeps the wave continuous while hz changes; dropping whole cycles
    // keeps phase below 1.
    phase += dt;
    phase -= std::floor(phase);
  }
}

void addNoise(Clip &clip, long start, double length, const Envelope &env, double lowHz,
              double highHz, float gain, Noise &noise) {
  int n = secondsToSamples(length);
  OnePole hp = onePole(lowHz > 0.0 ? lowHz : 1.0);
  OnePole lp1 = onePole(highHz > 0.0 ? highHz : 1.0);
  // A second stage with its own state makes the upper cut steeper than one would.
  OnePole lp2 = lp1;
  for (int i = 0; i < n; ++i) {
    float v = noiseNext(noise);
    if (lowHz > 0.0)
      v = highpass(hp, v);
    if (highHz > 0.0)
      v = lowpass(lp2, lowpass(lp1, v));
    double t = static_cast<double>(i) / sampleRate;
    clipAdd(clip, start + i, v * envelopeAt(env, t, length) * gain);
  }
}

void addKick(Clip &clip, long start, float gain) {
  // A sine falling from 150 Hz to 45 Hz: the thump of a drum machine kick.
  Tone t = plainTone(Shape::Sine, 150.0, Envelope{0.002, 0.09, 0.0, 0.03}, gain);
  t.freqEnd = 45.0;
  addTone(clip, start, 0.22, t);
}

void addSnare(Clip &clip, long start, float gain, Noise &noise) {
  addTone(clip, start, 0.09,
          plainTone(Shape::Triangle, 190.0, Envelope{0.001, 0.03, 0.0, 0.02}, gain * 0.6f));
  addNoise(clip, start, 0.16, Envelope{0.001, 0.045, 0.0, 0.04}, 900.0, 7000.0, gain, noise);
}

// The zero upper bound skips both low-pass stages.
void addHat(Clip &clip, long start, float gain, Noise &noise) {
  addNoise(clip, start, 0.05, Envelope{0.0005, 0.012, 0.0, 0.015}, 6000.0, 0.0, gain, noise);
}
