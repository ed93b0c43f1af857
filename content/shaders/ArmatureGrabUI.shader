# Rigged figures blended over widgets. The program itself is built into the renderer.
