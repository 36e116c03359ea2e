# `cmake --install BUILD --prefix PREFIX`: the program and hy3tool in bin/, the
# program's modules in <libdir>/<LUMICA_SHARE_NAME>/modules/, their data in
# share/<LUMICA_SHARE_NAME>/ (both found from the executable, so a moved
# installation still works), their manual pages, a desktop entry with its icon
# and AppStream metainfo, and the copyright and changelog under share/doc/.
# `cpack -G DEB` in the build folder makes the Debian package.
include(GNUInstallDirs)

install(TARGETS 482 hy3tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules the program loads while it runs (the web panel's server): not
# executable, as Debian has it for shared objects.
get_property(modules GLOBAL PROPERTY LUMICA_MODULES)
install(TARGETS ${modules} LIBRARY DESTINATION ${LUMICA_MODULE_INSTALL_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(LUMICA_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/${LUMICA_SHARE_NAME})
install(DIRECTORY assets/routes assets/sounds assets/panel assets/web DESTINATION ${LUMICA_SHARE_DIR})
# Sample ticket plug-ins, when the tree has them.
if(EXISTS ${CMAKE_SOURCE_DIR}/assets/tickets)
    install(DIRECTORY assets/tickets DESTINATION ${LUMICA_SHARE_DIR})
endif()

install(FILES packaging/org.lumica482.FareBoard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS LUMICA_ICON_SIZES)
    install(FILES assets/icon/${size}x${size}/lumica482.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/org.lumica482.FareBoard.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages are made from the programs' own --help and --version (both
# answer without a display), so they cannot drift from them; the .h2m files add
# what the help leaves out. Dated by the release, not by the day of the build.
find_program(HELP2MAN help2man REQUIRED)
set(LUMICA_RELEASE_EPOCH 1798675200) # 2026-12-31, the release in the changelog and the metainfo
set(manpages "")
set(482_manual_name "route bus fare display board simulator")
set(hy3tool_manual_name "make, read and check the fare files of 482")
# hy3tool's page also holds every command's own --help.
set(hy3tool_commands ${CMAKE_BINARY_DIR}/man/hy3tool-commands.h2m)
add_custom_command(OUTPUT ${hy3tool_commands}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:hy3tool> -DOUT=${hy3tool_commands}
        -P ${CMAKE_SOURCE_DIR}/cmake/Hy3toolCommandsManual.cmake
    DEPENDS hy3tool ${CMAKE_SOURCE_DIR}/cmake/Hy3toolCommandsManual.cmake
    VERBATIM)
set(482_manual_includes --include=${CMAKE_SOURCE_DIR}/packaging/man/482.h2m)
set(hy3tool_manual_includes --include=${CMAKE_SOURCE_DIR}/packaging/man/hy3tool.h2m --include=${hy3tool_commands})
foreach(program 482 hy3tool)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    set(includes ${${program}_manual_includes})
    list(TRANSFORM includes REPLACE "^--include=" "")
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${LUMICA_RELEASE_EPOCH}
            ${HELP2MAN} --no-info --section=1 --locale=C.UTF-8 "--name=${${program}_manual_name}"
            ${${program}_manual_includes} --output=${page} $<TARGET_FILE:${program}>
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DTABLE=${CMAKE_SOURCE_DIR}/packaging/man/romaji.txt
            -P ${CMAKE_SOURCE_DIR}/cmake/ManualAnyLocale.cmake
        COMMAND gzip -9nf ${page}
        DEPENDS ${program} ${includes} ${CMAKE_SOURCE_DIR}/packaging/man/romaji.txt ${CMAKE_SOURCE_DIR}/cmake/ManualAnyLocale.cmake
        COMMENT "Manual page of ${program}"
        VERBATIM)
    list(APPEND manpages ${page}.gz)
endforeach()
add_custom_target(manpages ALL DEPENDS ${manpages})
install(FILES ${manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What Debian asks of every package: the copyright, the changelog (compressed
# for good, without a time stamp) and the overrides of lintian's checks that
# the formats themselves need, each with its reason.
set(LUMICA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${LUMICA_SHARE_NAME})
# They are debian/'s own, which the Debian build (debian/rules) installs by
# debhelper; these copies serve an installation and a package made by cpack.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
    DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog
    VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES debian/copyright ${changelog} DESTINATION ${LUMICA_DOC_DIR})
# The user's guide with the pictures it shows (the program has its own copy inside).
install(FILES docs/guide-ja.md docs/first-drive-route12.png docs/ticket-preview-route12.png docs/auto-run-route12.png
    docs/gtfs-import-minato.png docs/web-panel-phone.png DESTINATION ${LUMICA_DOC_DIR})
install(FILES packaging/debian/482.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME ${LUMICA_SHARE_NAME})

# The packages debian/control's binary package lists under `field`, without
# debhelper's substitutions (cpack finds the shared libraries itself), as
# one line "a, b, c".
function(lumica_control_list field out)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/control)
    file(STRINGS ${CMAKE_SOURCE_DIR}/debian/control lines)
    set(items "")
    set(inField FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^${field}:(.*)$")
            set(inField TRUE)
            set(line "${CMAKE_MATCH_1}")
        elseif(NOT line MATCHES "^[ \t]")
            set(inField FALSE)
        endif()
        if(inField)
            string(REPLACE "," ";" parts "${line}")
            foreach(part IN LISTS parts)
                string(STRIP "${part}" part)
                if(part AND NOT part MATCHES "^\\$\\{")
                    list(APPEND items "${part}")
                endif()
            endforeach()
        endif()
    endforeach()
    if(NOT items)
        message(FATAL_ERROR "debian/control lists no ${field}")
    endif()
    list(JOIN items ", " joined)
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LUMICA_SHARE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision of debian/changelog, so that both ways give one version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# A placeholder address the owner replaces with the project's own.
set(CPACK_PACKAGE_CONTACT "Lumica 482 maintainers <maintainers@lumica482.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "route bus fare display board simulator")
set(CPACK_PACKAGE_DESCRIPTION [=[
A simulator of the fare display board (運賃表示器) at the front of a Japanese
route bus and of the driver's operation panel (集中操作盤) that works it. For
every numbered ticket from 1 to 60 the board shows the fare to pay at the
current stop, and the stop name on a vertical dot-matrix strip. On the panel
the driver sets a route and a start section, steps from stop to stop, switches
the backlight and the late-night fare, blanks the board and plays the
announcements, spoken by Open JTalk when it is installed.

The demo routes 12, 35 and 108 and three sample ticket plug-ins come with the
program; hy3tool makes fare files from spreadsheets and GTFS-JP feeds.]=])
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lumica482.invalid/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries' packages come from dpkg-shlibdeps; what the program
# loads or reads by name is listed in debian/control, so that both ways of
# packaging ask for the same: the window-system plug-ins, SDL2_mixer (loaded
# on the first sound), libzip (with the first zipped GTFS feed), the faces,
# the MIDI sound font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
lumica_control_list(Depends CPACK_DEBIAN_PACKAGE_DEPENDS)
# Speech for the announcements is optional (the panel says when it is not
# there); its voice lives in Debian's contrib component. Qt's Japanese
# translation is optional too: without it Qt's choosers stay English.
lumica_control_list(Recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)
include(CPack)
