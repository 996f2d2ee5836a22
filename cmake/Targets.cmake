# What every target of ours is compiled with.
add_library(settings INTERFACE)
target_include_directories(settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(settings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Werror>)
target_link_libraries(settings INTERFACE Threads::Threads)
# The fuzzer gets a low limit, so that it stays quick and can take any large allocation for a fault.
target_compile_definitions(settings INTERFACE FOLVANEX_MAX_BITMAP_MIB=$<IF:$<BOOL:${FOLVANEX_FUZZERS}>,2,1024>)
if(WIN32)
    # Without the last of these, MinGW's std::recursive_mutex never frees its memory.
    target_compile_definitions(settings INTERFACE UNICODE NOMINMAX _GTHREAD_USE_RECURSIVE_MUTEX_INIT_FUNC)
endif()

# The sources below a folder that belong to this build: those in win32/ and activex/ only on Windows, those in posix/
# only elsewhere.
function(folvanex_sources result folder)
    set(base ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${base} ${base}/${folder}/*.cpp)
    if(WIN32)
        list(FILTER files EXCLUDE REGEX "/posix/")
    else()
        list(FILTER files EXCLUDE REGEX "/(win32|activex)/")
    endif()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# folvanex_library(FOLDER DEPENDENCIES...): a static library of the folder's name, made of the sources below it.
function(folvanex_library folder)
    folvanex_sources(sources ${folder})
    add_library(${folder} STATIC ${sources})
    target_link_libraries(${folder} PUBLIC settings ${ARGN})
endfunction()
