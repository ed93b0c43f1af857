# The test server reads the tables as they are written, and serves them as one document.
pexa_copy_content(tables tables)
# For --tables, with --switch needGuide=on.
pexa_copy_content(guide_tables guide_tables)
