# The Windows build's packages, made by cpack in the cross build (`cmake --build <dir> --target
# package` makes both): an installer (`cpack -G NSIS`, from the project's own template in
# packaging/windows) and a portable zip (`cpack -G ZIP`). Both hold the same three files at the
# top of the installation folder: peekstrip.exe, README.txt and LICENSE.txt.
block()
set(windows ${PROJECT_SOURCE_DIR}/packaging/windows)
set(generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS peekstrip RUNTIME DESTINATION .)

# Text files with Windows line ends. The licence is the one paragraph of packaging/copyright,
# taken out of its Debian layout (a leading space on each line, "." for an empty one).
configure_file(${windows}/README.txt.in ${generated}/README.txt @ONLY NEWLINE_STYLE CRLF)
file(READ ${PROJECT_SOURCE_DIR}/packaging/copyright copyright)
string(REGEX MATCH "\nLicense: MIT\n(( [^\n]*\n)+)" _ "${copyright}")
string(REGEX REPLACE "\n \\.?" "\n" licence "\n${CMAKE_MATCH_1}")
string(STRIP "${licence}" licence)
string(REGEX MATCH "\nCopyright: ([^\n]*)" _ "${copyright}")
file(CONFIGURE OUTPUT ${generated}/LICENSE.txt
     CONTENT "Copyright ${CMAKE_MATCH_1}\n\n${licence}\n" NEWLINE_STYLE CRLF)
install(FILES ${generated}/README.txt ${generated}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # all four parts; CPack's default has three
set(CPACK_PACKAGE_VENDOR "The peekstrip developers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_STRIP_FILES ON)
# The installer: the project's template, with no parts of CPack's own (which installs for all
# users, as administrator, with a 32-bit stub).
set(CPACK_MODULE_PATH ${windows})
set(CPACK_NSIS_ICON ${PROJECT_SOURCE_DIR}/src/resources/icon/peekstrip.ico)
include(CPack)
endblock()
