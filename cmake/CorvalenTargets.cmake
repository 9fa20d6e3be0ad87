# Shared compile settings for every Corvalen target.
function(corvalen_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
    if(CORVALEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

# A source file added to an existing build (the folders are globbed) must reach moc: CMake 3.25's
# Ninja rule for AUTOMOC reruns only when a file it already knew changes. So when a target's list
# of sources changes, its moc stamp is removed and moc runs again. Call after add_library/executable.
function(corvalen_moc_new_sources target sources)
    get_target_property(bin ${target} BINARY_DIR)
    set(listing_file ${bin}/${target}_sources.txt)
    set(previous "")
    if(EXISTS ${listing_file})
        file(READ ${listing_file} previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
        file(WRITE ${listing_file} "${sources}")
        file(REMOVE ${bin}/${target}_autogen/timestamp)
    endif()
endfunction()
