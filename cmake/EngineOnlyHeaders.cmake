# Only the engine libraries that link SDL or Box2D include their headers.
#
# Linking them privately keeps their include folders away from everything
# else, but /usr/include still makes <SDL2/SDL.h> and <box2d/box2d.h>
# reachable from anywhere. So everything else compiles with folders of
# stand-ins searched first: one for every header of those libraries, under
# each name it can be included by, and each stops the build naming itself.
# The compiler's "In file included from" lines then show the way in, also
# when it is an engine header that let SDL or Box2D through. Code above the
# engine also meets a stand-in for every private engine header
# (cmake/EngineLibraries.cmake writes those).

set(PLAYROOM_SDL_STAND_INS ${CMAKE_BINARY_DIR}/engine-only-headers/sdl)
set(PLAYROOM_BOX2D_STAND_INS ${CMAKE_BINARY_DIR}/engine-only-headers/box2d)
file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/engine-only-headers)

find_path(PLAYROOM_SDL_HEADERS SDL.h HINTS ${SDL2_INCLUDE_DIRS} PATH_SUFFIXES SDL2 REQUIRED)
get_target_property(PLAYROOM_BOX2D_INCLUDES box2d::box2d INTERFACE_INCLUDE_DIRECTORIES)
find_path(PLAYROOM_BOX2D_HEADERS box2d/box2d.h HINTS ${PLAYROOM_BOX2D_INCLUDES} REQUIRED)

function(playroom_stand_in folder name library)
  file(CONFIGURE OUTPUT ${folder}/${name} @ONLY CONTENT
"#error \"<${name}> is ${library}: only the engine libraries that link it include it; use the engine's interfaces\"
")
endfunction()

file(GLOB sdlHeaders RELATIVE ${PLAYROOM_SDL_HEADERS} ${PLAYROOM_SDL_HEADERS}/*.h)
foreach(h ${sdlHeaders})
  playroom_stand_in(${PLAYROOM_SDL_STAND_INS} ${h} SDL)        # #include <SDL.h>, as the engine does with SDL's flags
  playroom_stand_in(${PLAYROOM_SDL_STAND_INS} SDL2/${h} SDL)   # #include <SDL2/SDL.h>, reachable from /usr/include
endforeach()
file(GLOB box2dHeaders RELATIVE ${PLAYROOM_BOX2D_HEADERS} ${PLAYROOM_BOX2D_HEADERS}/box2d/*.h)
foreach(h ${box2dHeaders})
  playroom_stand_in(${PLAYROOM_BOX2D_STAND_INS} ${h} Box2D)
endforeach()

# Compiles `target` as code above the engine layer.
function(playroom_above_engine target)
  target_include_directories(${target} BEFORE PRIVATE
    ${PLAYROOM_SDL_STAND_INS} ${PLAYROOM_BOX2D_STAND_INS} ${PLAYROOM_PRIVATE_STAND_INS})
endfunction()
