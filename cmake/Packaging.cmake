# Installing and packaging: the program in bin/, its data (sample file, manual) in
# share/quillcast-lite/, and the desktop's files (entry, icons, AppStream metadata, man page).
# `cpack -G DEB` in the build folder makes a Debian package of the same layout under /usr.
include(GNUInstallDirs)

set(QC_DATA_SUBDIR "quillcast-lite")
set(QC_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET quillcast-lite)
  install(TARGETS quillcast-lite RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/test.srt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${QC_DATA_SUBDIR})
# The compiled manual, when this build makes one.
install(DIRECTORY ${CMAKE_BINARY_DIR}/Help/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${QC_DATA_SUBDIR}/Help
        OPTIONAL FILES_MATCHING PATTERN "*.qch")

install(FILES ${QC_PACKAGING_DIR}/org.quillcast.QuillcastLite.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QC_PACKAGING_DIR}/org.quillcast.QuillcastLite.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QC_PACKAGING_DIR}/icons/quillcast-lite.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${QC_PACKAGING_DIR}/icons/quillcast-lite-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillcast-lite.png)
endforeach()

# Debian wants manual pages compressed, without a time stamp in the header.
find_program(QC_GZIP gzip)
if(QC_GZIP)
  set(_man ${CMAKE_BINARY_DIR}/packaging/quillcast-lite.1.gz)
  add_custom_command(OUTPUT ${_man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${QC_GZIP} -9nc ${QC_PACKAGING_DIR}/quillcast-lite.1 > ${_man}
    DEPENDS ${QC_PACKAGING_DIR}/quillcast-lite.1 VERBATIM)
  add_custom_target(qc_manpage ALL DEPENDS ${_man})
  install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${QC_PACKAGING_DIR}/quillcast-lite.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillcast-lite")
set(CPACK_PACKAGE_VENDOR "The Quillcast Lite developers")
set(CPACK_PACKAGE_CONTACT "The Quillcast Lite developers <dev@quillcast.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show a film's subtitles over any video player")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillcast Lite reads a SubRip or MicroDVD subtitle file and shows each subtitle at its time in a borderless window that stays above the film, whatever program plays it. System-wide hot keys, a remote control and an on-screen display keep the subtitles in step while the player keeps the keyboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "video")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillcast.org/")
# Libraries come from the binary itself; what it loads at run time (Qt's X11 platform plugin,
# the SQLite driver of the help engine) does not show there and is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mpv, mpv-mpris")
set(CPACK_STRIP_FILES ON)
include(CPack)
