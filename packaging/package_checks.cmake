# Read by cpack before it packs: a build with the sanitizers needs their
# runtime and slows the game down, so it is never shipped.
if(CPACK_RIVALSNAKE_SANITIZE)
  message(FATAL_ERROR
    "This build has RIVALSNAKE_SANITIZE=ON. Package a separate build configured with "
    "-DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_TESTS=OFF instead.")
endif()

# Every member of the package carries the same time, whenever it is packed:
# cpack takes it from SOURCE_DATE_EPOCH.
include(${CPACK_RIVALSNAKE_PACKAGING_DIR}/source_date.cmake)
rivalsnake_source_date_epoch(epoch ${CPACK_RIVALSNAKE_SOURCE_DIR} ${CPACK_RIVALSNAKE_RELEASE_DATE})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
