# A folder is a target: its sources are found by glob, so adding a file needs no change to the build.

set(empty_source ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${empty_source} CONTENT "")

function(precompiled_headers name)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES" ${ARGN})
    add_library(${name} OBJECT ${empty_source})
    target_link_libraries(${name} PUBLIC ${ARG_USES})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(logic_headers <algorithm> <array> <functional> <map> <memory> <optional> <set> <span> <unordered_map> <variant>
    <vector> <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QMap> <QString> <QStringList>)
set(forms_headers ${logic_headers} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
    <QKeyEvent> <QLabel> <QLineEdit> <QPointer> <QPushButton> <QTableView> <QTimer> <QWidget>)
precompiled_headers(logic_pch HEADERS ${logic_headers} USES Qt6::Core)
precompiled_headers(forms_pch HEADERS ${forms_headers} USES Qt6::Widgets)
precompiled_headers(logic_tests_pch HEADERS ${logic_headers} <gmock/gmock.h> USES Qt6::Core GTest::gmock)
precompiled_headers(forms_tests_pch HEADERS ${forms_headers} <gmock/gmock.h> USES Qt6::Widgets GTest::gmock)

# The sources in and below a folder, less the named subfolders and files.
function(folder_sources result folder)
    cmake_path(ABSOLUTE_PATH folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(excepted IN LISTS ARGN)
        file(GLOB_RECURSE below ${folder}/${excepted}/*.cpp)
        list(REMOVE_ITEM found ${folder}/${excepted} ${below})
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

function(library name pch)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    add_library(${name} STATIC ${empty_source} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_USES})
    target_precompile_headers(${name} REUSE_FROM ${pch})
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
endfunction()

set(include_check ${CMAKE_CURRENT_LIST_DIR}/check_includes.py)

# The graph of the program's targets, for the include check: what each is made of. What it links is read when the graph
# is written, from the target itself.
function(record_layer name kind places excepted)
    list(TRANSFORM places PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(JOIN places "," places)
    list(JOIN excepted "," excepted)
    set_property(GLOBAL APPEND PROPERTY layers "${name}|${kind}|${places}|${excepted}")
endfunction()

# Logic links no Qt Widgets, so the include check fails a widget read there.
function(logic_library name folder)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    folder_sources(sources ${folder} forms)
    library(${name} logic_pch SOURCES ${sources} USES Qt6::Core ${ARG_USES})
    record_layer(${name} logic ${folder} forms)
endfunction()

function(forms_library name folder)
    cmake_parse_arguments(ARG "" "" "EXCEPT;USES" ${ARGN})
    folder_sources(sources ${folder} ${ARG_EXCEPT})
    library(${name} forms_pch SOURCES ${sources} USES Qt6::Widgets ${ARG_USES})
    record_layer(${name} forms ${folder} "${ARG_EXCEPT}")
endfunction()

# A target of src may read only files of its own and of the targets that it links, directly or through others, and the
# headers of the Qt modules that it links so; a logic target links no Qt Widgets. Before a target is linked, its
# objects are held against that by what the compiler read for each (ninja keeps it), and one that crosses the layers
# fails the build of that target.
function(check_includes)
    get_property(layers GLOBAL PROPERTY layers)
    set(graph "")
    foreach(layer IN LISTS layers)
        string(REGEX MATCH "^[^|]+" name "${layer}")
        get_target_property(links ${name} LINK_LIBRARIES)
        list(JOIN links "," links)
        string(APPEND graph "${layer}|${links}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.txt CONTENT "${graph}")
    if(NOT CMAKE_GENERATOR MATCHES "Ninja")
        message(WARNING "The include check needs the dependency log of ninja; it does not run under ${CMAKE_GENERATOR}.")
        return()
    endif()
    foreach(layer IN LISTS layers)
        string(REGEX MATCH "^[^|]+" name "${layer}")
        add_custom_command(TARGET ${name} PRE_LINK
                           COMMAND python3 ${include_check} ${PROJECT_BINARY_DIR}/layers.txt ${PROJECT_SOURCE_DIR}
                                   ${PROJECT_BINARY_DIR} ${name}
                           COMMENT "Checking what ${name} reads against the layers" VERBATIM)
    endforeach()
endfunction()

function(program name)
    cmake_parse_arguments(ARG "" "PCH" "SOURCES;USES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_SOURCES MATCHES "^src/")
        record_layer(${name} files "${ARG_SOURCES}" "")
    endif()
    target_link_libraries(${name} PRIVATE resources ${ARG_USES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    if(ARG_PCH)
        target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
    endif()
endfunction()
