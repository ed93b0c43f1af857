# The texts of widgets. The program itself is built into the renderer.
