# Run by cpack once the package's files are staged and stripped: the staged
# tree left as Debian's own packaging helpers leave theirs. The game loses
# the sections that dh_strip takes away (the compiler's version note), and
# every folder is rwxr-xr-x as dh_fixperms makes it, whatever umask the
# install created it under.
set(game "${CPACK_TEMPORARY_DIRECTORY}/usr/libexec/rivalsnake/rivalsnake")
execute_process(
  COMMAND ${CPACK_RIVALSNAKE_STRIP} --remove-section=.comment --remove-section=.note ${game}
  COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(folders "${CPACK_TEMPORARY_DIRECTORY}")
foreach(path IN LISTS staged)
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    list(APPEND folders "${path}")
  endif()
endforeach()
file(CHMOD ${folders} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
