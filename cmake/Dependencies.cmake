# The libraries of packages.txt, as targets.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(Java 17 REQUIRED COMPONENTS Development)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo fontconfig)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(SPEEX REQUIRED IMPORTED_TARGET speex speexdsp)
find_library(LITEHTML litehtml REQUIRED)

file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac)
cmake_path(GET javac PARENT_PATH jdkBin)
cmake_path(GET jdkBin PARENT_PATH ZAVOLO_JDK)
add_library(jni_headers INTERFACE IMPORTED)
target_include_directories(jni_headers INTERFACE ${ZAVOLO_JDK}/include ${ZAVOLO_JDK}/include/linux)
