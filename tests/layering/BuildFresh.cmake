# Builds a fixture's object library from scratch: a rule that changed since
# its last build (the stand-ins are written at each configure, and make sees
# no change of the fixture's own sources) is met again.
#   cmake -DBUILD_DIR=... -DTARGET=... -DOBJECTS="a.o;b.o" -P BuildFresh.cmake
file(REMOVE ${OBJECTS})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET} did not build")
endif()
