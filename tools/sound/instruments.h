// Instruments built on the synthesis kit: pitched tones with glide and
// vibrato, filtered noise bursts and a small drum kit.
#pragma once

#include "synth.h"

struct Tone {
  Shape shape;
  double freqStart;        // Hz
  double freqEnd;          // Hz; glides exponentially from freqStart
  double vibratoSemitones; // depth, 0 for none
  double vibratoHz;
  double vibratoDelay; // seconds before the vibrato sets in
  Envelope env;
  float gain;
  double lowpassHz; // 0 leaves the tone unfiltered
};

Tone plainTone(Shape shape, double hz, Envelope env, float gain);

// Mixes a tone of length seconds into the clip from sample start.
void addTone(Clip &clip, long start, double length, const Tone &tone);

// Band of noise between lowHz and highHz (0 for no bound).
void addNoise(Clip &clip, long start, double length, const Envelope &env, double lowHz,
              double highHz, float gain, Noise &noise);

void addKick(Clip &clip, long start, float gain);
void addSnare(Clip &clip, long start, float gain, Noise &noise);
void addHat(Clip &clip, long start, float gain, Noise &noise);
