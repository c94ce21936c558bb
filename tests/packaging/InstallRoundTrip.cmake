# cmake -DBUILD_DIR=<build> -DPREFIX=<empty place> [-DREADELF=<readelf>] -P InstallRoundTrip.cmake
#
# Installs the build into PREFIX, checks that the manifest lists every file
# put down (the bin/tintwise link too) and that the program is stripped, then
# removes the listed files and checks that only empty folders are left.
#
# The user's own manifest in the build folder (from a real install) is kept:
# it is set aside while this runs and put back afterwards.

cmake_minimum_required(VERSION 3.16)

function(fail message)
    message(FATAL_ERROR "install_uninstall: ${message}")
endfunction()

set(manifest ${BUILD_DIR}/install_manifest.txt)
set(kept ${BUILD_DIR}/install_manifest.txt.kept-by-test)
# A run that was stopped half-way left the user's manifest aside.
if(EXISTS ${kept})
    file(RENAME ${kept} ${manifest})
endif()
if(EXISTS ${manifest})
    file(RENAME ${manifest} ${kept})
endif()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(listed "")
if(EXISTS ${manifest})
    file(STRINGS ${manifest} listed)
    file(REMOVE ${manifest})
endif()
if(EXISTS ${kept})
    file(RENAME ${kept} ${manifest})
endif()
if(NOT installed EQUAL 0)
    fail("cmake --install failed:\n${output}")
endif()

# Every file (links included, not followed) must be in the manifest.
file(GLOB_RECURSE put_down LIST_DIRECTORIES false ${PREFIX}/*)
foreach(file IN LISTS put_down)
    if(NOT file IN_LIST listed)
        fail("${file} was installed but is not in the manifest")
    endif()
endforeach()

set(program ${PREFIX}/lib/tintwise/tintwise)
set(link ${PREFIX}/bin/tintwise)
if(NOT EXISTS ${program})
    fail("no program at ${program}")
endif()
if(NOT IS_SYMLINK ${link})
    fail("${link} is not a link")
endif()
file(READ_SYMLINK ${link} target)
if(NOT target STREQUAL "../lib/tintwise/tintwise")
    fail("${link} points to ${target}")
endif()
# The camera RAW developer lies beside the program, where it looks first.
set(developer ${PREFIX}/lib/tintwise/tintwise-develop-raw)
if(NOT EXISTS ${developer})
    fail("no camera RAW developer at ${developer}")
endif()
if(READELF)
    foreach(installed ${program} ${developer})
        execute_process(COMMAND ${READELF} -S ${installed} OUTPUT_VARIABLE sections RESULT_VARIABLE read)
        if(NOT read EQUAL 0)
            fail("cannot read the sections of ${installed}")
        endif()
        if(sections MATCHES "\\.debug_info" OR sections MATCHES "\\.symtab")
            fail("${installed} is not stripped")
        endif()
    endforeach()
endif()

# Uninstall as the README says: remove what the manifest lists.
file(REMOVE ${listed})
file(GLOB_RECURSE left LIST_DIRECTORIES false ${PREFIX}/*)
if(left)
    fail("left behind after removing the manifest's files: ${left}")
endif()
file(REMOVE_RECURSE ${PREFIX})
