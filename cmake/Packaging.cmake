# Packaging with CPack: `cpack -G DEB` in the build tree makes a Debian package of what the
# install rules put in place (the program, its desktop entry, icons and AppStream metadata).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The calculator developers")
set(CPACK_PACKAGE_CONTACT "The calculator developers <calculator@twonumbers.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "A small window with two entry fields, four operator buttons, an equals and a clear\n\
button. It reads numbers with the decimal separator of the user's regional settings\n\
and reports text that is not a number and overflow in a message box.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# dpkg-shlibdeps turns the linked Qt libraries into dependencies. The platform plugin is
# loaded at run time and the window's font is substituted by DejaVu Sans, so both are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")

include(CPack)
