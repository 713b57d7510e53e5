# Built into every program: data/ as ":/data/..." and each subsystem's layouts as ":/reports/NAME.toml".

file(GLOB_RECURSE data_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} data/*)
list(FILTER data_files EXCLUDE REGEX "README")
file(GLOB layout_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} src/*/reports/*)

set(entries "")
foreach(file IN LISTS data_files layout_files)
    string(REGEX REPLACE "^src/[^/]+/" "" alias ${file})
    string(APPEND entries "<file alias=\"${alias}\">${PROJECT_SOURCE_DIR}/${file}</file>\n")
endforeach()
file(CONFIGURE OUTPUT resources.qrc CONTENT "<RCC><qresource prefix=\"/\">\n@entries@</qresource></RCC>\n" @ONLY)

add_custom_command(OUTPUT resources.cpp COMMAND Qt6::rcc --name resources --output resources.cpp resources.qrc
                   DEPENDS ${PROJECT_BINARY_DIR}/resources.qrc ${data_files} ${layout_files})
add_library(resources OBJECT ${PROJECT_BINARY_DIR}/resources.cpp)
