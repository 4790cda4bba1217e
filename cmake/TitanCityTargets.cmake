# Shared compile settings for the project's own targets. Library headers come in as
# SYSTEM includes so that warnings-as-errors applies to our code only.

set(TC_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wno-missing-field-initializers -Werror)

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
