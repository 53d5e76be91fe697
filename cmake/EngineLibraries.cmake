# The engine layer: one static library a folder of src/platform, each naming
# the libraries it uses. That list is the whitelist of its includes: a folder's
# sources include its own headers and those of the libraries it names, and a
# test (cmake/CheckIncludeRules.cmake) fails on any other. The compiler keeps
# the rule too: each library compiles with a folder of stand-ins searched
# first, one for every engine header outside what it uses (directly or
# through what those use), for every private header of another library
# (platform/X/detail/), and for SDL and Box2D unless it may include them; each
# stand-in stops the build naming itself.
#
#   playroom_engine_library(FOLDER [USES folder...] [LINKS target...] [SDL] [BOX2D])
#
# SDL and BOX2D: the library may include those headers (LINKS says which of
# their libraries it links, privately). The library's target is
# playroom_FOLDER; the composition root's is playroom_engine.

set(PLAYROOM_INCLUDE_RULES ${CMAKE_BINARY_DIR}/include-rules)
set(PLAYROOM_PRIVATE_STAND_INS ${CMAKE_BINARY_DIR}/engine-private-headers)

function(playroom_engine_library folder)
  cmake_parse_arguments(L "SDL;BOX2D" "" "USES;LINKS" ${ARGN})
  set(t playroom_${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/${folder}/detail/*.cpp)
  add_library(${t} STATIC ${sources})
  target_include_directories(${t} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${t} PUBLIC -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${t} PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
  foreach(u ${L_USES})
    target_link_libraries(${t} PUBLIC playroom_${u})
  endforeach()
  if(L_LINKS)
    target_link_libraries(${t} PRIVATE ${L_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PLAYROOM_ENGINE_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY PLAYROOM_USES_${folder} ${L_USES})
  set_property(GLOBAL PROPERTY PLAYROOM_SDL_${folder} ${L_SDL})
  set_property(GLOBAL PROPERTY PLAYROOM_BOX2D_${folder} ${L_BOX2D})
endfunction()

# The folders `folder` reaches: those it uses, and theirs.
function(playroom_reach folder out)
  set(reach "")
  set(todo ${folder})
  while(todo)
    list(POP_FRONT todo f)
    get_property(uses GLOBAL PROPERTY PLAYROOM_USES_${f})
    foreach(u ${uses})
      if(NOT u IN_LIST reach)
        list(APPEND reach ${u})
        list(APPEND todo ${u})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# A successful build never includes a stand-in, so writing them all afresh
# at each configure rebuilds nothing.
function(playroom_stand_in_file path text)
  file(WRITE ${path} "${text}")
endfunction()

# Writes every library's stand-ins and the rules file the include check reads;
# called once every library is declared.
function(playroom_engine_include_rules)
  file(REMOVE_RECURSE ${PLAYROOM_INCLUDE_RULES} ${PLAYROOM_PRIVATE_STAND_INS})
  get_property(folders GLOBAL PROPERTY PLAYROOM_ENGINE_FOLDERS)
  set(rules "# folder: the folders it uses (generated from cmake/EngineLibraries.cmake)\n")
  foreach(f ${folders})
    get_property(uses GLOBAL PROPERTY PLAYROOM_USES_${f})
    string(REPLACE ";" " " shown "${uses}")
    string(APPEND rules "${f}: ${shown}\n")
    playroom_reach(${f} reach)
    set(dir ${PLAYROOM_INCLUDE_RULES}/${f})
    foreach(other ${folders})
      if(other STREQUAL f)
        continue()
      endif()
      set(root ${CMAKE_SOURCE_DIR}/src/platform/${other})
      if(other IN_LIST reach)
        file(GLOB headers RELATIVE ${root} ${root}/detail/*.h)
        set(why "a private header of the ${other} library")
      else()
        file(GLOB headers RELATIVE ${root} ${root}/*.h ${root}/detail/*.h)
        set(why "the ${other} library, which the ${f} library does not use (cmake/EngineLibraries.cmake)")
      endif()
      foreach(h ${headers})
        playroom_stand_in_file(${dir}/platform/${other}/${h}
          "#error \"<platform/${other}/${h}> is ${why}\"\n")
      endforeach()
    endforeach()
    playroom_compile_as(playroom_${f} ${f})
  endforeach()
  playroom_stand_in_file(${CMAKE_BINARY_DIR}/engine-libraries.txt "${rules}")
  # Code above the engine may include every library's public headers.
  foreach(f ${folders})
    set(root ${CMAKE_SOURCE_DIR}/src/platform/${f})
    file(GLOB headers RELATIVE ${root} ${root}/detail/*.h)
    foreach(h ${headers})
      playroom_stand_in_file(${PLAYROOM_PRIVATE_STAND_INS}/platform/${f}/${h}
        "#error \"<platform/${f}/${h}> is a private header of the ${f} library: use its public headers\"\n")
    endforeach()
  endforeach()
endfunction()

# Compiles `target` under the include rules of the library of `folder` (its
# own library, or a fixture that proves the rules).
function(playroom_compile_as target folder)
  target_include_directories(${target} BEFORE PRIVATE ${PLAYROOM_INCLUDE_RULES}/${folder})
  get_property(sdl GLOBAL PROPERTY PLAYROOM_SDL_${folder})
  get_property(box2d GLOBAL PROPERTY PLAYROOM_BOX2D_${folder})
  if(NOT sdl)
    target_include_directories(${target} BEFORE PRIVATE ${PLAYROOM_SDL_STAND_INS})
  endif()
  if(NOT box2d)
    target_include_directories(${target} BEFORE PRIVATE ${PLAYROOM_BOX2D_STAND_INS})
  endif()
endfunction()
