# The time that every archive member and embedded date of a release carries,
# so that two builds of one commit give the same bytes: SOURCE_DATE_EPOCH
# when the caller sets it, otherwise the last commit's time, otherwise (a
# source tree without its history) noon UTC of the release date.
#
#   rivalsnake_source_date_epoch(<out> <source dir> <release date YYYY-MM-DD>)
function(rivalsnake_source_date_epoch out source_dir release_date)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  else()
    execute_process(
      COMMAND git -C "${source_dir}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET
      RESULT_VARIABLE failed)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
      execute_process(
        COMMAND date -u -d "${release_date} 12:00:00" +%s
        OUTPUT_VARIABLE epoch
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not \"${epoch}\"")
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
