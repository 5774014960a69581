# Helpers that keep each folder's CMakeLists short: a library is every .cpp
# in one folder, a test executable is every _test.cpp in one test folder.

# What each target may include is what it links: every kv_library, kv_tests
# and kv_layer call records "NAME FOLDER DEPS..." here, kv_write_layers writes
# the record into the build folder, and the unit test "layering"
# (cmake/check_layering.py) compares every #include of every folder with it.
function(kv_layer name folder)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  if(rel STREQUAL "")
    set(rel ".")
  endif()
  list(JOIN ARGN " " deps)
  set_property(GLOBAL APPEND PROPERTY KV_LAYERS "target ${name} ${rel} ${where} ${deps}")
endfunction()

# kv_layer_forbid(NAME "WHY" TARGETS...) -- NAME must neither link nor include
# any of TARGETS, whatever its link list says.
function(kv_layer_forbid name why)
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  list(JOIN ARGN " " targets)
  set_property(GLOBAL APPEND PROPERTY KV_LAYERS "forbid ${name} ${where} ${targets} | ${why}")
endfunction()

# Writes the record (call once, after every target is declared).
function(kv_write_layers)
  get_property(lines GLOBAL PROPERTY KV_LAYERS)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.txt CONTENT "${text}\n" @ONLY)
endfunction()

# kv_library(NAME FOLDER [DEPS ...])
function(kv_library name folder)
  kv_layer(${name} ${folder} ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# kv_tests(NAME FOLDER LABEL [DEPS ...]) -- one GoogleTest executable per library.
function(kv_tests name folder label)
  kv_layer(${name} ${folder} ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()
