#include "program_state.h"

namespace {

ALLEGRO_SAMPLE **const sampleHandles[programSampleCount] = {
    &gunshotSample, &rattleSample,  &rivalRattleSample, &biteSample,
    &failureSample, &levelupSample, &okaySample,        &themeSample,
    &strikeSample,  &faultSample,   &soundtrackSample,
};

ALLEGRO_SAMPLE_INSTANCE **const instanceHandles[programInstanceCount] = {&themeInstance,
                                                                         &soundtrackInstance};

} // namespace

ProgramStateGuard::ProgramStateGuard() : flags(headingFlags), spawnEnabled(rivalSpawnEnabled) {
  for (int k = 0; k < programSampleCount; ++k) {
    samples[k] = *sampleHandles[k];
  }
  for (int k = 0; k < programInstanceCount; ++k) {
    instances[k] = *instanceHandles[k];
  }
}

ProgramStateGuard::~ProgramStateGuard() {
  headingFlags = flags;
  rivalSpawnEnabled = spawnEnabled;
  for (int k = 0; k < programSampleCount; ++k) {
    *sampleHandles[k] = samples[k];
  }
  for (int k = 0; k < programInstanceCount; ++k) {
    *instanceHandles[k] = instances[k];
  }
}
