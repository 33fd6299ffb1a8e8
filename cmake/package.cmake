# The Debian package. In a Release build folder configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package.sh does both), `cpack -G DEB` makes glossomat_<version>_<arch>.deb:
# everything `cmake --install` installs, its Depends computed from the shared libraries
# the programs link (dpkg-shlibdeps).
set(GLOSSOMAT_MAINTAINER "Glossomat developers <glossomat@example.org>"
    CACHE STRING "The package's maintainer, name <address>")

# Debian wants a changelog beside the copyright file, naming the package's version.
execute_process(COMMAND date -u -R -d ${GLOSSOMAT_RELEASE_DATE} OUTPUT_VARIABLE GLOSSOMAT_RELEASE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ ${CMAKE_CURRENT_LIST_DIR}/changelog.txt GLOSSOMAT_CHANGES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/package/changelog > ${CMAKE_BINARY_DIR}/package/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
  COMMENT "Changelog for the package")
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack packages what the build made and starts no build of its own (the package test runs
# beside the other tests, on the finished build).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glossomat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GLOSSOMAT_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(GLOSSOMAT_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GLOSSOMAT_HOMEPAGE})
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vocabulary trainer for German speakers, English and Russian")
# The long description; CPack puts the summary in front and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Glossomat recreates a DOS vocabulary trainer in a window: its 640x350
16-colour EGA screen, keys, sounds and files. Learners load a lesson of word
pairs, page through it and are quizzed in either direction, with time and
count limits, statistics of all quiz runs and a maze game as a reward. The
user interface is German.

Two editions: glossomat-english (English-German) and glossomat-russian
(Russian-German, with a keyboard map and a letter table for Cyrillic). Both
come with sample lessons and a desktop menu entry; glossomat-voc converts
lessons to and from tab-separated text.")
include(CPack)
