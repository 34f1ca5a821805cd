# Flags shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
# Float results are pinned to the last digit: no contraction into fused multiply-adds, no fast-math.
target_compile_options(project_options INTERFACE -ffp-contract=off -fno-fast-math -Wall -Wextra)
if(PROJECT_WERROR)
    target_compile_options(project_options INTERFACE -Werror)
endif()
if(PROJECT_SANITIZE)
    target_compile_options(project_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                      -fno-sanitize-recover=undefined)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
# Fuzz targets (tests/fuzz): clang only; every library is instrumented for libFuzzer's coverage.
option(PROJECT_FUZZ "Build the fuzz targets (needs clang)" OFF)
if(PROJECT_FUZZ)
    target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
