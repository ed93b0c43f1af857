pexa_copy_content(shaders Shader)
