# Defines ZLIB::ZLIB and JPEG::JPEG: the system's libraries on Linux, static ones on Windows.
find_package(Threads REQUIRED)

if(NOT WIN32)
    find_package(ZLIB REQUIRED)
    find_package(JPEG REQUIRED)
    return()
endif()

find_library(ZLIB_LIBRARY libz.a REQUIRED)
find_package(ZLIB REQUIRED)

# scripts/common.sh downloads the archive.
include(ExternalProject)
set(jpeg_prefix ${PROJECT_BINARY_DIR}/libjpeg)
ExternalProject_Add(libjpeg
    URL ${PROJECT_SOURCE_DIR}/build/downloads/libjpeg-turbo_2.1.5.orig.tar.gz
    URL_HASH SHA256=254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c
    DOWNLOAD_EXTRACT_TIMESTAMP OFF
    PREFIX ${jpeg_prefix}
    CMAKE_ARGS
        --toolchain ${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake
        -DCMAKE_SYSTEM_PROCESSOR=${CMAKE_SYSTEM_PROCESSOR}
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX=${jpeg_prefix}
        -DCMAKE_INSTALL_LIBDIR:PATH=${jpeg_prefix}/lib
        -DENABLE_SHARED=OFF
        -DWITH_TURBOJPEG=OFF
        -DREQUIRE_SIMD=ON
    BUILD_BYPRODUCTS ${jpeg_prefix}/lib/libjpeg.a
    LOG_DOWNLOAD ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)

file(MAKE_DIRECTORY ${jpeg_prefix}/include)
add_library(JPEG::JPEG STATIC IMPORTED)
set_target_properties(JPEG::JPEG PROPERTIES
    IMPORTED_LOCATION ${jpeg_prefix}/lib/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${jpeg_prefix}/include)
add_dependencies(JPEG::JPEG libjpeg)
