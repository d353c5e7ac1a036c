# Installing the drill on a desktop: the program, its desktop entry, AppStream metainfo and icons (PNGs
# rendered from the SVG at build time), and a .deb of them through CPack.
include(GNUInstallDirs)

set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS pokorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/pokorin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/pokorin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/pokorin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Desktops that do not scale SVG icons pick the nearest of these sizes.
add_executable(render_icon ${packaging_dir}/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(icon_environment QT_QPA_PLATFORM=offscreen)
if(POKORIN_SANITIZE)
    # Qt keeps some allocations until exit, which the leak checker would report.
    list(APPEND icon_environment ASAN_OPTIONS=detect_leaks=0)
endif()
set(icon_files)
foreach(size 16 24 32 48 64 128 256)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/pokorin.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${CMAKE_COMMAND} -E env ${icon_environment}
                $<TARGET_FILE:render_icon> ${packaging_dir}/pokorin.svg ${icon} ${size}
        DEPENDS ${packaging_dir}/pokorin.svg render_icon
        COMMENT "Rendering the ${size}x${size} icon"
        VERBATIM)
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pokorin_icons ALL DEPENDS ${icon_files})

set(POKORIN_PACKAGE_MAINTAINER "Pokorin developers <pokorin@example.org>"
    CACHE STRING "Maintainer field of the .deb: a name and a mail address")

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
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${POKORIN_PACKAGE_MAINTAINER}")
# Debian files learning software under "education" (as it does GCompris), not under games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt 6 Widgets, Gui and Core, libjpeg62-turbo, the C++ runtime) come from dpkg-shlibdeps;
# the font that the window's layout was drawn with is data, which it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
