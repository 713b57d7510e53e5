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

# The graph of the program's targets, for the include check: what each is made of and what it uses.
function(record_layer name kind places excepted uses)
    list(TRANSFORM places PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(JOIN places "," places)
    list(JOIN excepted "," excepted)
    list(JOIN uses "," uses)
    set_property(GLOBAL APPEND PROPERTY layers "${name}|${kind}|${places}|${excepted}|${uses}")
endfunction()

# Logic does not see Qt Widgets, so including a widget there fails the build.
function(logic_library name folder)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    folder_sources(sources ${folder} forms)
    library(${name} logic_pch SOURCES ${sources} USES Qt6::Core ${ARG_USES})
    record_layer(${name} folder ${folder} forms "${ARG_USES}")
endfunction()

function(forms_library name folder)
    cmake_parse_arguments(ARG "" "" "EXCEPT;USES" ${ARGN})
    folder_sources(sources ${folder} ${ARG_EXCEPT})
    library(${name} forms_pch SOURCES ${sources} USES Qt6::Widgets ${ARG_USES})
    record_layer(${name} folder ${folder} "${ARG_EXCEPT}" "${ARG_USES}")
endfunction()

# A file of src may include only files of its own target and of those that its target uses, directly or through
# others: the build fails on one that crosses the layers. Every target of src waits for the check, so that building any
# of them alone runs it.
function(check_includes)
    get_property(layers GLOBAL PROPERTY layers)
    list(JOIN layers "\n" graph)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.txt CONTENT "${graph}\n")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
    set(script ${PROJECT_SOURCE_DIR}/cmake/check_includes.py)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/layers.checked
                       COMMAND python3 ${script} ${PROJECT_BINARY_DIR}/layers.txt ${PROJECT_SOURCE_DIR}/src
                       COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/layers.checked
                       DEPENDS ${script} ${PROJECT_BINARY_DIR}/layers.txt ${sources}
                       COMMENT "Checking that every include follows the layers")
    add_custom_target(layers ALL DEPENDS ${PROJECT_BINARY_DIR}/layers.checked)
    foreach(layer IN LISTS layers)
        string(REGEX MATCH "^[^|]+" name "${layer}")
        add_dependencies(${name} layers)
    endforeach()
endfunction()

function(program name)
    cmake_parse_arguments(ARG "" "PCH" "SOURCES;USES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_SOURCES MATCHES "^src/")
        record_layer(${name} files "${ARG_SOURCES}" "" "${ARG_USES}")
    endif()
    target_link_libraries(${name} PRIVATE resources ${ARG_USES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    if(ARG_PCH)
        target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
    endif()
endfunction()
