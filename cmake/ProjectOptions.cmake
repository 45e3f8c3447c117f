# Flags every target of the project shares. Set once here, not per target.

add_compile_options(-Wall -Wextra -Wpedantic)
if(IMAGE_WERROR)
    add_compile_options(-Werror)
endif()

# Exact IEEE results: never fuse a multiply and an add behind the code's back.
add_compile_options(-ffp-contract=off)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

if(IMAGE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Includes are rooted at the repository's top folder: #include "platform/gdi/gdi.h".
include_directories(${PROJECT_SOURCE_DIR})

# image_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>]
#                [ENVIRONMENT <VAR=value...>]): one GoogleTest binary whose cases CTest lists one
# by one, each run with the environment given. A main in LIBS (an object library such as
# user_driver_main) wins over gtest_main's, which the linker takes only when none is given.
function(image_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set(properties)
    if(ARG_TIMEOUT)
        list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
    endif()
    if(ARG_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(properties)
        list(PREPEND properties PROPERTIES)
    endif()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                         DISCOVERY_TIMEOUT 60 ${properties})
endfunction()

# image_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(image_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
