# Compiles through ccache when it is installed. Precompiled headers are cached only with this
# sloppiness (ccache cannot see the macros and time macros a precompiled header was made
# with); the launcher sets it, so every way of building shares one cache. The depend mode takes
# the compiler's own list of included files instead of running the preprocessor once more,
# which was a third of the cost of a file the cache did not hold.
find_program(CCACHE_PROGRAM ccache)
find_program(ENV_PROGRAM env)
if(CCACHE_PROGRAM AND ENV_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${ENV_PROGRAM} CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=1 ${CCACHE_PROGRAM})
endif()
