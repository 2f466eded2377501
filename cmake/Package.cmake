# The package: the folder that the client reads its layouts, tables, pictures and sounds from.

set(ZAVOLO_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)

file(GLOB_RECURSE packagedFiles CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/res/* ${PROJECT_SOURCE_DIR}/configs/*)
foreach(name IN LISTS packagedFiles)
    add_custom_command(OUTPUT ${ZAVOLO_PACKAGE_DIR}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${name} ${ZAVOLO_PACKAGE_DIR}/${name}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${name}
                       COMMENT "Packaging ${name}")
    list(APPEND packageContents ${ZAVOLO_PACKAGE_DIR}/${name})
endforeach()

add_custom_target(zavolo_package ALL DEPENDS ${packageContents})
