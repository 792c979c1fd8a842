# Compiler settings shared by every target of the suite, and the helper that
# turns a folder's tests into one GoogleTest executable discovered by CTest,
# each test in a process of its own and the program once whole.

function(jxw_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # Clang has no check for locals shadowing locals alone; its -Wshadow
    # also flags fields and namespace variables. The g++ build enforces it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wshadow=local)
    endif()
    if(JXW_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # Text literals are UTF-8 in the sources; QString converts them.
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII_WARNINGS)
endfunction()

if(JXW_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# jxw_add_tests(<name> SOURCES ... LIBS ...)
function(jxw_add_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    jxw_target_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    # The program run whole as well, in one process, so that what one test
    # leaves behind is met by the next. The longest runs first, with time
    # for a loaded machine.
    add_test(NAME ${name}_whole COMMAND ${name})
    set_tests_properties(${name}_whole PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        COST 1000
        TIMEOUT 1500)
endfunction()

# jxw_add_program(<library> <program> [LIBS ...])
# A program folder: its forms and modules as a library that the tests link,
# the program itself from main.cpp, and the tests of its tests/ folder.
function(jxw_add_program library program)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_library(${library} STATIC ${sources})
    jxw_target_options(${library})
    target_include_directories(${library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${library} PUBLIC common Qt6::Widgets ${ARG_LIBS})

    add_executable(${program} main.cpp)
    jxw_target_options(${program})
    target_link_libraries(${program} PRIVATE ${library})

    if(JXW_TESTS)
        file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp tests/*.h)
        string(REGEX REPLACE "_lib$" "" folder_name ${library})
        jxw_add_tests(${folder_name}_tests SOURCES ${tests} LIBS ${library} jxw_testsupport)
    endif()
endfunction()

# jxw_add_control(<library> [LIBS ...])
# A control folder: its sources compiled once, linked into the shared library
# <library> that hosts load and into the tests of its tests/ folder, which
# thus share the one copy of the message seam with the test support. The
# library exports only what its headers mark with <LIBRARY>_EXPORT; the
# static libraries it links stay inside it.
function(jxw_add_control library)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    string(TOUPPER ${library} upper)
    add_library(${library}_objects OBJECT ${sources})
    jxw_target_options(${library}_objects)
    target_compile_definitions(${library}_objects PUBLIC ${upper}_LIBRARY)
    target_include_directories(${library}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${library}_objects PUBLIC Qt6::Widgets ${ARG_LIBS})
    set_target_properties(${library}_objects PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

    add_library(${library} SHARED)
    target_link_libraries(${library} PRIVATE ${library}_objects)
    target_link_options(${library} PRIVATE -Wl,--exclude-libs,ALL)
    # Clang links the sanitizer runtime into executables only, so a
    # sanitized shared library leaves its symbols to the host and cannot be
    # linked with --no-undefined; g++ links the runtime's shared library.
    if(NOT (JXW_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
        target_link_options(${library} PRIVATE -Wl,--no-undefined)
    endif()
    target_include_directories(${library} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${library} INTERFACE Qt6::Widgets)

    if(JXW_TESTS)
        file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp tests/*.h)
        jxw_add_tests(${library}_tests SOURCES ${tests} LIBS ${library}_objects jxw_testsupport)
        # The tests load the built library as a host would.
        target_compile_definitions(${library}_tests PRIVATE
            CONTROL_LIBRARY_FILE="$<TARGET_FILE:${library}>")
        add_dependencies(${library}_tests ${library})
    endif()
endfunction()
