# Third-party libraries, all from Debian packages.
#
# The browser build reaches the header-only libraries through a folder of
# links, because adding /usr/include itself would pull the host's C library
# into the Emscripten sysroot.

if(EMSCRIPTEN)
    set(CUBEFLY_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
    file(MAKE_DIRECTORY ${CUBEFLY_WEB_INCLUDE})
    foreach(dir nlohmann fmt glm stb)
        if(EXISTS /usr/include/${dir} AND NOT EXISTS ${CUBEFLY_WEB_INCLUDE}/${dir})
            file(CREATE_LINK /usr/include/${dir} ${CUBEFLY_WEB_INCLUDE}/${dir} SYMBOLIC)
        endif()
    endforeach()
    add_library(cubefly_thirdparty INTERFACE)
    target_include_directories(cubefly_thirdparty SYSTEM INTERFACE ${CUBEFLY_WEB_INCLUDE})
    target_compile_definitions(cubefly_thirdparty INTERFACE FMT_HEADER_ONLY)
else()
    find_package(fmt REQUIRED)
    find_package(nlohmann_json REQUIRED)
    find_package(glm REQUIRED)
    add_library(cubefly_thirdparty INTERFACE)
    target_link_libraries(cubefly_thirdparty INTERFACE
        fmt::fmt nlohmann_json::nlohmann_json glm::glm)
endif()
