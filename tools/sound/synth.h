// Small synthesis kit for the game's sounds: oscillators, envelopes, noise,
// filters and a circular mixing buffer. Everything is mono at sampleRate.
#pragma once

#include <cstdint>
#include <vector>

constexpr int sampleRate = 22050;

// A clip of mono samples in [-1, 1]. Music clips are mixed circularly so
// that whatever rings past the end lands at the start of the loop.
struct Clip {
  std::vector<float> samples;
};

Clip clipOfSeconds(double seconds);
int secondsToSamples(double seconds);

// Adds v at index i, wrapping around the clip's end.
void clipAdd(Clip &clip, long i, float v);

// Scales the clip so its largest magnitude is peak.
void clipNormalize(Clip &clip, float peak);

// The RMS of the clip's loudest 50 ms (of the whole clip if shorter).
double loudest50ms(const Clip &clip);

// Scales the clip so that, played at playedGain, its loudest 50 ms have an
// RMS of level (full scale 1), as far as its peak may go up to ceiling.
void clipMaster(Clip &clip, double level, float playedGain, float ceiling);

// xorshift32: a fixed seed gives the same noise on every build.
struct Noise {
  uint32_t state;
};
float noiseNext(Noise &n);

enum class Shape { Square, Pulse25, Pulse12, Triangle, Saw, Sine };

// One oscillator sample at phase (in cycles, [0, 1)) with phase step dt.
// Square, pulse and saw are band-limited with polyBLEP to keep the highs clean
// at this low sample rate.
float osc(Shape shape, double phase, double dt);

// Attack-decay-sustain-release envelope that fits inside the note: the
// release ends exactly at the note's end, so a note never outlasts its slot
// and always starts and stops at zero.
struct Envelope {
  double attack;  // seconds from 0 to 1
  double decay;   // time constant towards sustain, seconds
  double sustain; // level after decay
  double release; // seconds of fade at the end of the note
};
float envelopeAt(const Envelope &env, double t, double length);

// One-pole filters for shaping noise and taming square waves.
struct OnePole {
  float a;
  float z;
};
OnePole onePole(double cutoffHz);
float lowpass(OnePole &f, float x);
float highpass(OnePole &f, float x);

double midiToHz(int note);
