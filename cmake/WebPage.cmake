# The browser build's page: playroom.html, .js, .wasm and .data (the assets,
# as the installed tree has them), its icons, manifest and service worker, all
# in ${CMAKE_BINARY_DIR}/page, a folder any static web server can serve.
set(PLAYROOM_PAGE ${CMAKE_BINARY_DIR}/page)
set(web ${CMAKE_SOURCE_DIR}/tools/web)
# Text is drawn with this font at run time; the page carries it at the same path.
set(PLAYROOM_TEXT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

set_target_properties(playroom PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PLAYROOM_PAGE})
target_link_options(playroom PRIVATE
  "SHELL:--shell-file ${web}/shell.html"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
  "SHELL:--exclude-file *.wav"
  "SHELL:--preload-file ${PLAYROOM_TEXT_FONT}@${PLAYROOM_TEXT_FONT}"
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
  # SDL's audio calls these JS functions; named in a file, as a $ would not
  # reach the linker through make.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json")
# Linked again when the page or the assets change.
set_property(TARGET playroom APPEND PROPERTY LINK_DEPENDS ${web}/shell.html
  ${CMAKE_BINARY_DIR}/assets/textures/pictures.json ${CMAKE_BINARY_DIR}/assets/project.json)

# Home-screen icons, drawn by the build from the game's own Play button with
# the packer of the native build (beside its synthesiser, as tools/ takes it).
get_filename_component(host_tools ${PLAYROOM_HOST_SYNTH} DIRECTORY)
set(icons)
foreach(side 192 512)
  add_custom_command(OUTPUT ${PLAYROOM_PAGE}/icon-${side}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PLAYROOM_PAGE}
    COMMAND ${host_tools}/playroom-pack icon ${CMAKE_SOURCE_DIR}/assets/pictures/btn_play.svg ${side}
            ${PLAYROOM_PAGE}/icon-${side}.png
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/btn_play.svg
    COMMENT "Drawing the page's ${side} px icon"
    VERBATIM)
  list(APPEND icons ${PLAYROOM_PAGE}/icon-${side}.png)
endforeach()
add_custom_target(playroom_icons DEPENDS ${icons})
add_dependencies(playroom playroom_icons)

add_custom_command(TARGET playroom POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=${PLAYROOM_PAGE} -DSOURCE=${web} -P ${web}/page.cmake
  COMMENT "Writing the page's manifest and service worker"
  VERBATIM)

# The bare page of the benchmarks (tools/web/bench-web.mjs): bench/skeleton.cpp,
# which uploads the menu's textures and draws one frame, with the same assets.
add_executable(playroom_skeleton EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/skeleton.cpp)
target_link_libraries(playroom_skeleton PRIVATE PkgConfig::SDL2 box2d::box2d nlohmann_json::nlohmann_json ZLIB::ZLIB)
set_target_properties(playroom_skeleton PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-page)
add_dependencies(playroom_skeleton playroom_assets)
target_link_options(playroom_skeleton PRIVATE
  "SHELL:--pre-js ${web}/bench-pre.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
  "SHELL:--exclude-file *.wav"
  -sMINIFY_HTML=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json")
