# A native Release build takes Debian's hardening flags from dpkg-buildflags
# (fortified functions, stack protector, full RELRO with bind-now; PIE is the
# compiler's default), as a Debian package of the game would be built. The
# optimisation stays the Release build's own, so -O2 and -g are left out.
if(CMAKE_BUILD_TYPE STREQUAL Release AND NOT CMAKE_CROSSCOMPILING AND NOT RIVALSNAKE_SANITIZE)
  find_program(RIVALSNAKE_DPKG_BUILDFLAGS dpkg-buildflags)
  if(RIVALSNAKE_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS CFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "DEB_${kind}_MAINT_STRIP=-O2 -g" ${RIVALSNAKE_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      set(RIVALSNAKE_DEB_${kind} ${flags})
    endforeach()
    add_compile_options(${RIVALSNAKE_DEB_CPPFLAGS}
      "$<$<COMPILE_LANGUAGE:CXX>:${RIVALSNAKE_DEB_CXXFLAGS}>"
      "$<$<COMPILE_LANGUAGE:C>:${RIVALSNAKE_DEB_CFLAGS}>")
    add_link_options(${RIVALSNAKE_DEB_LDFLAGS})
  else()
    message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  endif()
endif()
