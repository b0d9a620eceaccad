# The executable's package-metadata note (.note.package, the freedesktop.org convention): crash
# reporters and debuggers read it to name the package and version a core dump came from. Strip
# keeps it, as it keeps every allocated note.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  set(PEEKSTRIP_PACKAGE_METADATA
      "{\"type\":\"deb\",\"os\":\"debian\",\"name\":\"${PROJECT_NAME}\",\"version\":\"${PROJECT_VERSION}\"}")
  # -Xlinker passes the JSON whole; -Wl, would split it at its commas.
  target_link_options(peekstrip PRIVATE
                      "SHELL:-Xlinker '--package-metadata=${PEEKSTRIP_PACKAGE_METADATA}'")
endif()
