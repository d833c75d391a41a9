# The picture loader, built into svy_app: sources, libraries and include folders.
# libwmf draws Windows metafiles as SVG, libemf2svg enhanced metafiles; Qt's SVG module renders it.
# Debian packages: libwmf-dev, libemf2svg-dev, qt6-svg-dev, pkg-config (libuemf-dev optional).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SVY_LIBWMF REQUIRED IMPORTED_TARGET libwmf)
find_path(SVY_EMF2SVG_INCLUDE_DIR emf2svg.h REQUIRED)
find_library(SVY_EMF2SVG_LIBRARY emf2svg REQUIRED)
# libUEMF: its record checks run before libemf2svg reads a record. The library comes with
# libemf2svg; its header (libuemf-dev) is used when present.
find_path(SVY_UEMF_INCLUDE_DIR uemf_safe.h)
find_library(SVY_UEMF_LIBRARY NAMES uemf libuemf.so.0 REQUIRED)

set(SVY_PICTURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_bytes.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_decoders.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_dib.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_metafile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_wmf_svg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_wmf_svg.h
)
set(SVY_PICTURE_LIBS Qt6::Gui Qt6::Svg PkgConfig::SVY_LIBWMF ${SVY_EMF2SVG_LIBRARY}
  ${SVY_UEMF_LIBRARY})
set(SVY_PICTURE_INCLUDES ${SVY_EMF2SVG_INCLUDE_DIR})
if(SVY_UEMF_INCLUDE_DIR)
  list(APPEND SVY_PICTURE_INCLUDES ${SVY_UEMF_INCLUDE_DIR})
endif()
