#include "instruments.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Tone plain_tone(Shape shape, double hz, Envelope env, float gain) {
  Tone t;
  t.shape = shape;
  t.freq_start = hz;
  t.freq_end = hz;
  t.vibrato_semitones = 0.0;
  t.vibrato_hz = 0.0;
  t.vibrato_delay = 0.0;
  t.env = env;
  t.gain = gain;
  t.lowpass_hz = 0.0;
  return t;
}

void add_tone(Clip &clip, long start, double length, const Tone &tone) {
  int n = seconds_to_samples(length);
  double phase = 0.0;
  double ratio = tone.freq_end / tone.freq_start;
  OnePole lp = one_pole(tone.lowpass_hz > 0.0 ? tone.lowpass_hz : 1.0);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double hz = tone.freq_start * std::pow(ratio, t / length);
    if (tone.vibrato_semitones > 0.0 && t > tone.vibrato_delay) {
      // Fade the vibrato in over a tenth of a second so it does not jerk.
      double depth = tone.vibrato_semitones * std::fmin(1.0, (t - tone.vibrato_delay) / 0.1);
      hz *= std::pow(2.0, depth * std::sin(2.0 * kPi * tone.vibrato_hz * t) / 12.0);
    }
    double dt = hz / kRate;
    float v = osc(tone.shape, phase, dt);
    if (tone.lowpass_hz > 0.0)
      v = lowpass(lp, v);
    clip_add(clip, start + i, v * envelope_at(tone.env, t, length) * tone.gain);
    phase += dt;
    phase -= std::floor(phase);
  }
}

void add_noise(Clip &clip, long start, double length, const Envelope &env, double low_hz,
               double high_hz, float gain, Noise &noise) {
  int n = seconds_to_samples(length);
  OnePole hp = one_pole(low_hz > 0.0 ? low_hz : 1.0);
  OnePole lp1 = one_pole(high_hz > 0.0 ? high_hz : 1.0);
  OnePole lp2 = lp1;
  for (int i = 0; i < n; ++i) {
    float v = noise_next(noise);
    if (low_hz > 0.0)
      v = highpass(hp, v);
    if (high_hz > 0.0)
      v = lowpass(lp2, lowpass(lp1, v));
    double t = static_cast<double>(i) / kRate;
    clip_add(clip, start + i, v * envelope_at(env, t, length) * gain);
  }
}

void add_kick(Clip &clip, long start, float gain) {
  // A sine falling from 150 Hz to 45 Hz: the thump of a drum machine kick.
  Tone t = plain_tone(Shape::Sine, 150.0, Envelope{0.002, 0.09, 0.0, 0.03}, gain);
  t.freq_end = 45.0;
  add_tone(clip, start, 0.22, t);
}

void add_snare(Clip &clip, long start, float gain, Noise &noise) {
  add_tone(clip, start, 0.09,
           plain_tone(Shape::Triangle, 190.0, Envelope{0.001, 0.03, 0.0, 0.02}, gain * 0.6f));
  add_noise(clip, start, 0.16, Envelope{0.001, 0.045, 0.0, 0.04}, 900.0, 7000.0, gain, noise);
}

void add_hat(Clip &clip, long start, float gain, Noise &noise) {
  add_noise(clip, start, 0.05, Envelope{0.0005, 0.012, 0.0, 0.015}, 6000.0, 0.0, gain, noise);
}
