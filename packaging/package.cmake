# What `cmake --install` puts in place and the Debian package made of it
# (`cmake --build <tree> --target package`): the program, the manual page
# and the copyright and changelog, compressed as Debian keeps them.

include(GNUInstallDirs)
set(trel_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(trel_generated ${CMAKE_BINARY_DIR}/generated)

# gzip -n: no name or time stamp inside, so the same sources give the same bytes.
function(trel_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
trel_gzip(${CMAKE_SOURCE_DIR}/trel.1 ${trel_generated}/trel.1.gz)
trel_gzip(${trel_packaging}/changelog ${trel_generated}/changelog.gz)
add_custom_target(trel_compressed_docs ALL
  DEPENDS ${trel_generated}/trel.1.gz ${trel_generated}/changelog.gz)

install(TARGETS trel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${trel_generated}/trel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${trel_packaging}/copyright ${trel_generated}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CONTACT "${trel_maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen, keyboard-driven, modal text editor")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Trel edits plain text files in a terminal of at least 80 columns and 20
rows with the screen and the key vocabulary of a classic DOS editor: a
status line, a rule line, lines and columns moved through block buffers,
macros, find and replace, paragraph wrap, and one-character commands run
by ESC or by any function, Alt or control key.
Every byte of a file that is not edited is written back as it was read.
Copies reach the terminal's clipboard (OSC 52), also over ssh and in tmux
or GNU screen, and trel can be the editor that other programs start
($EDITOR, $VISUAL), or edit what a pipe brings (trel -).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${trel_packaging}/postinst ${trel_packaging}/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
