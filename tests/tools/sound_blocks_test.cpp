// The blocks the generator codes the sounds in. The browser's Vorbis decoder
// keeps the tables of the windows of blocks of 512 and 1024 samples only and
// works the longer ones out, a float step off the tables here and there: coded
// in those two, every sound decodes in the browser exactly as here.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "core/sound.h"

namespace {

TEST(SoundBlocks, EverySoundIsCodedInBlocksOf512And1024Samples) {
  for (const SoundFile &sound : soundFiles) {
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(sound.fileName, &vf), 0) << sound.fileName << " (run in the asset folder)";
    vorbis_info *info = ov_info(&vf, -1);
    EXPECT_EQ(vorbis_info_blocksize(info, 0), 512) << sound.fileName;
    EXPECT_EQ(vorbis_info_blocksize(info, 1), 1024) << sound.fileName;
    ov_clear(&vf);
  }
}

} // namespace
