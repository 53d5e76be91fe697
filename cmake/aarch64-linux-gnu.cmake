# Cross-building for 64-bit ARM Linux on a Debian machine with the arm64
# architecture added to dpkg: the arm64 libraries sit beside the native ones
# in /usr/lib/aarch64-linux-gnu, headers are shared in /usr/include.
#
# Programs built for the target (the tests, CTest's test discovery) run
# under qemu-user. No -L: the arm64 loader and C library are installed in
# their multiarch places, and pointing qemu at another prefix would pair the
# loader with a C library of another build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# pkg-config reads only the target's .pc files (and the architecture-free ones).
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
