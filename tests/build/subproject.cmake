# Configures Corvalen as a subproject of another project (add_subdirectory) and checks that every
# report template of the source tree is among the resources compiled in, under its own name.
# cmake -DCORVALEN_SOURCE=<checkout> -DWORK=<scratch folder> -DGENERATOR=<generator>
#       -DCXX=<compiler> -P subproject.cmake
foreach(var CORVALEN_SOURCE WORK GENERATOR CXX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/host)
file(WRITE ${WORK}/host/CMakeLists.txt
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(Host LANGUAGES CXX)\n"
    "set(CORVALEN_TESTS OFF CACHE BOOL \"\")\n"
    "set(CORVALEN_BENCH OFF CACHE BOOL \"\")\n"
    "add_subdirectory(\"${CORVALEN_SOURCE}\" corvalen)\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${WORK}/host -B ${WORK}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Configuring Corvalen as a subproject failed:\n${output}")
endif()

file(GLOB_RECURSE resources ${WORK}/build/corvalen/*templates.qrc)
if(NOT resources)
    message(FATAL_ERROR "A subproject build compiles no report templates in (no templates.qrc).")
endif()
list(GET resources 0 resource)
file(READ ${resource} listing)
file(GLOB templates RELATIVE ${CORVALEN_SOURCE}/templates ${CORVALEN_SOURCE}/templates/*.json)
foreach(t IN LISTS templates)
    string(FIND "${listing}" "alias=\"${t}\"" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The subproject build leaves out the template ${t}:\n${listing}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "${resource} holds every template")
