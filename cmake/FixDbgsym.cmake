# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS): mends the -dbgsym ones.
foreach(package ${CPACK_PACKAGE_FILES})
    if(package MATCHES "\\.ddeb$")
        execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/fix-dbgsym.sh ${package}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "cannot mend ${package}")
        endif()
    endif()
endforeach()
