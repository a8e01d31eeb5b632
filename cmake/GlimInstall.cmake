# cmake --install BUILD --prefix DIR: the programs in DIR/bin, the art in
# DIR/share/glimmerhold/art, a desktop entry and an icon where freedesktop desktops look. The
# game finds its art from its own location, so the installed tree may be moved anywhere.
include(GNUInstallDirs)

set(GLIM_ART_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/glimmerhold/art)
# The art as seen from the installed program.
file(RELATIVE_PATH glim_art_from_bin /${CMAKE_INSTALL_BINDIR} /${GLIM_ART_INSTALL_DIR})
target_compile_definitions(glim_app PRIVATE GLIM_INSTALLED_ART="${glim_art_from_bin}")

install(TARGETS glimmerhold glimmer-sim glimmer-timeserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/art/ DESTINATION ${GLIM_ART_INSTALL_DIR} FILES_MATCHING PATTERN "*.svg")
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/glimmerhold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The jackpot symbol is the game's icon.
install(FILES ${PROJECT_SOURCE_DIR}/assets/art/reel/symbol7.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME glimmerhold.svg)
