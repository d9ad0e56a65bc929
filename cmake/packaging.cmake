# SPDX-License-Identifier: MIT
# The Debian packages, two from one build: notepack (the window) and
# notepack-cli (the packer), from the install components "window" and "cli".
# In a configured and built folder,
#   cpack            (or: cmake --build . --target package)
# writes notepack_<version>_<architecture>.deb and
# notepack-cli_<version>_<architecture>.deb. Configure with
# -DNOTEPACK_DEBIAN_BUILDFLAGS=ON to build them as Debian builds its own.

# The programs link no library of their own, so they need no run path;
# Qt's default of $ORIGIN/../lib would only add a search path to /usr/bin.
if(TARGET notepack)
  set_target_properties(notepack notepack-cli PROPERTIES INSTALL_RPATH "")
endif()

set(NOTEPACK_PACKAGE_MAINTAINER "Notepack developers <notepack@users.noreply.github.com>"
  CACHE STRING "The Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME notepack)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Notepack")
set(CPACK_PACKAGE_CONTACT "${NOTEPACK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# Each package's description starts with its own synopsis; a shared summary
# would be put in front of both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL window cli)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE notepack)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NOTEPACK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps (dpkg-dev) names the libraries each program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# shared-mime-info, desktop-file-utils and the icon cache pick up the files
# through their own dpkg triggers, so the packages need no scripts.

set(notepack_about_archives
  "A Memo Pad archive (.mpa) is the file that a Palm handheld's desktop\n"
  "software imports into its Memo Pad. Each text file becomes one memo, in\n"
  "the order given. Text is read as UTF-8 and stored as Windows-1252.\n")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME notepack)
# Debian's Qt only recommends the platform plugins, and the window cannot
# open without them.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts (its dialogs' buttons and labels) in the user's language.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "qt6-translations-l10n")
string(JOIN "" CPACK_DEBIAN_WINDOW_DESCRIPTION
  "pack plain-text files into a Memo Pad archive\n"
  "Notepack packs plain-text files into one Memo Pad archive. Drop files or\n"
  "folders on its window, put the list in order and press Convert.\n"
  "\n"
  ${notepack_about_archives}
  "\n"
  "The command-line packer is in the package notepack-cli.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME notepack-cli)
string(JOIN "" CPACK_DEBIAN_CLI_DESCRIPTION
  "pack plain-text files into a Memo Pad archive from scripts\n"
  "notepack-cli packs plain-text files and folders, given on its command\n"
  "line, into one Memo Pad archive, exactly as the Notepack window does.\n"
  "\n"
  ${notepack_about_archives}
  "\n"
  "The window is in the package notepack.")

include(CPack)
