# Writes the page with the sizes of the game's files, which its loader counts
# its progress against and checks what arrives by.
#   cmake -DPAGE=<web/index.html> -DFOLDER=<linked game> -P web/page.cmake
set(sizes "")
foreach(name rivalsnake.js rivalsnake.wasm rivalsnake.data)
  file(SIZE ${FOLDER}/${name} size)
  string(APPEND sizes "\"${name}\": ${size}, ")
endforeach()
string(REGEX REPLACE ", $" "" sizes "${sizes}")
file(READ ${PAGE} page)
string(REPLACE "@RIVALSNAKE_FILE_SIZES@" "{ ${sizes} }" page "${page}")
file(WRITE ${FOLDER}/index.html "${page}")
