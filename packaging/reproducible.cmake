# A release built twice from the same sources, in two folders, gives the same
# bytes: no build folder's path goes into a program. Debian's rebuilders and
# anyone checking a download rely on that. Archive times come from
# RIVALSNAKE_SOURCE_DATE_EPOCH (packaging/source_date.cmake); cpack works
# it out again when it packs.
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
rivalsnake_source_date_epoch(RIVALSNAKE_SOURCE_DATE_EPOCH ${CMAKE_SOURCE_DIR}
  ${RIVALSNAKE_RELEASE_DATE})
if(CMAKE_BUILD_TYPE STREQUAL Release)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()
