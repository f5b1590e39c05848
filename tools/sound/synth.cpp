/*
 * Provides the sample-level arithmetic for building sounds: oscillators, envelopes, noise and
 * filters compute single values, while the clip functions mix and scale whole buffers. Oscillators
 * and envelopes keep no state, so the caller advances phase and time. Noise and filters carry
 * theirs in a struct passed by reference, so their output depends on call order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Smooths the step of a naive waveform around its discontinuity.
double polyBlep(double t, double dt) {
  // Just after the wrap this runs from -1 up to 0, and just before it from 0 up to 1. Added to a
  // rising step from -1 to 1, it makes both sides meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The rising edge at phase 0 gets the correction added, the falling edge at duty gets it
// subtracted. Centring makes narrow pulses lopsided: a duty of 0.25 swings between 1.5 and -0.5,
// beyond full scale.
double pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  v += polyBlep(phase, dt);
  double shifted = phase - duty;
  if (shifted < 0.0)
    shifted += 1.0;
  v -= polyBlep(shifted, dt);
  // Remove the DC offset of narrow pulses so they sit around zero.
  return v - (2.0 * duty - 1.0);
}

} // namespace

Clip clipOfSeconds(double seconds) {
  Clip c;
  c.samples.assign(static_cast<size_t>(secondsToSamples(seconds)), 0.0f);
  return c;
}

int secondsToSamples(double seconds) { return static_cast<int>(std::lround(seconds * sampleRate)); }

void clipAdd(Clip &clip, long i, float v) {
  long n = static_cast<long>(clip.samples.size());
  if (n == 0)
    return;
  // The remainder keeps the sign of i: with n = 100, -130 gives -30, then 70.
  i %= n;
  if (i < 0)
    i += n;
  clip.samples[static_cast<size_t>(i)] += v;
}

void clipNormalize(Clip &clip, float peak) {
  float top = 0.0f;
  for (float s : clip.samples)
    top = std::max(top, std::fabs(s));
  if (top <= 0.0f)
    return;
  float k = peak / top;
  for (float &s : clip.samples)
    s *= k;
}

double loudest50ms(const Clip &clip) {
  const size_t n = clip.samples.size();
  const size_t window = std::min(n, static_cast<size_t>(secondsToSamples(0.05)));
  if (window == 0)
    return 0.0;
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    // Dropping the sample that leaves the window keeps a running sum, so the scan takes one pass.
    if (i >= window)
      sum -= static_cast<double>(clip.samples[i - window]) * clip.samples[i - window];
    if (i + 1 >= window)
      best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

void clipMaster(Clip &clip, double level, float playedGain, float ceiling) {
  const double rms = loudest50ms(clip);
  float top = 0.0f;
  for (float s : clip.samples)
    top = std::max(top, std::fabs(s));
  if (rms <= 0.0 || top <= 0.0f)
    return;
  // The smaller factor wins. For level 0.25, rms 0.1 and playedGain 0.5 the loudness asks for 5,
  // but a peak of 0.3 under a ceiling of 0.94 allows about 3.13. playedGain must be above zero.
  const double k = std::min(level / (rms * playedGain), ceiling / static_cast<double>(top));
  for (float &s : clip.samples)
    s = static_cast<float>(s * k);
}

float noiseNext(Noise &n) {
  // The state must start nonzero, since zero maps to itself and would give a constant -1.
  uint32_t x = n.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  n.state = x;
  return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

float osc(Shape shape, double phase, double dt) {
  switch (shape) {
  case Shape::Square:
    return static_cast<float>(pulse(phase, dt, 0.5));
  case Shape::Pulse25:
    return static_cast<float>(pulse(phase, dt, 0.25));
  case Shape::Pulse12:
    return static_cast<float>(pulse(phase, dt, 0.125));
  case Shape::Triangle:
    return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
  case Shape::Saw:
    // The saw drops at the wrap, so the correction is subtracted.
    return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, dt));
  case Shape::Sine:
    return static_cast<float>(std::sin(2.0 * pi * phase));
  }
  return 0.0f;
}

float envelopeAt(const Envelope &env, double t, double length) {
  if (t < 0.0 || t >= length)
    return 0.0f;
  double v;
  if (t < env.attack) {
    v = t / env.attack;
  } else {
    double td = t - env.attack;
    v = env.decay > 0.0 ? env.sustain + (1.0 - env.sustain) * std::exp(-td / env.decay)
                        : env.sustain;
  }
  double left = length - t;
  // Multiplying instead of switching stage lets a short note fade even while still in its attack.
  if (left < env.release)
    v *= left / env.release;
  return static_cast<float>(v);
}

OnePole onePole(double cutoffHz) {
  OnePole f;
  f.a = static_cast<float>(1.0 - std::exp(-2.0 * pi * cutoffHz / sampleRate));
  f.z = 0.0f;
  return f;
}

float lowpass(OnePole &f, float x) {
  f.z += f.a * (x - f.z);
  return f.z;
}

// This advances the same state as lowpass, so each signal needs its own OnePole.
float highpass(OnePole &f, float x) { return x - lowpass(f, x); }

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
