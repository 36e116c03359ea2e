# Built as a distribution builds its packages: the stack guarded, the C
# library's checked string and memory calls (they need the optimiser, so not in
# Debug), position-independent executables, relocations bound at the start and
# then made read-only.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
    "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)

# No folder of the building machine in what is built: debug information and
# __FILE__ name the files relative to the source and build trees. (The build
# tree's own mapping comes last, as GCC tries the last one given first.)
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
