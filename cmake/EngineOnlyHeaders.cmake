# Only the engine layer (src/platform) may include SDL and Box2D headers.
#
# Linking them privately keeps their include folders away from the code above
# the engine, but /usr/include still makes <SDL2/SDL.h> and <box2d/box2d.h>
# reachable from anywhere. So code above the engine compiles with a folder of
# stand-ins searched first: one for every header of those libraries, under
# each name it can be included by, and each stops the build naming itself.
# The compiler's "In file included from" lines then show the way in, also
# when it is an engine header that let SDL or Box2D through.

set(PLAYROOM_STAND_INS ${CMAKE_BINARY_DIR}/engine-only-headers)

find_path(PLAYROOM_SDL_HEADERS SDL.h HINTS ${SDL2_INCLUDE_DIRS} PATH_SUFFIXES SDL2 REQUIRED)
get_target_property(PLAYROOM_BOX2D_INCLUDES box2d::box2d INTERFACE_INCLUDE_DIRECTORIES)
find_path(PLAYROOM_BOX2D_HEADERS box2d/box2d.h HINTS ${PLAYROOM_BOX2D_INCLUDES} REQUIRED)

function(playroom_stand_in name library)
  file(CONFIGURE OUTPUT ${PLAYROOM_STAND_INS}/${name} @ONLY CONTENT
"#error \"<${name}> is ${library}: only the engine layer (src/platform) includes it; use the engine's interfaces\"
")
endfunction()

file(GLOB sdlHeaders RELATIVE ${PLAYROOM_SDL_HEADERS} ${PLAYROOM_SDL_HEADERS}/*.h)
foreach(h ${sdlHeaders})
  playroom_stand_in(${h} SDL)        # #include <SDL.h>, as the engine does with SDL's flags
  playroom_stand_in(SDL2/${h} SDL)   # #include <SDL2/SDL.h>, reachable from /usr/include
endforeach()
file(GLOB box2dHeaders RELATIVE ${PLAYROOM_BOX2D_HEADERS} ${PLAYROOM_BOX2D_HEADERS}/box2d/*.h)
foreach(h ${box2dHeaders})
  playroom_stand_in(${h} Box2D)
endforeach()

# Compiles `target` as code above the engine layer.
function(playroom_above_engine target)
  target_include_directories(${target} BEFORE PRIVATE ${PLAYROOM_STAND_INS})
endfunction()
