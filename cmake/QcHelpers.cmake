# qc_folder_library(<target> [DEPS <libs...>])
# One static library per source folder: every .cpp/.h in the calling folder belongs to it, so a
# new file needs no edit here. A folder without sources yet gives an interface library.
function(qc_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(_sources)
    add_library(${target} STATIC ${_sources} ${_headers})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qc_add_qtest(<name> <kind> <source> [LIBS <libs...>])
# kind: unit (no display), widgets (offscreen platform), x11 (own Xvfb and window manager).
function(qc_add_qtest name kind source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE
    QC_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QC_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus"
    QC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # A test whose name ends in "_bus" gets a private session bus of its own.
  set(_bus)
  if(name MATCHES "_bus$")
    set(_bus dbus-run-session --)
  endif()
  if(kind STREQUAL "x11")
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/x11/with-xvfb.sh ${_bus} $<TARGET_FILE:${name}>)
    # Each has its own X server, but focus and stacking waits are sensitive to a starved CPU:
    # run them one at a time.
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  else()
    add_test(NAME ${name} COMMAND ${_bus} $<TARGET_FILE:${name}>)
  endif()
  if(kind STREQUAL "widgets")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  elseif(kind STREQUAL "unit")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${kind} TIMEOUT 300)
endfunction()
