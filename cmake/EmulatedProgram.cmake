# A cross-built program cannot be started directly on the build machine. The
# program itself goes to target/ and a launcher script of its name takes its
# place, so tests that start "${CMAKE_BINARY_DIR}/playroom" run it under the
# emulator, with its arguments and signals passed through.
function(playroom_emulated_program target)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/target)
  # The program finds its assets beside itself, as an installed one does.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/target)
  file(CREATE_LINK ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/target/assets SYMBOLIC)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${target}
       CONTENT "#!/bin/sh\nexec '${emulator}' '$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
