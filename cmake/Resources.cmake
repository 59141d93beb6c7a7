# The read-only resources (level texts, assets) sit next to the executables,
# in the build tree and in the installed tree alike.

foreach(dir Levels assets)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir} AND NOT EXISTS ${CMAKE_BINARY_DIR}/bin/${dir})
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/bin/${dir} SYMBOLIC)
    endif()
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION share/cubefly
            PATTERN "README.md" EXCLUDE)
    endif()
endforeach()
