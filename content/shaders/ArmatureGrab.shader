# Rigged figures blended over the world. The program itself is built into the renderer.
