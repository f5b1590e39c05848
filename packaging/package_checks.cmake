# Read by cpack before it packs: a build with the sanitizers needs their
# runtime and slows the game down, so it is never shipped.
if(CPACK_RIVALSNAKE_SANITIZE)
  message(FATAL_ERROR
    "This build has RIVALSNAKE_SANITIZE=ON. Package a separate build configured with "
    "-DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_TESTS=OFF instead.")
endif()
