# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it built the Debian package (CPACK_POST_BUILD_SCRIPTS). CPack's Debian
# generator gives every package with a library below /usr/lib a postinst and a postrm that run
# ldconfig. The only library here is the browser engine module in /usr/lib/tessaly, private to the
# program, which loads it by its path; the dynamic linker's cache never lists it. The package is
# built again from its own contents without those two scripts.
set(compression "${CPACK_DEBIAN_COMPRESSION_TYPE}")
if(NOT compression)
    set(compression gzip)
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${package}.contents")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}"
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
    execute_process(
        COMMAND dpkg-deb --root-owner-group "-Z${compression}" --build "${tree}" "${package}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
