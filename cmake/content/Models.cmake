pexa_content(models
    INPUTS ${CONTENT}/models/*.py ${CONTENT}/effects/*.effect ${TOOLS}/modelkit/*.py ${TOOLS}/make_models.py
    COMMAND ${Python3_EXECUTABLE} ${TOOLS}/make_models.py ${ASSETS})
