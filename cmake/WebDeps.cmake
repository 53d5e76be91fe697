# The browser build's libraries (tools/web/deps.sh builds them into
# PLAYROOM_WEB_DEPS), under the names the native build takes from pkg-config
# and CMake, each linked by the full path of its .a: a bare -lSDL2_mixer
# would become one of emscripten's own ports.
set(PLAYROOM_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Where tools/web/deps.sh built the browser's libraries")
set(d ${PLAYROOM_WEB_DEPS})
if(NOT EXISTS ${d}/lib/libSDL2.a)
  message(FATAL_ERROR "No browser libraries in ${d}: run tools/web/deps.sh ${d} first (make web does)")
endif()

function(playroom_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;USES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM L_LIBS PREPEND ${d}/lib/)
  list(TRANSFORM L_INCLUDES PREPEND ${d}/)
  target_include_directories(${name} INTERFACE ${L_INCLUDES})
  target_link_libraries(${name} INTERFACE ${L_LIBS} ${L_USES})
endfunction()

playroom_web_library(playroom_web_zlib LIBS libz.a INCLUDES include)
add_library(ZLIB::ZLIB ALIAS playroom_web_zlib)
playroom_web_library(PkgConfig::SDL2_CORE LIBS libSDL2.a INCLUDES include include/SDL2)
playroom_web_library(PkgConfig::LIBWEBP LIBS libwebp.a INCLUDES include)
playroom_web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a libvorbisfile.a libvorbis.a libogg.a
  INCLUDES include/SDL2 USES PkgConfig::SDL2_CORE)
playroom_web_library(PkgConfig::SDL2_IMAGE LIBS libSDL2_image.a libpng16.a
  INCLUDES include/SDL2 USES PkgConfig::SDL2_CORE playroom_web_zlib)
playroom_web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a libfreetype.a
  INCLUDES include/SDL2 USES PkgConfig::SDL2_CORE playroom_web_zlib)
playroom_web_library(PkgConfig::SDL2 USES PkgConfig::SDL2_CORE PkgConfig::SDL2_MIXER PkgConfig::SDL2_IMAGE
  PkgConfig::SDL2_TTF PkgConfig::LIBWEBP)
playroom_web_library(box2d::box2d LIBS libbox2d.a INCLUDES include)
playroom_web_library(nlohmann_json::nlohmann_json INCLUDES include)
# No threads: work beside the frame runs in the frame's spare time (Workers.h).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# C++ exceptions carry the engine's missing-reference rule and the loaders' errors.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the engine-only header stand-ins are made from (EngineOnlyHeaders.cmake).
set(PLAYROOM_SDL_HEADERS ${d}/include/SDL2 CACHE PATH "SDL's headers" FORCE)
set(PLAYROOM_BOX2D_HEADERS ${d}/include CACHE PATH "Box2D's headers" FORCE)
