# Recast/Detour from Debian: headers in /usr/include/recastnavigation, no CMake config of its own.
# Defines Recast::Recast (Recast, Detour, DetourCrowd, DetourTileCache).
find_path(Recast_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(Recast_LIBRARY Recast)
find_library(Recast_Detour_LIBRARY Detour)
find_library(Recast_DetourCrowd_LIBRARY DetourCrowd)
find_library(Recast_DetourTileCache_LIBRARY DetourTileCache)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast REQUIRED_VARS Recast_INCLUDE_DIR Recast_LIBRARY Recast_Detour_LIBRARY
                                  Recast_DetourCrowd_LIBRARY Recast_DetourTileCache_LIBRARY)
if(Recast_FOUND AND NOT TARGET Recast::Recast)
  add_library(Recast::Recast INTERFACE IMPORTED)
  set_target_properties(Recast::Recast PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}"
    INTERFACE_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${Recast_DetourTileCache_LIBRARY};${Recast_DetourCrowd_LIBRARY};${Recast_Detour_LIBRARY};${Recast_LIBRARY}")
endif()
