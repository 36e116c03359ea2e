# `cmake --install BUILD --prefix PREFIX`: the program and hy3tool in bin/, their
# data in share/<LUMICA_SHARE_NAME>/ (found from the executable, so a moved
# installation still works), a desktop entry with its icon and AppStream
# metainfo. `cpack -G DEB` in the build folder makes the Debian package.
include(GNUInstallDirs)

install(TARGETS 482 hy3tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(LUMICA_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/${LUMICA_SHARE_NAME})
install(DIRECTORY assets/routes assets/sounds assets/panel assets/web DESTINATION ${LUMICA_SHARE_DIR})
# Sample ticket plug-ins, when the tree has them.
if(EXISTS ${CMAKE_SOURCE_DIR}/assets/tickets)
    install(DIRECTORY assets/tickets DESTINATION ${LUMICA_SHARE_DIR})
endif()

install(FILES packaging/org.lumica482.FareBoard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icon/lumica482.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES packaging/org.lumica482.FareBoard.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LUMICA_SHARE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumica 482 maintainers <maintainers@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Route bus fare display board simulator (ルミカ 482)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from dpkg-shlibdeps; what the program
# loads or reads by name is listed here: the window-system plug-ins, SDL2_mixer
# (loaded on the first sound), the faces, the MIDI sound font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libsdl2-mixer-2.0-0, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-dseg, fluid-soundfont-gm")
# Speech for the announcements is optional (the panel says when it is not
# there); its voice lives in Debian's contrib component. Qt's Japanese
# translation is optional too: without it Qt's choosers stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "open-jtalk, open-jtalk-mecab-naist-jdic, hts-voice-nitech-jp-atr503-m001, qt6-translations-l10n")
include(CPack)
