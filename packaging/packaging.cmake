# Installing the drill on a desktop: the program, its desktop entry, AppStream metainfo, icons (PNGs
# rendered from the SVG at build time), manual page and copyright file, and a .deb of them through CPack.

set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(packaging_build_dir ${CMAKE_BINARY_DIR}/packaging)

set(POKORIN_PACKAGE_MAINTAINER "Pokorin developers <pokorin@example.org>"
    CACHE STRING "Maintainer field of the .deb: a name and a mail address")

install(TARGETS pokorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/pokorin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/pokorin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/pokorin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Desktops that do not scale SVG icons pick the nearest of these sizes.
add_executable(render_icon ${packaging_dir}/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(icon_files)
foreach(size 16 24 32 48 64 128 256)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/pokorin.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${CMAKE_COMMAND} -E env ${tool_environment}
                $<TARGET_FILE:render_icon> ${packaging_dir}/pokorin.svg ${icon} ${size}
        DEPENDS ${packaging_dir}/pokorin.svg render_icon
        COMMENT "Rendering the ${size}x${size} icon"
        VERBATIM)
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pokorin_icons ALL DEPENDS ${icon_files})

# The copyright file in Debian's machine-readable format, with the texts of both licences. It goes with
# every install: both licences ask for their notice to travel with the program and the pictures.
# license_paragraph reads a licence's text from `first_line` on, and indents each line by one space,
# writing an empty line as " .".
function(license_paragraph out_var name license_file first_line)
    file(READ ${license_file} text)
    string(FIND "${text}" "${first_line}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${license_file} lacks the line \"${first_line}\" that its licence text starts with")
    endif()
    string(SUBSTRING "${text}" ${start} -1 text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    # One pass leaves every second line of a run of empty lines; repeat until none is left.
    set(previous)
    while(NOT text STREQUAL previous)
        set(previous "${text}")
        string(REPLACE "\n \n" "\n .\n" text "${text}")
    endwhile()
    set(${out_var} "\nLicense: ${name}\n${text}\n" PARENT_SCOPE)
endfunction()
set(license_sources ${packaging_dir}/copyright.in ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/assets/art/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_sources})
file(READ ${packaging_dir}/copyright.in copyright_header)
string(CONFIGURE "${copyright_header}" copyright_header @ONLY)
license_paragraph(mit_paragraph MIT ${CMAKE_SOURCE_DIR}/LICENSE "Permission is hereby granted")
license_paragraph(cc_by_paragraph CC-BY-4.0 ${CMAKE_SOURCE_DIR}/assets/art/LICENSE "Attribution 4.0 International")
set(copyright ${packaging_build_dir}/copyright)
file(WRITE ${copyright} "${copyright_header}${mit_paragraph}${cc_by_paragraph}")
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages and Debian changelogs are installed compressed with gzip -9n: no name or time in the
# header, so that two builds of the package are the same.
find_program(GZIP gzip REQUIRED)
function(add_gzipped_file target source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP} -9nkf ${source}
        DEPENDS ${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# The manual page, the metainfo and the changelog name the version in their own words; each must name the
# one being built. The first line of `file` that starts with `line_start` must contain `version_text`.
function(require_version file line_start version_text)
    file(STRINGS ${file} lines REGEX "^[ ]*${line_start}")
    if(NOT lines)
        message(FATAL_ERROR "${file} has no line starting with ${line_start}")
    endif()
    list(GET lines 0 line)
    string(FIND "${line}" "${version_text}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${file}: the line \"${line}\" must name ${version_text}")
    endif()
endfunction()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
require_version(${packaging_dir}/pokorin.1 "[.]TH " "\"pokorin ${PROJECT_VERSION}\"")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging_dir}/pokorin.metainfo.xml)
require_version(${packaging_dir}/pokorin.metainfo.xml "<release " "version=\"${PROJECT_VERSION}\"")
require_version(${packaging_dir}/changelog "pokorin " "pokorin (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")

configure_file(${packaging_dir}/pokorin.1 ${packaging_build_dir}/pokorin.1 COPYONLY)
add_gzipped_file(pokorin_manual_page ${packaging_build_dir}/pokorin.1 ${packaging_build_dir}/pokorin.1.gz)
install(FILES ${packaging_build_dir}/pokorin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog of the Debian package and its lintian overrides belong to the .deb alone, so CPack's staging
# installs them and a plain `cmake --install` does not. The staging runs the script with the project's
# install prefix, not the package's, so the script names the package's.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(debian_changelog ${packaging_build_dir}/changelog.Debian)
configure_file(${packaging_dir}/changelog ${debian_changelog} @ONLY)
add_gzipped_file(pokorin_debian_changelog ${debian_changelog} ${debian_changelog}.gz)
set(install_debian_files ${packaging_build_dir}/install_debian_files.cmake)
file(WRITE ${install_debian_files}
    "file(INSTALL \"${debian_changelog}.gz\" DESTINATION \"${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")\n"
    "file(INSTALL \"${packaging_dir}/lintian-overrides\" RENAME pokorin\n"
    "     DESTINATION \"${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lintian/overrides\")\n")
set(CPACK_INSTALL_SCRIPTS ${install_debian_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pokorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "addition drill for young children (sums up to 9)")
# Each line becomes one line of the control file's extended description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ポコリン (Pokorin) drills additions whose sums are at most 9, in rounds of\n"
    "10, 20, 50 or 100 problems. The child answers on the keyboard or on the\n"
    "keypad in the window; a right answer shows a reward picture, and the end of\n"
    "a round shows the answers right at the first try, the wrong ones and the\n"
    "time taken. The window's text is Japanese, mostly in hiragana.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${POKORIN_PACKAGE_MAINTAINER}")
# Debian files learning software under "education" (as it does GCompris), not under games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt 6 Widgets, Gui and Core, libjpeg62-turbo, fontconfig, the C++ runtime) come from dpkg-shlibdeps;
# the font that the window's layout was drawn with is data, which it cannot see. Neither can it see the
# platform plugins that Qt loads at run time: Debian 12's libqt6gui6 carries the X11 one (libqxcb.so, with
# libQt6XcbQpa), so Depends brings it even without Recommends, as check-package makes sure; the Wayland one,
# which makes the program a Wayland client on a Wayland desktop (without it the window opens through
# XWayland), is recommended. Qt's own texts (an edit box's context menu) read in Japanese from Qt's
# translations, which are data too. SQLite is loaded by its soname when the history is first opened, after the
# window shows, so dpkg-shlibdeps cannot see it either.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n, libsqlite3-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
