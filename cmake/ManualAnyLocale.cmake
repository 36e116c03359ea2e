# cmake -DPAGE=page.1 -DTABLE=romaji.txt -P ManualAnyLocale.cmake
# Makes a manual page with Japanese words render in every locale: where the
# output device draws UTF-8 the words show as written, elsewhere (man with
# LANG unset prints through groff's ascii device, which has no Japanese and
# warns for every character) as their romaji from TABLE. Each run of
# non-ASCII text becomes \*[ja "WORDS" "romaji"]; a run the table lacks
# stops the build, so no word is ever dropped unnoticed.
file(READ ${PAGE} page)
file(STRINGS ${TABLE} rows ENCODING UTF-8 REGEX "^[^#]")
set(words "")
foreach(row IN LISTS rows)
    string(FIND "${row}" "\t" tab)
    string(SUBSTRING "${row}" 0 ${tab} word)
    math(EXPR from "${tab} + 1")
    string(SUBSTRING "${row}" ${from} -1 romaji)
    list(APPEND words "${word}")
    set("romaji_${word}" "${romaji}")
endforeach()

string(REGEX MATCHALL "[^\t\n\r -~]+" runs "${page}")
list(REMOVE_DUPLICATES runs)
# Longer runs first, so that a run inside a longer one is not replaced in it.
list(SORT runs COMPARE STRING ORDER DESCENDING)
set(missing "")
set(marked "${page}")
foreach(run IN LISTS runs)
    if(NOT DEFINED "romaji_${run}")
        list(APPEND missing "${run}")
        continue()
    endif()
    string(REPLACE "${run}" "\\*[ja \"${run}\" \"${romaji_${run}}\"]" marked "${marked}")
endforeach()
if(missing)
    message(FATAL_ERROR "${PAGE}: no romaji in ${TABLE} for: ${missing}")
endif()

# The string `ja`, defined right after the title line.
set(definition [=[.\" Japanese as written where the device draws it (utf8), romaji elsewhere.
.ie '\*[.T]'utf8' .ds ja \\$1
.el .ds ja \\$2
]=])
string(FIND "${marked}" "\n.TH " title)
string(SUBSTRING "${marked}" ${title} -1 rest)
string(SUBSTRING "${marked}" 0 ${title} head)
string(SUBSTRING "${rest}" 1 -1 rest)
string(FIND "${rest}" "\n" titleEnd)
math(EXPR titleEnd "${titleEnd} + 1")
string(SUBSTRING "${rest}" 0 ${titleEnd} titleLine)
string(SUBSTRING "${rest}" ${titleEnd} -1 body)
file(WRITE ${PAGE} ".\\\" -*- coding: UTF-8 -*-\n${head}\n${titleLine}${definition}${body}")
