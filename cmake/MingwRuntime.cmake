# The folders of the MinGW-w64 runtime DLLs a Windows program built here loads: the C++ runtime
# and libgcc (in the compiler's own folder), and winpthreads (in the target's library folder).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE _cxx_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE _thread_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
cmake_path(GET _cxx_runtime PARENT_PATH _cxx_runtime_dir)
cmake_path(GET _thread_runtime PARENT_PATH _thread_runtime_dir)
set(RANDOMWALK_MINGW_RUNTIME_DIRS ${_cxx_runtime_dir} ${_thread_runtime_dir})
