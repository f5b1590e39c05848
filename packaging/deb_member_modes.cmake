# Run by cpack once the package is written: the same member modes under any
# umask (see deb_member_modes.py).
find_program(python3 python3 REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  execute_process(
    COMMAND ${python3} ${CMAKE_CURRENT_LIST_DIR}/deb_member_modes.py ${deb}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
