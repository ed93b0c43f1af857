# pexa-layout previews layouts. It also builds every component once, so that a mistake in one fails the game's build.
pexa_program(pexa-layout SOURCES tools/LayoutPreview.cpp USES runtime assets)

file(GLOB layouts CONFIGURE_DEPENDS ${CONTENT}/ui/*.xml)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/stamps/layout_check
    COMMAND pexa-layout --check
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/stamps/layout_check
    DEPENDS pexa-layout ${layouts}
    COMMENT "Checking layouts"
    VERBATIM)
add_custom_target(layout_check ALL DEPENDS ${PROJECT_BINARY_DIR}/stamps/layout_check)
add_dependencies(pexa layout_check)
