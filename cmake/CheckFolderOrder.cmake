# Checks that the engine's folders include each other one way only:
#   ui      includes neither render nor input (it is what they draw and hit-test)
#   render  does not include input
#   ads     includes neither render nor input (they draw its cards and hand it the pointer)
# Run as a script: cmake -DSOURCE_DIR=<folder holding platform/> -P CheckFolderOrder.cmake
# It lists every include that breaks the order and fails when there is one.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src folder> -P CheckFolderOrder.cmake")
endif()

get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)

# folder | the folders it must not include
set(rules "ui|render,input" "render|input" "ads|render,input")

set(faults "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE "," ";" forbidden "${forbidden}")
  file(GLOB_RECURSE files ${SOURCE_DIR}/platform/${folder}/*.h ${SOURCE_DIR}/platform/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/")
    foreach(line ${includes})
      foreach(other ${forbidden})
        if(line MATCHES "platform/${other}/")
          file(RELATIVE_PATH shown ${SOURCE_DIR} ${f})
          string(STRIP "${line}" line)
          string(APPEND faults "\n  ${shown}: ${line}  (${folder} must not include ${other})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "engine folders included the wrong way:${faults}")
endif()
message(STATUS "engine folders include each other one way only")
