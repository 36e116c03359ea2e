# lumica_library(NAME DEPS ...): a static library of every source in the folder.
# A folder's logic library links Qt Core only; its windows live in the ui/
# subfolder as a second library above it (NAME ending in _ui).
function(lumica_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(NOT name MATCHES "_ui$")
        target_link_libraries(${name} PUBLIC Qt6::Core)
        set_property(GLOBAL APPEND PROPERTY LUMICA_LOGIC_LIBRARIES ${name})
    endif()
endfunction()

# Collects every library a target links, directly or through others.
function(_lumica_link_closure target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        get_target_property(type ${current} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own ${current} LINK_LIBRARIES)
            if(own)
                list(APPEND links ${own})
            endif()
        endif()
        if(links)
            foreach(link ${links})
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
                list(APPEND queue ${link})
            endforeach()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The logic libraries must not reach a window: configuring fails if one links
# Qt Gui or Qt Widgets, however indirectly.
function(lumica_check_logic_libraries)
    get_property(libraries GLOBAL PROPERTY LUMICA_LOGIC_LIBRARIES)
    foreach(library ${libraries})
        _lumica_link_closure(${library} closure)
        foreach(forbidden Qt6::Gui Qt6::Widgets Qt6::Test)
            if(forbidden IN_LIST closure)
                message(FATAL_ERROR "${library} is a logic library but links ${forbidden}")
            endif()
        endforeach()
    endforeach()
endfunction()

# lumica_test(NAME [CORE] DEPS ...): one GoogleTest executable from every source in the
# folder. CORE tests of logic libraries run under a QCoreApplication and may link
# nothing with windows; the others run under a QApplication with Qt Test.
function(lumica_test name)
    cmake_parse_arguments(ARG "CORE" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(ARG_CORE)
        add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/test_main_core.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock Qt6::Core)
        set_property(GLOBAL APPEND PROPERTY LUMICA_LOGIC_LIBRARIES ${name})
    else()
        add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock Qt6::Test)
    endif()
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy"
        DISCOVERY_TIMEOUT 60)
endfunction()

# lumica_benchmark(NAME SOURCES ... DEPS ...): a Google Benchmark program on the
# shared main(), built only by the `benchmarks` target.
function(lumica_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT TARGET benchmark::benchmark)
        message(STATUS "Google Benchmark not found: ${name} is not built")
        return()
    endif()
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/bench/bench_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark Qt6::Widgets)
    add_dependencies(benchmarks ${name})
endfunction()

# lumica_subdirectories(): adds every child folder that has a CMakeLists.txt.
macro(lumica_subdirectories)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endmacro()

option(LUMICA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(LUMICA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "LUMICA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Every library the targets link is instrumented for coverage and checked
    # by the sanitizers, not only the targets' own files.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# lumica_fuzzer(NAME SOURCES ... DEPS ...): a libFuzzer target, built only when the
# project is configured with -DLUMICA_FUZZ=ON and clang (see fuzz/README.md).
function(lumica_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT LUMICA_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    add_dependencies(fuzzers ${name})
endfunction()

# Every build folder that holds an executable gets lumica-assets.path: the
# source tree's assets folder, relative to that folder. A program run from the
# build tree finds its routes, sounds and plug-ins through it. It is never
# installed, so an installed program knows no folder of the machine it was
# built on.
function(lumica_mark_build_tree_assets)
    _lumica_executable_folders(${CMAKE_SOURCE_DIR} folders)
    foreach(folder ${folders})
        file(RELATIVE_PATH relative ${folder} ${CMAKE_SOURCE_DIR}/assets)
        file(CONFIGURE OUTPUT ${folder}/lumica-assets.path CONTENT "${relative}\n")
    endforeach()
endfunction()

function(_lumica_executable_folders dir out)
    set(found "")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            get_property(binary DIRECTORY ${dir} PROPERTY BINARY_DIR)
            list(APPEND found ${binary})
            break()
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        _lumica_executable_folders(${subfolder} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
