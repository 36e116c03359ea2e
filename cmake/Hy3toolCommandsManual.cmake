# cmake -DTOOL=hy3tool -DOUT=file.h2m -P Hy3toolCommandsManual.cmake
# Writes help2man's addition to hy3tool's manual page: a section of its own for
# every command, holding that command's --help as the tool prints it, so the
# page and the tool cannot drift apart.
set(sections "")
foreach(command "encode" "decode" "check" "tape" "gtfs" "gtfs import" "readings check")
    separate_arguments(arguments UNIX_COMMAND "${command} --help")
    execute_process(COMMAND ${TOOL} ${arguments} OUTPUT_VARIABLE help RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "hy3tool ${command} --help ended with ${code}")
    endif()
    # Kept as printed: backslashes and lines that roff would take for requests escaped.
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(REPLACE "-" "\\-" help "${help}")
    string(APPEND sections ".SS \"hy3tool ${command}\"\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUT} "[COMMANDS]\n${sections}")
