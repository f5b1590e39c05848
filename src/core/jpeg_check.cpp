#include "core/jpeg_check.h"

#if defined(RIVALSNAKE_JPEG_CHECK)
// jpeglib.h needs FILE and size_t declared first.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// The message codes, for telling the corrupt-data warnings apart.
#include <jerror.h>
#endif

namespace {

// The markers at both ends, as any JPEG has them.
bool jpegHasBothEnds(const unsigned char *data, long size) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
    return false;
  }
  for (long i = size - 2; i >= 2 && i >= size - 64; --i) {
    if (data[i] == 0xFF && data[i + 1] == 0xD9) {
      return true;
    }
  }
  return false;
}

#if defined(RIVALSNAKE_JPEG_CHECK)

// libjpeg's error manager, with what a decode needs to report back.
struct Judge {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
  bool corrupt;
};

// An error ends the decode at once: back to the setjmp below.
void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<Judge *>(info->err)->escape, 1); }

// Warnings say the data is broken but the decode goes on; only those about
// the data count (not an unknown JFIF revision, say). Nothing is printed.
void onMessage(j_common_ptr info, int level) {
  if (level >= 0) {
    return;
  }
  switch (info->err->msg_code) {
  case JWRN_ARITH_BAD_CODE:
  case JWRN_BOGUS_PROGRESSION:
  case JWRN_EXTRANEOUS_DATA:
  case JWRN_HIT_MARKER:
  case JWRN_HUFF_BAD_CODE:
  case JWRN_JPEG_EOF:
  case JWRN_MUST_RESYNC:
  case JWRN_NOT_SEQUENTIAL:
    reinterpret_cast<Judge *>(info->err)->corrupt = true;
    break;
  default:
    break;
  }
}

void onOutput(j_common_ptr) {}

// Reads every scan's coefficients, which runs the whole entropy decoder (where
// damage shows) and leaves out the transforms that make pixels. Only C data
// lives in this frame, so the long jump skips no destructor.
bool jpegDecodesClean(const unsigned char *data, long size) {
  jpeg_decompress_struct info;
  Judge judge;
  info.err = jpeg_std_error(&judge.manager);
  judge.manager.error_exit = onError;
  judge.manager.emit_message = onMessage;
  judge.manager.output_message = onOutput;
  judge.corrupt = false;
  if (setjmp(judge.escape) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  jpeg_read_coefficients(&info);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return !judge.corrupt;
}

#endif

} // namespace

bool jpegLooksWhole(const unsigned char *data, long size) {
#if defined(RIVALSNAKE_JPEG_CHECK)
  return jpegHasBothEnds(data, size) && jpegDecodesClean(data, size);
#else
  return jpegHasBothEnds(data, size);
#endif
}
