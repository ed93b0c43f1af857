# The soft shadows of widgets. The program itself is built into the renderer.
