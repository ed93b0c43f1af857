# Layouts are read at run time as they are written. cmake/UiBindings.cmake checks them.
pexa_copy_content(ui UI)
