# The business layer does not reach Qt Widgets even through Qt's include root, which Qt Core puts
# on every path: its include path starts with a folder QtWidgets of the same header names, each of
# which stops the compile.
set(PROJECT_SANS_WIDGETS ${CMAKE_BINARY_DIR}/sans-widgets)
get_target_property(project_widgets_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS project_widgets_dirs)
  if(dir MATCHES "/QtWidgets$" AND NOT EXISTS ${PROJECT_SANS_WIDGETS}/QtWidgets/QWidget)
    file(GLOB headers LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
    foreach(header IN LISTS headers)
      file(WRITE ${PROJECT_SANS_WIDGETS}/QtWidgets/${header} "#error \"Qt Widgets is out of the business layer's reach\"\n")
    endforeach()
  endif()
endforeach()

# The folders whose sources a library or a test program takes: the current one, or those of its
# sub-folders given.
function(project_source_dirs out)
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGN)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE dirs)
  endif()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The patterns of the sources named <name>.cpp and <name>.h in each of those folders.
function(project_globs out dirs name)
  set(patterns "")
  foreach(dir IN LISTS dirs)
    list(APPEND patterns ${dir}/${name}.cpp ${dir}/${name}.h)
  endforeach()
  set(${out} ${patterns} PARENT_SCOPE)
endfunction()

# One static library per source folder. WIDGETS marks a folder of screens; the others are the
# business layer and do not see Qt Widgets.
# SCREENS, in a folder of screens, names its screens (base names, wildcards allowed, each with its
# header): the other files are its business layer, built apart as <name>_core against Qt Core and
# Gui only, with CORE_DEPENDS, so that a widget header there fails the build. <name> holds the
# screens and links <name>_core.
# EXCLUDE names the files of the folder that are not part of the library (a program's main).
# SUBDIRS takes the sources from those sub-folders of the folder instead of the folder itself; each
# is on the include path, so that a header is still included by its bare name.
# NO_WIDGETS marks a folder without screens that stays on Qt Core and Gui: a widget header there
# fails the build, as in a <name>_core.
function(project_library name)
  cmake_parse_arguments(PL "WIDGETS;NO_WIDGETS" "" "DEPENDS;CORE_DEPENDS;SCREENS;EXCLUDE;SUBDIRS" ${ARGN})
  project_source_dirs(dirs ${PL_SUBDIRS})
  project_globs(patterns "${dirs}" *)
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  foreach(excluded ${PL_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  set(core "")
  if(PL_SCREENS)
    set(screens "")
    foreach(pattern ${PL_SCREENS})
      project_globs(patterns "${dirs}" ${pattern})
      file(GLOB matched CONFIGURE_DEPENDS ${patterns})
      list(APPEND screens ${matched})
    endforeach()
    list(REMOVE_DUPLICATES screens)
    set(core ${sources})
    list(REMOVE_ITEM core ${screens})
  endif()
  if(core)
    list(REMOVE_ITEM sources ${core})
    add_library(${name}_core STATIC ${core})
    target_include_directories(${name}_core BEFORE PRIVATE ${PROJECT_SANS_WIDGETS})
    set_target_properties(${name}_core PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    target_include_directories(${name}_core PUBLIC ${dirs})
    target_link_libraries(${name}_core PUBLIC ${PL_CORE_DEPENDS} Qt6::Core Qt6::Gui)
    target_precompile_headers(${name}_core REUSE_FROM project_pch_core)
    list(APPEND PL_DEPENDS ${name}_core)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${dirs})
  # No moc reads a header generated for another library, so none waits for the libraries its
  # folder links to be built.
  set_target_properties(${name} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
  target_link_libraries(${name} PUBLIC ${PL_DEPENDS})
  if(PL_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM project_pch_widgets)
  else()
    target_link_libraries(${name} PUBLIC Qt6::Core)
    target_precompile_headers(${name} REUSE_FROM project_pch_core)
  endif()
  if(PL_NO_WIDGETS)
    target_include_directories(${name} BEFORE PRIVATE ${PROJECT_SANS_WIDGETS})
  endif()
endfunction()

# One test program per source folder, registered with CTest under the folder's label. DATABASE
# marks a program whose tests copy the template database. SUBDIRS as for a library: the sub-folders
# mirror those of the library, and a fixture of one is included by its bare name from another.
function(project_test name)
  cmake_parse_arguments(PT "DATABASE" "LABEL;LOCK" "DEPENDS;SUBDIRS" ${ARGN})
  project_source_dirs(dirs ${PT_SUBDIRS})
  project_globs(patterns "${dirs}" *)
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_executable(${name} ${sources})
  if(PT_SUBDIRS)
    target_include_directories(${name} PRIVATE ${dirs})
  endif()
  # A test program is built by batches of its sources: most of each file's compile time is the
  # headers of Qt and Google Test, read once per batch instead of once per file.
  # In a batch every source is an included file to GCC, which then takes each fixture of an
  # anonymous namespace for a header's class: that warning means nothing here.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage ${PROJECT_TEST_OPTIONS})
  target_link_libraries(${name} PRIVATE test_support ${PT_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM project_pch_tests)
  if(PT_DATABASE)
    add_dependencies(${name} template_database)
  endif()
  # LOCK names a resource the program's tests must not share with another's at the same time.
  if(PT_LOCK)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${PT_LABEL}" RESOURCE_LOCK "${PT_LOCK}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${PT_LABEL}")
  endif()
endfunction()
