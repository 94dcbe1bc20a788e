# SFML, OpenGL and SDL serve the sprite benchmark's comparison loops only; the engine never
# links them this way.
if(TARGET bench_sprites)
    pkg_check_modules(SFML_GRAPHICS REQUIRED IMPORTED_TARGET sfml-graphics)
    find_package(OpenGL REQUIRED)
    target_link_libraries(bench_sprites PRIVATE PkgConfig::SFML_GRAPHICS PkgConfig::SDL2 OpenGL::GL)
endif()
