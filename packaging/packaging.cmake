# The Debian package of the five programs: `cpack -G DEB` in the build
# directory writes lexorva98_VERSION_ARCH.deb there.
set(CPACK_PACKAGE_NAME lexorva98)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "LEXORVA 98")
set(CPACK_PACKAGE_CONTACT "LEXORVA 98 maintainers <lexorva98@example.org>" CACHE STRING
  "Maintainer of the Debian package: \"Name <address>\"")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven consultation tool for Spanish legal texts")
set(CPACK_PACKAGE_DESCRIPTION [[
LEXORVA 98 shows nine packs of Spanish legal provisions in the look of a
DOS program: colour, an 80 x 25 screen, keys only. The user pages through
a pack's catalogue, opens a provision's full text in the viewer vuv,
searches the catalogue or all the pack's texts for up to three words,
which writes a framed report, and prints a provision.

The texts are read from the current directory, one plain code page 850
file per provision. The package also holds lexorva-library, which writes a
demo library of texts for the built-in catalogue, and lexorva-import, which
brings the official state bulletin's consolidated texts (its open-data XML)
into the library.]])
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
