# Compiler, linker and cache settings shared by every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# Programs find their assets beside themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# -Wrestrict misfires inside std::string in g++ 12. No contraction: results must not depend on the processor.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -ffp-contract=off)
# Sources are named from the project's root, in messages and in debugging information, wherever it was checked out, so
# that a build whose objects come from another checkout's cache names its own files.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

option(PEXA_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(PEXA_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers})
    add_link_options(${sanitizers})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These let checkouts in different folders share one cache, precompiled headers included. In the depend mode the
    # compiler is handed the sources' absolute paths, which -ffile-prefix-map takes off everywhere but in the sanitizers'
    # records of where each check is. So the sanitized build goes without it: ccache then hands the compiler paths
    # relative to the build folder, the same in every checkout, and a miss is preprocessed first, which a precompiled
    # header needs -fpch-preprocess for.
    set(depend_mode CCACHE_DEPEND=1)
    if(PEXA_SANITIZE)
        set(depend_mode CCACHE_NODEPEND=1)
        add_compile_options(-fpch-preprocess)
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${depend_mode}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
