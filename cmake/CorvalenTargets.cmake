# Shared compile settings for every Corvalen target.
function(corvalen_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
    if(CORVALEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

# With Ninja, a file that a re-glob adds to a target does not make moc run again (autogen tracks
# only the headers it parsed last time). When the list of files changes, drop the targets' autogen
# stamps so that moc looks at every file anew.
function(corvalen_rerun_autogen_on_new_files files)
    string(SHA256 digest "${files}")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/sources.digest)
    set(previous "")
    if(EXISTS ${stamp})
        file(READ ${stamp} previous)
    endif()
    if(NOT previous STREQUAL digest)
        foreach(target IN LISTS ARGN)
            file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        endforeach()
        file(WRITE ${stamp} "${digest}")
    endif()
endfunction()
