# Installs the game as a Linux desktop expects it (cmake --install BUILD --prefix PREFIX,
# or tools/install.sh PREFIX, which also keeps a manifest for tools/uninstall.sh):
#
#   PREFIX/bin/kv                                         the program
#   PREFIX/share/kv/                                      the data folder
#   PREFIX/share/applications/org.brookmoor.KV.desktop    the menu entry
#   PREFIX/share/icons/hicolor/<N>x<N>/apps/org.brookmoor.KV.png   N = 48, 64, 128, 256
#   PREFIX/share/metainfo/org.brookmoor.KV.metainfo.xml   AppStream metadata
#   PREFIX/share/man/man6/kv.6                            the manual page
#
# The folders are fixed rather than taken from GNUInstallDirs: the program finds its data as
# ../share/<program name>/ from its own folder, and that only holds while bin/ and share/ are siblings.
set(KV_APP_ID org.brookmoor.KV)
set(KV_RELEASE_DATE 2026-12-13)
# AppStream wants a picture address for the screenshot; packagers point it at their own copy.
set(KV_SCREENSHOT_URL "https://brookmoor.example/kv/screenshots/level.png"
    CACHE STRING "Address of the screenshot named in the AppStream metadata")

install(TARGETS kv RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/kv)
foreach(size 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${KV_APP_ID}.png)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/dist/${KV_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/dist/${KV_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/kv.6.in ${PROJECT_BINARY_DIR}/dist/kv.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/${KV_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/dist/kv.6 DESTINATION share/man/man6)

# The menu entry starts the program by its full path, which is known only when installing
# (cmake --install --prefix may differ from the configured prefix), so it is written then.
install(CODE "
  set(KV_APP_ID \"${KV_APP_ID}\")
  set(KV_DESKTOP_IN \"${PROJECT_SOURCE_DIR}/dist/${KV_APP_ID}.desktop.in\")
  set(KV_DESKTOP_OUT \"${PROJECT_BINARY_DIR}/dist/${KV_APP_ID}.desktop\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/KvInstallDesktopEntry.cmake\")
")
