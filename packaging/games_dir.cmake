# Run by cpack once the package's files are staged: Debian keeps the games'
# programs in /usr/games, so in the package the launcher moves there from
# /usr/bin (it finds the game and its data relative to its own folder, which
# is one level below /usr either way). Installs under a prefix keep bin/.
set(staged "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(NOT EXISTS "${staged}/bin/rivalsnake")
  message(FATAL_ERROR "games_dir.cmake: no launcher staged at ${staged}/bin/rivalsnake")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/rivalsnake" "${staged}/games/rivalsnake")
file(GLOB left "${staged}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/bin")
endif()
