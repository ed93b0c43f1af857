# A dish has one drawing; its pictures for each level and for its box are put together from that.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
pexa_content(dishes
    INPUTS ${CONTENT}/dishes/*.svg ${CONTENT}/art/Atlas/NoDish/*.svg ${CONTENT}/tables/food.json ${TOOLS}/make_dishes.py
    COMMAND Python3::Interpreter ${TOOLS}/make_dishes.py ${RSVG_CONVERT} ${CONTENT} ${ASSETS}/Atlas)
