# The Debian package made by scripts/package (cpack -G DEB). The libraries the two programs link
# are found by dpkg-shlibdeps; what they only load at run time is declared here: the Qt platform
# plugins that open the window, Mesa's OpenGL drivers (software rendering on machines without a
# GPU) and the fonts the labels are drawn with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "${ORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and viewer for invented star maps in 3D")
# Debian's lines of a long description are at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvane shows star systems at light-year coordinates with their stars,\n\
planets, moons, asteroid fields, habitats, giant constructs, outstations and\n\
routes in a 3D view, and edits and generates them. orvane-cli checks,\n\
converts, generates and renders maps without a window.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libgl1-mesa-dri, fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
# The Python module is built for one version of python3 (its file name carries the ABI).
if(ORVANE_PYTHON)
    math(EXPR python_next "${Python3_VERSION_MINOR} + 1")
    string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", python3 (>= 3.${Python3_VERSION_MINOR}~), "
           "python3 (<< 3.${python_next})")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
