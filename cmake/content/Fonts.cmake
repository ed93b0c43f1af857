# Free fonts from the system's packages, under the names that the game asks for.
function(pexa_font name file)
    find_file(PEXA_FONT_${name} ${file} PATHS /usr/share/fonts /usr/local/share/fonts
        PATH_SUFFIXES truetype/quicksand truetype/droid TTF REQUIRED)
    pexa_content(font_${name} INPUTS ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMAND ${CMAKE_COMMAND} -E copy ${PEXA_FONT_${name}} ${ASSETS}/DynamicFont/${name}.ttf)
endfunction()

pexa_font(GADUGIB Quicksand-Bold.ttf)
pexa_font(Fallback DroidSansFallbackFull.ttf)
