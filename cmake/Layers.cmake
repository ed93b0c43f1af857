# How libraries and programs are declared.

# One precompiled header of standard and third-party headers serves the whole project.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <set> <span> <string> <unordered_map> <unordered_set> <variant> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json_fwd.hpp>)

# pexa_layer(NAME FOLDERS folder... [USES target...] [HIDES target...])
# A library of every source below the given folders of src/. Its include path holds links to those folders
# alone, so an include that points up the stack does not compile. HIDES are libraries its users do not see.
function(pexa_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES;HIDES")
    set(includes ${PROJECT_BINARY_DIR}/layers/${name})
    add_library(${name} STATIC ${PROJECT_BINARY_DIR}/empty.cpp)
    foreach(folder IN LISTS layer_FOLDERS)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
        list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
        target_sources(${name} PRIVATE ${sources})
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${includes}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${includes}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${layer_USES} PRIVATE ${layer_HIDES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# pexa_program(NAME SOURCES file... USES target...)
function(pexa_program name)
    cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;USES")
    add_executable(${name} ${program_SOURCES})
    if(assets IN_LIST program_USES)
        list(REMOVE_ITEM program_USES assets)
        add_dependencies(${name} assets)
    endif()
    target_link_libraries(${name} PRIVATE ${program_USES})
endfunction()
