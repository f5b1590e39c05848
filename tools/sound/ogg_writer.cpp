/*
 * Encodes a mono clip to Ogg Vorbis in a temporary file that takes the final name only once
 * everything has succeeded. Samples go to the Vorbis analyser in small chunks; after each chunk,
 * finished blocks become packets, packets become Ogg pages, and pages go to disk. Write failures
 * travel back as a bool, which stops the feeding loop but still lets the encoder state be
 * released.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <string>

namespace {

bool writePages(FILE *f, ogg_stream_state &os, bool flush) {
  ogg_page page;
  // Pageout yields a page only once enough data has gathered, while flush forces out a partly
  // filled one.
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) !=
            static_cast<size_t>(page.header_len) ||
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) !=
            static_cast<size_t>(page.body_len))
      return false;
  }
  return true;
}

// Runs the encoder over whatever it has been given so far.
bool drain(FILE *f, vorbis_dsp_state &vd, vorbis_block &vb, ogg_stream_state &os) {
  bool ok = true;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    // The packet argument is null because the bitrate calls below hand out the packets instead.
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      ok = writePages(f, os, false) && ok;
    }
  }
  return ok;
}

bool encode(FILE *f, const Clip &clip, float quality, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, sampleRate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ARTIST", "Rival Snake");

  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial keeps the files identical from build to build.
  ogg_stream_init(&os, serial);

  ogg_packet header, headerComm, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComm);
  ogg_stream_packetin(&os, &headerCode);
  // The headers get pages of their own so audio starts on a fresh page.
  bool ok = writePages(f, os, true);

  const size_t chunk = 1024;
  for (size_t pos = 0; pos < clip.samples.size() && ok; pos += chunk) {
    // The last chunk may be short: 2500 samples go in as 1024, 1024 and 452.
    size_t n = clip.samples.size() - pos < chunk ? clip.samples.size() - pos : chunk;
    float **buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
      buf[0][i] = clip.samples[pos + i];
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    ok = drain(f, vd, vb, os);
  }
  // Writing zero samples marks the end of the stream, so the encoder releases its buffered tail in
  // the drain below.
  vorbis_analysis_wrote(&vd, 0);
  ok = drain(f, vd, vb, os) && ok;
  ok = writePages(f, os, true) && ok;

  // Torn down in reverse order of setup, since the block refers to vd and vd to vi.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return ok;
}

} // namespace

bool writeOgg(const char *path, const Clip &clip, float quality, int serial) {
  std::string tmp = std::string(path) + ".part";
  FILE *f = std::fopen(tmp.c_str(), "wb");
  if (!f)
    return false;
  bool ok = encode(f, clip, quality, serial);
  // Closing comes first in the expression so it happens even after a failed encode; it can also
  // reveal a failed write of buffered data.
  ok = std::fclose(f) == 0 && ok;
  if (ok)
    ok = std::rename(tmp.c_str(), path) == 0;
  if (!ok)
    std::remove(tmp.c_str());
  return ok;
}
