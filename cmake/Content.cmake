# Turns the text sources in content/ into the assets folder beside the programs.
set(CONTENT ${PROJECT_SOURCE_DIR}/content)
set(TOOLS ${PROJECT_SOURCE_DIR}/tools)
set(ASSETS ${PROJECT_BINARY_DIR}/assets)
add_custom_target(assets ALL)

# pexa_content(NAME INPUTS pattern... COMMAND word...)
# Runs the command whenever a file that matches a pattern (searched recursively) changes, comes or goes.
function(pexa_content name)
    cmake_parse_arguments(PARSE_ARGV 1 step "" "" "INPUTS;COMMAND")
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${step_INPUTS})
    set(stamp ${PROJECT_BINARY_DIR}/stamps/${name})
    file(CONFIGURE OUTPUT ${stamp}.inputs CONTENT "${inputs}")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${step_COMMAND}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${inputs} ${stamp}.inputs
        COMMENT "Making ${name}"
        VERBATIM)
    add_custom_target(${name}_content DEPENDS ${stamp})
    add_dependencies(assets ${name}_content)
endfunction()

# A folder of content/ that ships as it is.
function(pexa_copy_content folder destination)
    pexa_content(${folder} INPUTS ${CONTENT}/${folder}/*
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CONTENT}/${folder} ${ASSETS}/${destination})
endfunction()

# Each kind of content declares its step in a file of its own.
file(GLOB steps CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/content/*.cmake)
foreach(step IN LISTS steps)
    include(${step})
endforeach()
