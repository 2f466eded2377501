# The package's pictures and sounds, made at build time from their sources under art/: each art/<name>.svg becomes
# res/<name>.png at the size that the SVG gives, in points, and res/<name>@2x.png at twice its pixels for large windows;
# each line of art/sounds.txt becomes res/<name>.ogg at its peak level.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)
set(artFolder ${PROJECT_SOURCE_DIR}/art)

file(GLOB_RECURSE pictures CONFIGURE_DEPENDS RELATIVE ${artFolder} ${artFolder}/*.svg)
foreach(name IN LISTS pictures)
    string(REGEX REPLACE "\\.svg$" ".png" picture res/${name})
    string(REGEX REPLACE "\\.svg$" "@2x.png" sharpPicture res/${name})
    cmake_path(GET picture PARENT_PATH folder)
    add_custom_command(OUTPUT ${ZAVOLO_PACKAGE_DIR}/${picture} ${ZAVOLO_PACKAGE_DIR}/${sharpPicture}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${ZAVOLO_PACKAGE_DIR}/${folder}
                       COMMAND ${RSVG_CONVERT} --format=png --output=${ZAVOLO_PACKAGE_DIR}/${picture} ${artFolder}/${name}
                       COMMAND ${RSVG_CONVERT} --format=png --zoom=2 --output=${ZAVOLO_PACKAGE_DIR}/${sharpPicture}
                               ${artFolder}/${name}
                       DEPENDS ${artFolder}/${name}
                       COMMENT "Drawing ${picture}")
    list(APPEND artContents ${ZAVOLO_PACKAGE_DIR}/${picture} ${ZAVOLO_PACKAGE_DIR}/${sharpPicture})
endforeach()

set(soundTable ${artFolder}/sounds.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${soundTable})
file(STRINGS ${soundTable} soundLines REGEX "^[^#]")
foreach(line IN LISTS soundLines)
    separate_arguments(recipe UNIX_COMMAND "${line}")
    list(POP_FRONT recipe name peak)
    set(sound res/${name}.ogg)
    cmake_path(GET sound PARENT_PATH folder)
    set(raw ${CMAKE_CURRENT_BINARY_DIR}/art/${name}.wav)
    cmake_path(GET raw PARENT_PATH rawFolder)
    add_custom_command(OUTPUT ${ZAVOLO_PACKAGE_DIR}/${sound}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${ZAVOLO_PACKAGE_DIR}/${folder} ${rawFolder}
                       COMMAND ${SOX} --no-show-progress -r 44100 -n -c 1 -b 32 ${raw} ${recipe}
                       COMMAND ${SOX} --no-show-progress ${raw} -C 4 ${ZAVOLO_PACKAGE_DIR}/${sound} gain -n ${peak}
                       DEPENDS ${soundTable}
                       COMMENT "Sounding ${sound}")
    list(APPEND artContents ${ZAVOLO_PACKAGE_DIR}/${sound})
endforeach()

add_custom_target(zavolo_art ALL DEPENDS ${artContents})
add_dependencies(zavolo_package zavolo_art)
