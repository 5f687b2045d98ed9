# libxcb, as Xcb::xcb: the X11 code of the toolkit and of its tests speaks xcb alone. FindX11
# counts X11 as found only where Xlib is installed too, which nothing here uses.
find_path(RANDOMWALK_XCB_INCLUDE_DIR xcb/xcb.h REQUIRED)
find_library(RANDOMWALK_XCB_LIBRARY xcb REQUIRED)
if(NOT TARGET Xcb::xcb)
  add_library(Xcb::xcb UNKNOWN IMPORTED)
  set_target_properties(Xcb::xcb PROPERTIES
    IMPORTED_LOCATION "${RANDOMWALK_XCB_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RANDOMWALK_XCB_INCLUDE_DIR}")
endif()
