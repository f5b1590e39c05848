# Lays out the web site of a linked game in FOLDER/site: every file but
# index.html named with the start of its content's SHA-256, so that a server
# can let browsers keep it for ever and a new build never meets an old file in
# a cache, and beside every file its gzip and brotli copies for servers that
# send those as they are.
#   cmake -DFOLDER=<linked game> -DWEB=<web/> -DICONS=<icon folder>
#         -DGZIP=<gzip> -DBROTLI=<brotli> -DZOPFLIPNG=<zopflipng> -P web/site.cmake
set(site ${FOLDER}/site)
file(REMOVE_RECURSE ${site})
file(MAKE_DIRECTORY ${site})

# hashed_name(OUT NAME EXT HASH): NAME.<first 12 digits of HASH>EXT.
function(hashed_name out name ext hash)
  string(SUBSTRING ${hash} 0 12 short)
  set(${out} ${name}.${short}${ext} PARENT_SCOPE)
endfunction()

# copy_hashed(OUT FILE NAME EXT): FILE copied into the site under its hashed
# name, given back in OUT.
function(copy_hashed out file name ext)
  file(SHA256 ${file} hash)
  hashed_name(hashed ${name} ${ext} ${hash})
  file(COPY_FILE ${file} ${site}/${hashed})
  set(${out} ${hashed} PARENT_SCOPE)
endfunction()

# write_hashed(OUT TEXT NAME EXT): TEXT written into the site under its
# hashed name.
function(write_hashed out text name ext)
  string(SHA256 hash "${text}")
  hashed_name(hashed ${name} ${ext} ${hash})
  file(WRITE ${site}/${hashed} "${text}")
  set(${out} ${hashed} PARENT_SCOPE)
endfunction()

# The game's three files, in the order the page loads them, with their sizes,
# which the page counts its progress against and checks what arrives by.
set(sizes "")
set(cached "")
foreach(ext .js .wasm .data)
  copy_hashed(name ${FOLDER}/rivalsnake${ext} rivalsnake ${ext})
  file(SIZE ${site}/${name} size)
  string(APPEND sizes "\"${name}\": ${size}, ")
  string(APPEND cached "\"${name}\", ")
endforeach()
string(REGEX REPLACE ", $" "" sizes "${sizes}")

# The icons and the web app manifest that names them. A first visit loads
# both (the service worker keeps them), so they are packed again as tightly as
# zopflipng can: the same pixels in well under half the bytes.
file(READ ${WEB}/manifest.webmanifest manifest)
foreach(size 192 512)
  set(packed ${FOLDER}/rivalsnake-${size}.packed.png)
  execute_process(COMMAND ${ZOPFLIPNG} -y -m ${ICONS}/rivalsnake-${size}.png ${packed}
                  OUTPUT_QUIET RESULT_VARIABLE packed_status)
  if(NOT packed_status EQUAL 0)
    message(FATAL_ERROR "site.cmake: cannot pack ${ICONS}/rivalsnake-${size}.png")
  endif()
  copy_hashed(icon_${size} ${packed} rivalsnake-${size} .png)
  string(REPLACE "@ICON_${size}@" "${icon_${size}}" manifest "${manifest}")
  string(APPEND cached "\"${icon_${size}}\", ")
endforeach()
write_hashed(manifest_name "${manifest}" rivalsnake .webmanifest)
string(APPEND cached "\"${manifest_name}\"")

file(READ ${WEB}/index.html page)
string(REPLACE "@RIVALSNAKE_FILE_SIZES@" "{ ${sizes} }" page "${page}")
string(REPLACE "@RIVALSNAKE_MANIFEST@" "${manifest_name}" page "${page}")
string(REPLACE "@RIVALSNAKE_ICON@" "${icon_192}" page "${page}")
# The icon shown while the game loads is in the page itself, so that it is
# there at the first paint, before any other file has come.
execute_process(COMMAND base64 -w 0 ${site}/${icon_192} OUTPUT_VARIABLE splash
                RESULT_VARIABLE splash_status)
if(NOT splash_status EQUAL 0)
  message(FATAL_ERROR "site.cmake: cannot read ${site}/${icon_192}")
endif()
string(REPLACE "@RIVALSNAKE_SPLASH@" "data:image/png;base64,${splash}" page "${page}")

# The service worker keeps this build's files under a name made from the page
# (which names all the others but the worker itself): any change to any file
# is a new build to it.
string(SHA256 build "${page}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${WEB}/service_worker.js worker)
string(REPLACE "@RIVALSNAKE_BUILD@" "${build}" worker "${worker}")
string(REPLACE "@RIVALSNAKE_FILES@" "${cached}" worker "${worker}")
write_hashed(worker_name "${worker}" service-worker .js)
string(REPLACE "@RIVALSNAKE_WORKER@" "${worker_name}" page "${page}")
file(WRITE ${site}/index.html "${page}")

# gzip without a name or a time in it, brotli at its best; both give the same
# bytes for the same file every time.
file(GLOB files ${site}/*)
foreach(file IN LISTS files)
  execute_process(COMMAND ${GZIP} -9 -n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE gz)
  execute_process(COMMAND ${BROTLI} -q 11 -c ${file} OUTPUT_FILE ${file}.br RESULT_VARIABLE br)
  if(NOT gz EQUAL 0 OR NOT br EQUAL 0)
    message(FATAL_ERROR "site.cmake: cannot compress ${file}")
  endif()
endforeach()
