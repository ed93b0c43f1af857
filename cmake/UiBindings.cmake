# The library ui_bindings: a typed class for each component of content/ui. A malformed layout fails here.
block()
    set(generated ${PROJECT_BINARY_DIR}/layers/ui_bindings)
    set(stamp ${PROJECT_BINARY_DIR}/stamps/ui_bindings)
    file(GLOB layouts CONFIGURE_DEPENDS ${CONTENT}/ui/*.xml)

    set(files ${layouts})
    list(FILTER files EXCLUDE REGEX "/theme\\.xml$")
    list(TRANSFORM files REPLACE "^.*/(.*)\\.xml$" "\\1.h")
    list(APPEND files Binders.h Catalogue.h Bindings.cpp)
    list(TRANSFORM files PREPEND ${generated}/ui_bindings/)

    # As by-products, the files that the generator leaves untouched recompile nothing.
    add_custom_command(OUTPUT ${stamp}
        BYPRODUCTS ${files}
        COMMAND Python3::Interpreter ${TOOLS}/ui_bindings.py ${CONTENT}/ui ${generated}/ui_bindings
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${TOOLS}/ui_bindings.py ${layouts}
        COMMENT "Making ui_bindings"
        VERBATIM)

    add_library(ui_bindings STATIC ${stamp} ${files})
    target_include_directories(ui_bindings PUBLIC ${generated})
    target_link_libraries(ui_bindings PUBLIC runtime)
    target_precompile_headers(ui_bindings REUSE_FROM precompiled)
endblock()
