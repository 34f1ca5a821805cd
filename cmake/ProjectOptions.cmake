# Flags shared by every target of the project.
add_library(project_options INTERFACE)
add_library(project::options ALIAS project_options)
target_compile_features(project_options INTERFACE cxx_std_20)
# Float results are pinned to the last digit: no contraction into fused multiply-adds, no fast-math.
target_compile_options(project_options INTERFACE -ffp-contract=off -fno-fast-math -Wall -Wextra)
if(PROJECT_WERROR)
    target_compile_options(project_options INTERFACE -Werror)
endif()
if(PROJECT_SANITIZE)
    # GCC's "undefined" leaves out float-to-int conversions that overflow.
    target_compile_options(project_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                      -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
# Fuzz targets (tests/fuzz): clang only; every library is instrumented for libFuzzer's coverage.
option(PROJECT_FUZZ "Build the fuzz targets (needs clang)" OFF)
if(PROJECT_FUZZ)
    # The function-type check is left out: clang 14 cannot emit its prologue data for split coroutines
    # ("Cannot represent a difference across sections" on engine/task).
    target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                      -fno-sanitize=function -fno-omit-frame-pointer
                                                      -fno-sanitize-recover=all)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
