# Run by cmake --install (see KvInstall.cmake): writes the desktop entry for the prefix being
# installed into and installs it. Needs KV_APP_ID, KV_DESKTOP_IN and KV_DESKTOP_OUT.
# Install scripts start with old policies, under which "@NAME@" in a string is a variable.
cmake_policy(PUSH)
cmake_policy(VERSION 3.20)
cmake_path(SET kv_binary NORMALIZE "${CMAKE_INSTALL_PREFIX}/bin/kv")

# Desktop entry values escape a backslash as "\\". In Exec, a path with anything beyond plain
# characters is quoted, and inside the quotes " ` $ and \ take a backslash first; % is "%%".
string(REPLACE "\\" "\\\\" kv_try_exec "${kv_binary}")
if(kv_binary MATCHES "^[A-Za-z0-9/._+-]+$")
  set(kv_exec "${kv_binary}")
else()
  string(REPLACE "\\" "\\\\" quoted "${kv_binary}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(kv_exec "\"${quoted}\"")
endif()

file(READ "${KV_DESKTOP_IN}" entry)
string(REPLACE "@KV_EXEC@" "${kv_exec}" entry "${entry}")
string(REPLACE "@KV_TRY_EXEC@" "${kv_try_exec}" entry "${entry}")
string(REPLACE "@KV_APP_ID@" "${KV_APP_ID}" entry "${entry}")
file(WRITE "${KV_DESKTOP_OUT}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${KV_DESKTOP_OUT}")
cmake_policy(POP)
