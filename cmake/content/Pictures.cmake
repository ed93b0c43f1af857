# content/art/<path>.svg becomes the picture resource <path>. One rule each, so an edit redraws one picture.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${CONTENT}/art ${CONTENT}/art/*.svg)

set(pictures)
foreach(drawing IN LISTS drawings)
    cmake_path(REPLACE_EXTENSION drawing LAST_ONLY png OUTPUT_VARIABLE picture)
    add_custom_command(OUTPUT ${ASSETS}/${picture}
        COMMAND ${RSVG_CONVERT} ${CONTENT}/art/${drawing} --output ${ASSETS}/${picture}
        DEPENDS ${CONTENT}/art/${drawing}
        COMMENT "Drawing ${picture}"
        VERBATIM)
    list(APPEND pictures ${ASSETS}/${picture})
endforeach()

add_custom_target(pictures_content DEPENDS ${pictures})
add_dependencies(assets pictures_content)
