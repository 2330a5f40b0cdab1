# Cross-builds for 32-bit ARM (armhf: ARMv7, hard float) with Debian's cross compiler and the :armhf builds of the
# libraries (tools/packages-armhf.txt). The test programs run under qemu-user, so that ctest checks on this machine
# that the ARM build computes what the x86 one does: there `char` is unsigned and `long` is 32 bits wide.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# GCC 12 for ARM reports -Wrestrict on `"literal" + std::to_string(n)` at -O2, a known false alarm of its string
# inlining; the x86 builds keep the warning, and with it every real overlap. -Wno-psabi quiets its notes that the
# passing of small structs changed in GCC 10.1: everything here is built by the one compiler.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict -Wno-psabi")

# Debian's multiarch layout: the armhf libraries live in /usr/lib/arm-linux-gnueabihf beside the host's, so there is
# no sysroot; headers shared by both architectures stay in /usr/include.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config reads only the armhf .pc files and the architecture-free ones. Set here rather than in the preset, so
# that a configure run started by the build itself sees the same.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# ctest (and anything else that runs a built program) goes through qemu-user. The programs load the ARM dynamic
# linker and libc of Debian's libc6:armhf from the multiarch folders, like every :armhf library they use: with
# `-L /usr/arm-linux-gnueabihf` qemu would take the cross toolchain's loader instead, whose build differs from that
# libc's, and the first new thread crashes. `-L /` pins that choice against a QEMU_LD_PREFIX in the environment.
find_program(MINIGAMES_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MINIGAMES_QEMU_ARM} -L /)
