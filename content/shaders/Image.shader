# The pictures and shapes of widgets. The program itself is built into the renderer.
