# cmake -DPROGRAM=FILE -P program_needs_test.cmake
# Fails when FILE needs Qt Network, Qt WebSockets or Qt HttpServer itself
# (a NEEDED entry of its dynamic section), or when those or what they bring
# are among what it loads with its own needs (ldd): they come only with the
# web panel's module. Nor libzip and its libcrypto: they come with the first
# zipped GTFS feed.
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "readelf -d ${PROGRAM} ended with ${code}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
string(JOIN "\n" needed ${needed})
if(NOT needed MATCHES "libQt6Widgets\\.so")
    message(FATAL_ERROR "the needs of ${PROGRAM} were not read:\n${dynamic}")
endif()
find_program(LDD ldd REQUIRED)
execute_process(COMMAND ${LDD} ${PROGRAM} OUTPUT_VARIABLE loaded RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT loaded MATCHES "libQt6Core\\.so")
    message(FATAL_ERROR "ldd ${PROGRAM} ended with ${code}:\n${loaded}")
endif()
foreach(library Qt6Network Qt6WebSockets Qt6HttpServer gssapi_krb5 krb5 k5crypto proxy zip crypto)
    if(needed MATCHES "\\[lib${library}\\.so")
        message(FATAL_ERROR "${PROGRAM} needs lib${library} itself:\n${needed}")
    endif()
    if(loaded MATCHES "(^|[ \t\n])lib${library}\\.so")
        message(FATAL_ERROR "${PROGRAM} loads lib${library} with its start:\n${loaded}")
    endif()
endforeach()
message(STATUS "${PROGRAM} needs none of the web panel's libraries")
