pexa_copy_content(Preset Preset)
