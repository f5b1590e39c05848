# Gives the .data file's identifier in rivalsnake.js a value made from the
# .data file's bytes: Emscripten's packer draws a random one each time, which
# only its optional browser cache of the data uses.
#   cmake -DJS=rivalsnake.js -DDATA=rivalsnake.data -P package_uuid.cmake
file(SHA256 ${DATA} data_hash)
string(UUID uuid NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME ${data_hash} TYPE SHA1)
file(READ ${JS} js)
# (with or without the key's quotes, as a minifier may write it)
string(REGEX REPLACE "(\"?package_uuid\"?):\"[0-9a-f-]+\"" "\\1:\"${uuid}\"" fixed "${js}")
if(fixed STREQUAL js)
  message(FATAL_ERROR "package_uuid.cmake: no package_uuid in ${JS}")
endif()
file(WRITE ${JS} "${fixed}")
