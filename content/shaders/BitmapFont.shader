# Glyphs that come as pictures. The program itself is built into the renderer.
