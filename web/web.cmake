# The game built for the browser with Emscripten, included from the top-level
# CMakeLists.txt instead of the desktop build. scripts/web.sh sets it up:
# Allegro and its libraries come as static libraries found through
# PKG_CONFIG_LIBDIR, and the assets are the ones the desktop build generated
# (its generators run on the build machine, not in the browser).
#
#   RIVALSNAKE_WEB_ASSETS  folder of the generated assets, packed into the
#                          .data file and mounted at the working directory
#   RIVALSNAKE_WEB_ICONS   folder of the desktop build's icons, of which the
#                          192 and 512 pixel ones go into the web app manifest
#
# The site to serve is written to site/ in the build folder (web/site.cmake).

if(NOT RIVALSNAKE_WEB_ASSETS OR NOT EXISTS ${RIVALSNAKE_WEB_ASSETS}/intro.jpg)
  message(FATAL_ERROR "RIVALSNAKE_WEB_ASSETS must name a folder of generated assets")
endif()
if(NOT RIVALSNAKE_WEB_ICONS OR NOT EXISTS ${RIVALSNAKE_WEB_ICONS}/rivalsnake-512.png)
  message(FATAL_ERROR "RIVALSNAKE_WEB_ICONS must name a folder of the desktop build's icons")
endif()
find_program(RIVALSNAKE_GZIP gzip REQUIRED)
find_program(RIVALSNAKE_BROTLI brotli REQUIRED)
find_program(RIVALSNAKE_ZOPFLIPNG zopflipng REQUIRED)
find_program(RIVALSNAKE_UGLIFYJS uglifyjs REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(ALLEGRO REQUIRED
  allegro-static-5 allegro_primitives-static-5 allegro_font-static-5 allegro_ttf-static-5
  allegro_image-static-5 allegro_audio-static-5 allegro_acodec-static-5)

file(GLOB_RECURSE RIVALSNAKE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_executable(rivalsnake ${RIVALSNAKE_SOURCES})
# What --version prints, as on the desktop.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/game/options.cpp PROPERTIES
  COMPILE_DEFINITIONS RIVALSNAKE_VERSION="${PROJECT_VERSION}")
target_include_directories(rivalsnake PRIVATE ${CMAKE_SOURCE_DIR}/src ${ALLEGRO_STATIC_INCLUDE_DIRS})
target_link_directories(rivalsnake PRIVATE ${ALLEGRO_STATIC_LIBRARY_DIRS})
target_link_libraries(rivalsnake PRIVATE ${ALLEGRO_STATIC_LIBRARIES})
set_target_properties(rivalsnake PROPERTIES SUFFIX ".js")
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# Size before speed: the .wasm file is most of the page's download, and a
# frame of the game costs microseconds either way. The link runs wasm-opt.
target_compile_options(rivalsnake PRIVATE -Oz)
target_link_options(rivalsnake PRIVATE
  -Oz
  # al_wait_for_event, al_rest and the flips block; Asyncify turns their
  # waits into returns to the browser's event loop. Only the functions on a
  # path of direct calls to a wait are rewritten for it (our Allegro patch
  # makes those calls direct): the code through function pointers stays as
  # it is, a quarter of the module smaller. A wait reached only through a
  # function pointer would need its function named in ASYNCIFY_ADD.
  -sASYNCIFY
  -sASYNCIFY_IGNORE_INDIRECT=1
  -sASYNCIFY_STACK_SIZE=65536
  # This Emscripten runs wasm-opt's size passes before Asyncify's rewrite
  # only: once more after it.
  -sBINARYEN_EXTRA_PASSES=-Oz
  # Allegro's GLES 2 drawing uses client-side vertex arrays.
  -sFULL_ES2=1
  -sALLOW_MEMORY_GROWTH=1
  # The small allocator: the game allocates little, and seldom.
  -sMALLOC=emmalloc
  # Ending main ends the program: the page then says so.
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  # Every browser that runs the module decodes text with TextDecoder: the
  # loader script needs no decoder of its own.
  -sTEXTDECODER=2
  # SDL's audio code calls these from JavaScript (read from a file: CMake's
  # link rules would double the dollar signs).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[ENV]"
  # The title picture is decoded by the browser as the data is unpacked
  # (src/platform/browser_picture.cpp).
  --use-preload-plugins
  --pre-js ${CMAKE_SOURCE_DIR}/web/picture.js
  --post-js ${CMAKE_SOURCE_DIR}/web/exit.js)
# The assets go into the .data file one by one in sorted order (the packer
# would take a folder in the file system's order). A changed asset packs the
# .data file again; other libraries link it again.
file(GLOB RIVALSNAKE_WEB_ASSET_FILES CONFIGURE_DEPENDS ${RIVALSNAKE_WEB_ASSETS}/*)
list(SORT RIVALSNAKE_WEB_ASSET_FILES)
foreach(asset IN LISTS RIVALSNAKE_WEB_ASSET_FILES)
  get_filename_component(name ${asset} NAME)
  target_link_options(rivalsnake PRIVATE "SHELL:--preload-file ${asset}@/${name}")
endforeach()
# The packer marks the .data file with a random identifier; one made from the
# .data file's own bytes keeps two builds of the same sources the same. Then
# the loader script is compressed and its local names shortened (uglifyjs:
# a first visit loads it whole); the names the page, its tests and the
# module read are properties, which it leaves as they are.
add_custom_command(TARGET rivalsnake POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DJS=${CMAKE_BINARY_DIR}/rivalsnake.js
          -DDATA=${CMAKE_BINARY_DIR}/rivalsnake.data -P ${CMAKE_SOURCE_DIR}/web/package_uuid.cmake
  COMMAND ${RIVALSNAKE_UGLIFYJS} ${CMAKE_BINARY_DIR}/rivalsnake.js --compress --mangle
          --output ${CMAKE_BINARY_DIR}/rivalsnake.min.js
  COMMAND ${CMAKE_COMMAND} -E rename ${CMAKE_BINARY_DIR}/rivalsnake.min.js ${CMAKE_BINARY_DIR}/rivalsnake.js
  VERBATIM)
set(RIVALSNAKE_WEB_LIBRARY_FILES)
foreach(dir ${ALLEGRO_STATIC_LIBRARY_DIRS})
  file(GLOB libs ${dir}/*.a)
  list(APPEND RIVALSNAKE_WEB_LIBRARY_FILES ${libs})
endforeach()
set_property(TARGET rivalsnake APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/exit.js ${CMAKE_SOURCE_DIR}/web/picture.js ${RIVALSNAKE_WEB_ASSET_FILES} ${RIVALSNAKE_WEB_LIBRARY_FILES})
# The site: the page with the sizes and hashed names of the files just
# linked, the manifest, the icons, the service worker and their compressed
# copies, laid out again whenever one of them changes.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR} -DWEB=${CMAKE_SOURCE_DIR}/web
          -DICONS=${RIVALSNAKE_WEB_ICONS} -DGZIP=${RIVALSNAKE_GZIP} -DBROTLI=${RIVALSNAKE_BROTLI}
          -DZOPFLIPNG=${RIVALSNAKE_ZOPFLIPNG} -P ${CMAKE_SOURCE_DIR}/web/site.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS rivalsnake ${CMAKE_SOURCE_DIR}/web/site.cmake ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/service_worker.js
          ${RIVALSNAKE_WEB_ICONS}/rivalsnake-192.png ${RIVALSNAKE_WEB_ICONS}/rivalsnake-512.png
  VERBATIM)
add_custom_target(rivalsnake-site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
