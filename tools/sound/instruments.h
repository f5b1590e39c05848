// Instruments built on the synthesis kit: pitched tones with glide and
// vibrato, filtered noise bursts and a small drum kit.
#pragma once

#include "synth.h"

struct Tone {
  Shape shape;
  double freq_start;        // Hz
  double freq_end;          // Hz; glides exponentially from freq_start
  double vibrato_semitones; // depth, 0 for none
  double vibrato_hz;
  double vibrato_delay; // seconds before the vibrato sets in
  Envelope env;
  float gain;
  double lowpass_hz; // 0 leaves the tone unfiltered
};

Tone plain_tone(Shape shape, double hz, Envelope env, float gain);

// Mixes a tone of length seconds into the clip from sample start.
void add_tone(Clip &clip, long start, double length, const Tone &tone);

// Band of noise between low_hz and high_hz (0 for no bound).
void add_noise(Clip &clip, long start, double length, const Envelope &env, double low_hz,
               double high_hz, float gain, Noise &noise);

void add_kick(Clip &clip, long start, float gain);
void add_snare(Clip &clip, long start, float gain, Noise &noise);
void add_hat(Clip &clip, long start, float gain, Noise &noise);
