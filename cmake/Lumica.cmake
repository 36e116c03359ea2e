# The floors of the program, lowest first. A library stands on the floor of
# its folder and may link and include only what stands below it; its own
# floor and those above are forbidden. A folder's logic stands below its
# windows (ui/). The settings logic stands below the board's windows, which
# read the option store, and the options dialog above them, as it shows digit
# cells; the ticket painter (ticket/ui/render) below the page that calls it.
# The web panel's server (remote/server) and the video encoder
# (record/encoder) stand above the program: nothing the program links or
# includes may reach them, as they come only in the modules the program
# loads when the web panel or a recording starts (see lumica_module).
# Tools, tests, benchmarks and fuzz targets are not floors: they link any.
set(LUMICA_FLOORS
    platform platform/ui
    scroller scroller/ui
    board settings board/ui settings/ui
    sound
    ticket ticket/ui/render ticket/ui
    operation operation/ui
    gtfs gtfs/ui
    route route/ui
    remote remote/ui
    record record/ui
    program
    remote/server record/encoder)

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
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES LUMICA_FOLDER "${folder}")
    set_property(GLOBAL APPEND PROPERTY LUMICA_LIBRARIES ${name})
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

# The floor of a folder (its place in LUMICA_FLOORS), or -1 if it is none.
function(_lumica_floor folder out)
    list(FIND LUMICA_FLOORS "${folder}" floor)
    set(${out} ${floor} PARENT_SCOPE)
endfunction()

# Every library stands on the floors below it: configuring fails when one
# links a library of its own floor or above, or includes a header from there
# (a header-only dependency does not show in the links).
function(lumica_check_floors)
    get_property(libraries GLOBAL PROPERTY LUMICA_LIBRARIES)
    foreach(library ${libraries})
        get_target_property(folder ${library} LUMICA_FOLDER)
        _lumica_floor("${folder}" floor)
        if(floor EQUAL -1)
            message(FATAL_ERROR "${library} (${folder}/) stands on no floor: add its folder to LUMICA_FLOORS in cmake/Lumica.cmake")
        endif()
        get_target_property(links ${library} LINK_LIBRARIES)
        foreach(link ${links})
            if(NOT TARGET ${link})
                continue()
            endif()
            get_target_property(linked_folder ${link} LUMICA_FOLDER)
            if(NOT linked_folder)
                continue()
            endif()
            _lumica_floor("${linked_folder}" linked_floor)
            if(NOT linked_floor LESS floor)
                message(FATAL_ERROR "${library} (${folder}/) links ${link} (${linked_folder}/), which does not stand below it")
            endif()
        endforeach()
        get_target_property(sources ${library} SOURCES)
        foreach(source ${sources})
            file(STRINGS ${source} includes REGEX "^#include \"[a-z0-9_/]+/[^/\"]+\"")
            foreach(include ${includes})
                string(REGEX REPLACE "^#include \"([a-z0-9_/]+)/[^/\"]+\".*" "\\1" included_folder "${include}")
                _lumica_floor("${included_folder}" included_floor)
                if(included_floor GREATER floor)
                    file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${source})
                    message(FATAL_ERROR "${shown} (${library}) includes a header of ${included_folder}/, which stands above it")
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()

# Where the build puts the modules the program loads while it runs; the
# executables of the build tree find it through lumica-modules.path beside
# them, and an installed program in <prefix>/lib/<program>/modules/.
set(LUMICA_BUILD_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)

# lumica_module(NAME OUTPUT_NAME FILE SOURCES ... DEPS ...): a module (FILE.so)
# loaded by the program when it first needs it, rather than linked. It shows
# one name only, its entry point (marked visible in SOURCES): the copies of
# the static libraries inside it stay its own, and the program needs no
# symbol of it. It must be complete, as nothing the program has is lent to it.
function(lumica_module name)
    cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES
        PREFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME}
        LIBRARY_OUTPUT_DIRECTORY ${LUMICA_BUILD_MODULE_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
    # (Not in the fuzz build, whose sanitizers' runtime only the executables carry.)
    if(NOT LUMICA_FUZZ)
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(GLOBAL APPEND PROPERTY LUMICA_MODULES ${name})
endfunction()

# lumica_test(NAME [CORE] [PLATFORM P] DEPS ...): one GoogleTest executable from every source in the
# folder. CORE tests of logic libraries run under a QCoreApplication and may link
# nothing with windows; the others run under a QApplication with Qt Test, on the
# platform P (offscreen unless said).
function(lumica_test name)
    cmake_parse_arguments(ARG "CORE" "PLATFORM" "DEPS" ${ARGN})
    if(NOT ARG_PLATFORM)
        set(ARG_PLATFORM offscreen)
    endif()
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
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM};SDL_AUDIODRIVER=dummy"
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
# source tree's assets folder, relative to that folder, and
# lumica-modules.path: the build's modules folder. A program run from the
# build tree finds its routes, sounds, plug-ins and modules through them.
# They are never installed, so an installed program knows no folder of the
# machine it was built on.
function(lumica_mark_build_tree_assets)
    _lumica_executable_folders(${CMAKE_SOURCE_DIR} folders)
    foreach(folder ${folders})
        file(RELATIVE_PATH relative ${folder} ${CMAKE_SOURCE_DIR}/assets)
        file(CONFIGURE OUTPUT ${folder}/lumica-assets.path CONTENT "${relative}\n")
        file(RELATIVE_PATH relative ${folder} ${LUMICA_BUILD_MODULE_DIR})
        file(CONFIGURE OUTPUT ${folder}/lumica-modules.path CONTENT "${relative}\n")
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
