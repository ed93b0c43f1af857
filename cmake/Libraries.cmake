# Third-party libraries. tools/packages.txt names the packages that provide them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer glesv2 freetype2 stb tinygltf openssl libcurl liblz4 zlib libzip)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
# Their definitions only repeat the compiler's defaults, and would keep the precompiled header from fitting.
set_target_properties(PkgConfig::PLATFORM PROPERTIES INTERFACE_COMPILE_OPTIONS "")
