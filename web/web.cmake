# The program as a web page: index.html, its script, its WebAssembly and its packed files (the
# content folder, lightened by pack_content.py, and the CJK font cut down to the glyphs the game
# shows), with the page's own script, manifest, icons and service worker, all in <build>/site.

# The CJK font the desktop finds, cut down with fonttools' subsetter. Every character the game can
# show is written in its content or its code.
execute_process(
  COMMAND fc-match -f "%{file}" "WenQuanYi Micro Hei"
  OUTPUT_VARIABLE LAVA_WEB_FULL_FONT OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT LAVA_WEB_FULL_FONT MATCHES "wqy-microhei\\.ttc$")
  message(FATAL_ERROR "The CJK font of fonts-wqy-microhei was not found; run scripts/setup.sh")
endif()
file(GLOB_RECURSE LAVA_WEB_TEXT_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/*.json ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
set(LAVA_WEB_TEXT_LIST ${CMAKE_BINARY_DIR}/web/text-sources.txt)
string(REPLACE ";" "\n" LAVA_WEB_TEXT_LINES "${LAVA_WEB_TEXT_SOURCES}")
file(WRITE ${LAVA_WEB_TEXT_LIST} "${LAVA_WEB_TEXT_LINES}\n")
set(LAVA_WEB_FONT ${CMAKE_BINARY_DIR}/web/wqy-microhei.ttc)
add_custom_command(
  OUTPUT ${LAVA_WEB_FONT}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/subset_font.py ${LAVA_WEB_FULL_FONT}
          ${LAVA_WEB_TEXT_LIST} ${LAVA_WEB_FONT}
  DEPENDS ${LAVA_WEB_TEXT_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/subset_font.py
  COMMENT "Cutting the CJK font down to the game's glyphs")
add_custom_target(lava_web_font DEPENDS ${LAVA_WEB_FONT})

file(GLOB_RECURSE LAVA_WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set(LAVA_WEB_PACKED_CONTENT ${CMAKE_BINARY_DIR}/web/content)
set(LAVA_WEB_PACKED_STAMP ${CMAKE_BINARY_DIR}/web/content.stamp)
add_custom_command(
  OUTPUT ${LAVA_WEB_PACKED_STAMP}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/pack_content.py ${PROJECT_SOURCE_DIR}/content
          ${LAVA_WEB_PACKED_CONTENT} ${LAVA_WEB_PACKED_STAMP}
  DEPENDS ${LAVA_WEB_CONTENT} ${CMAKE_CURRENT_LIST_DIR}/pack_content.py
  COMMENT "Copying the content for the page: sounds as Ogg Vorbis, pictures recompressed")
add_custom_target(lava_web_content DEPENDS ${LAVA_WEB_PACKED_STAMP})

add_dependencies(lava-leap lava_web_font lava_web_content)
set(LAVA_WEB_PAGE_FILES shell.html link.rsp page_library.js)
list(TRANSFORM LAVA_WEB_PAGE_FILES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set_target_properties(lava-leap PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
  LINK_DEPENDS "${LAVA_WEB_PAGE_FILES};${LAVA_WEB_FONT};${LAVA_WEB_PACKED_STAMP}")
target_link_options(lava-leap PRIVATE
  # SDL 2.26 needs these two library functions of emscripten 3.1.6, or the canvas stays black.
  # Flags with a `$` live in a response file: CMake and Ninja would mangle them here.
  "@${CMAKE_CURRENT_LIST_DIR}/link.rsp"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # Debian's HTML minifier crashes from -O1 on.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/page_library.js"
  # Laid out as an install lays them out, the page's program folder being / (SDL_GetBasePath):
  # the game finds both as it does on a desktop.
  "SHELL:--preload-file ${LAVA_WEB_PACKED_CONTENT}@/${CMAKE_INSTALL_DATADIR}/lava-leap"
  "SHELL:--preload-file ${LAVA_WEB_FONT}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")

# The page as an app (see pack_site.mjs), finished whenever the program or the page's files change.
set(LAVA_WEB_APP_FILES app.js sw.js manifest.webmanifest pack_site.mjs)
list(TRANSFORM LAVA_WEB_APP_FILES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
file(GLOB_RECURSE LAVA_WEB_ICONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/desktop/icons/*.png)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site/sw.js
  COMMAND node ${CMAKE_CURRENT_LIST_DIR}/pack_site.mjs ${CMAKE_CURRENT_LIST_DIR}
          ${PROJECT_SOURCE_DIR}/desktop/icons ${CMAKE_BINARY_DIR}/site
  DEPENDS lava-leap ${LAVA_WEB_APP_FILES} ${LAVA_WEB_ICONS}
  COMMENT "Making the page an installable app with precompressed files")
add_custom_target(lava_web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/sw.js)
