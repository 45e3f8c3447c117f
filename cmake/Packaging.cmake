# Installing the program as Linux desktop programs are installed (cmake --install), and the
# Debian package CPack builds from that installation (cpack -G DEB). Everything installed
# carries the version from the project's version, which a test checks against the program's
# version resource.

include(GNUInstallDirs)

set(IMAGE_PACKAGE_NAME image-processing)
set(IMAGE_EXECUTABLE image-processing)
set(IMAGE_ICON_NAME image-processing)
set(IMAGE_MAINTAINER "Image Processing developers <lead@image-processing.invalid>")
# Debian keeps a package's documents under its own name, not the CMake project's.
set(IMAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${IMAGE_PACKAGE_NAME})
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
# What the build writes, for the tests that read it back.
set(IMAGE_THEME_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)
set(IMAGE_DESKTOP_ENTRY ${generated}/${IMAGE_PACKAGE_NAME}.desktop)
set(IMAGE_CHANGELOG ${generated}/changelog)
set(IMAGE_MANUAL_PAGE ${generated}/${IMAGE_EXECUTABLE}.1)

# The icon in the hicolor theme, at the sizes the icon file holds, made from the icon file, and
# for the desktops' larger grids the 32-pixel image enlarged by whole factors, so as to stay
# sharp.
set(IMAGE_ICON_SIZES 16 32 48 64:32 128:32 256:32)
icon_png_theme_icons(program_icons
    ICON ${PROJECT_SOURCE_DIR}/res/image.ico
    NAME ${IMAGE_ICON_NAME}
    SIZES ${IMAGE_ICON_SIZES}
    DIRECTORY ${IMAGE_THEME_DIR})

configure_file(${packaging}/image-processing.desktop.in ${IMAGE_DESKTOP_ENTRY} @ONLY)
configure_file(${packaging}/changelog.in ${IMAGE_CHANGELOG} @ONLY)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)
configure_file(${packaging}/image-processing.1.in ${IMAGE_MANUAL_PAGE} @ONLY)

# Debian wants the changelog and manual pages compressed with gzip -9n (-n: no name or time
# in the header, so the bytes depend only on the text).
find_program(IMAGE_GZIP gzip REQUIRED)
set(compressed)
foreach(file IN ITEMS changelog ${IMAGE_EXECUTABLE}.1)
    add_custom_command(
        OUTPUT ${generated}/${file}.gz
        COMMAND ${IMAGE_GZIP} -9 -n -c ${generated}/${file} > ${generated}/${file}.gz
        DEPENDS ${generated}/${file}
        COMMENT "Compressing ${file}"
        VERBATIM)
    list(APPEND compressed ${generated}/${file}.gz)
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed})

install(TARGETS ${IMAGE_EXECUTABLE} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${IMAGE_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
# icon_png_theme_icons writes only the icons there, in the theme's own layout.
install(DIRECTORY ${IMAGE_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${generated}/${IMAGE_EXECUTABLE}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${IMAGE_DOC_DIR})

# The Debian package. Its library dependencies are computed by dpkg-shlibdeps from what the
# program links, not written here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${IMAGE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${IMAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries, so dpkg-shlibdeps cannot see them: the window layer asks for these fonts by
# name, DejaVu Sans, whose metrics the dialogs' sizes follow, and DejaVu Sans Condensed, which
# their captions are drawn in; and Qt's translations, which its message boxes and choosers
# read their standard buttons from.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "adjust a bitmap picture: grey, gamma, brightness")
# CPack puts the summary first and indents each line of this text below it.
set(CPACK_PACKAGE_DESCRIPTION
    "A small picture-adjustment program: one dialog, with captions in Turkish,
that loads a bitmap file and turns it grey, applies a separate gamma to red,
green and blue, adds a brightness offset to chosen channels, and undoes back
to the picture as loaded.")
include(CPack)
