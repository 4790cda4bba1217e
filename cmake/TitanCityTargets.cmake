# Shared compile settings for the project's own targets. Library headers come in as
# SYSTEM includes so that warnings-as-errors applies to our code only.

set(TC_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wno-missing-field-initializers)
# GCC 12's -Wrestrict misfires inside libstdc++ at -O3 on "literal" + std::string (GCC bug 105651, fixed
# in 13): a false report about the library, never about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TC_WARNINGS -Wno-restrict)
endif()
# Errors for our own builds (./dev, CI); a packager's compiler may warn where ours does not.
if(TC_WERROR)
  list(APPEND TC_WARNINGS -Werror)
endif()

if(TC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# tc_target_defaults(target): warnings, include root, C++20.
function(tc_target_defaults target)
  target_compile_options(${target} PRIVATE ${TC_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# tc_layer_library(name DIR dir DEPS ...): a static library made of every source under dir.
# Globbing keeps the build files out of the way of adding small, class-named files.
function(tc_layer_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tc_target_defaults(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
