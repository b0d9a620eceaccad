# Installation in the GNU layout: the executable, its desktop and autostart entries, AppStream
# metainfo, theme icons, manual page and copyright; then the package note and the Debian package.
include(GNUInstallDirs)
block()  # what is set here stays here, but for the install rules and the CPack configuration
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
set(icons ${PROJECT_SOURCE_DIR}/src/resources/icon)
set(metainfo org.peekstrip.peekstrip.metainfo.xml)

install(TARGETS peekstrip RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${packaging}/peekstrip.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/${metainfo}.in ${generated}/${metainfo} @ONLY)
install(FILES ${generated}/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16x16 32x32)
  install(FILES ${icons}/peekstrip-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps RENAME peekstrip.png)
endforeach()

# The manual page and the changelog go compressed, at the highest level and without a time
# stamp, as Debian wants them.
configure_file(${packaging}/peekstrip.1.in ${generated}/peekstrip.1 @ONLY)
foreach(file ${generated}/peekstrip.1 ${packaging}/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${generated}/${name}.gz
                     COMMAND gzip -9 -n -c ${file} > ${generated}/${name}.gz
                     DEPENDS ${file})
endforeach()
add_custom_target(peekstrip_compressed_docs ALL
                  DEPENDS ${generated}/peekstrip.1.gz ${generated}/changelog.gz)
install(FILES ${generated}/peekstrip.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The autostart entry goes where the XDG autostart directories are: SYSCONFDIR under the prefix,
# except that the prefix /usr has its configuration in /etc (GNU's one exception). The prefix may
# be given at install time (cmake --install --prefix, cpack), so the choice is made then.
install(CODE "set(peekstrip_sysconfdir [[${CMAKE_INSTALL_SYSCONFDIR}]])
              set(peekstrip_autostart [[${packaging}/peekstrip-autostart.desktop]])")
install(CODE [[
  if(IS_ABSOLUTE "${peekstrip_sysconfdir}")
    set(peekstrip_xdg "${peekstrip_sysconfdir}/xdg")
  elseif(CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
    set(peekstrip_xdg "/${peekstrip_sysconfdir}/xdg")
  else()
    set(peekstrip_xdg "${CMAKE_INSTALL_PREFIX}/${peekstrip_sysconfdir}/xdg")
  endif()
  file(INSTALL DESTINATION "${peekstrip_xdg}/autostart" TYPE FILE RENAME peekstrip.desktop
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${peekstrip_autostart}")
]])

include(${CMAKE_CURRENT_LIST_DIR}/PackageNote.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
endblock()
