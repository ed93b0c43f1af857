pexa_content(sounds INPUTS ${CONTENT}/sounds/*.score ${TOOLS}/make_sounds.py
    COMMAND Python3::Interpreter ${TOOLS}/make_sounds.py ${CONTENT}/sounds ${ASSETS}/Audio)
